#include "lettering.h"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

// Room around the ink so an outline is not cut off.
Image Padded(const Image& ink, int pad) {
  Image out(ink.width() + 2 * pad, ink.height() + 2 * pad);
  out.draw(ink, static_cast<float>(pad), static_cast<float>(pad), static_cast<float>(ink.width()),
           static_cast<float>(ink.height()));
  return out;
}

}  // namespace

Box Lettering::place(Image& dst, const Image& ink, Vec2 centre, const Paint& paint, Outline outline) {
  const int pad = static_cast<int>(std::ceil(outline.width)) + 2;
  const Image glyphs = Padded(ink, pad);
  const int x = static_cast<int>(std::lround(centre.x - static_cast<float>(glyphs.width()) * 0.5f));
  const int y = static_cast<int>(std::lround(centre.y - static_cast<float>(glyphs.height()) * 0.5f));
  if (outline.width > 0.0f) dst.fillMask(glyphs.dilated(outline.width), x, y, Solid(outline.colour));
  dst.fillMask(glyphs, x, y, paint);
  return {static_cast<float>(x + pad), static_cast<float>(y + pad), static_cast<float>(x + pad + ink.width()),
          static_cast<float>(y + pad + ink.height())};
}

Box Lettering::centred(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, const Paint& paint,
                       Outline outline) {
  const Image ink = fonts_.ink(font, pixels, text);
  if (ink.width() == 0) return {centre.x, centre.y, centre.x, centre.y};
  return place(dst, ink, centre, paint, outline);
}

Box Lettering::fitted(Image& dst, Font font, int pixels, const std::string& text, Vec2 centre, float maxWidth,
                      const Paint& paint, Outline outline) {
  Image ink = fonts_.ink(font, pixels, text);
  if (ink.width() == 0) return {centre.x, centre.y, centre.x, centre.y};
  if (static_cast<float>(ink.width()) > maxWidth) {
    const float k = maxWidth / static_cast<float>(ink.width());
    ink = ink.scaled(static_cast<int>(maxWidth), std::max(1, static_cast<int>(std::lround(static_cast<float>(ink.height()) * k))));
  }
  return place(dst, ink, centre, paint, outline);
}

float Lettering::line(Image& dst, Font font, int pixels, const std::string& text, Vec2 topLeft, const Paint& paint) {
  const Image glyphs = fonts_.text(font, pixels, text);
  if (glyphs.width() == 0) return static_cast<float>(pixels);
  dst.fillMask(glyphs, static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), paint);
  return static_cast<float>(glyphs.height());
}

int Lettering::width(Font font, int pixels, const std::string& text) { return fonts_.text(font, pixels, text).width(); }

}  // namespace bake
