#pragma once
// Text placed by its ink: centred glyphs, outlined titles and lines of a
// page, painted with any paint.
#include <string>
#include <vector>

#include "font_book.h"
#include "image.h"

namespace bake {

struct TextOutline {
  float width = 0.0f;
  Rgba colour{0.0f};
};

class Lettering {
 public:
  explicit Lettering(FontBook& fonts) : fonts_(fonts) {}

  FontBook& fonts() { return fonts_; }

  // The ink of `text` centred on `centre`; returns where it landed.
  Box centred(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, const Paint& paint,
              TextOutline outline = {});
  // Like centred, but the ink is scaled down to fit `maxWidth` if wider.
  Box fitted(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, float maxWidth,
             const Paint& paint, TextOutline outline = {});
  // A left-aligned line whose baseline box starts at (x, top); returns its height.
  float line(Image& dst, Font font, int pixels, const std::string& text, Vec2 topLeft, const Paint& paint);
  // Text wrapped to `maxWidth` (at spaces, or between any two Chinese
  // characters); returns the height used.
  float paragraph(Image& dst, Font font, int pixels, const std::string& text, Vec2 topLeft, float maxWidth,
                  float lineHeight, const Paint& paint);
  // Width of a line of text in pixels.
  int width(Font font, int pixels, const std::string& text);

 private:
  std::vector<std::string> wrap(Font font, int pixels, const std::string& text, float maxWidth);
  Box place(Image& dst, const Image& ink, Vec2 centre, const Paint& paint, TextOutline outline);

  FontBook& fonts_;
};

}  // namespace bake
