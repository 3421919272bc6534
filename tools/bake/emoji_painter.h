#pragma once
// The fruit and plant faces: one colour emoji each, centred on the tile with
// a soft shadow, chosen to stay apart in shape as well as colour. A face may
// be turned or mirrored, or have a band of its hues recoloured, and the
// colour-blind friendly set draws some faces otherwise again.
#include <optional>
#include <string>

#include "face_tables.h"
#include "font_book.h"
#include "image.h"

namespace bake {

class EmojiPainter {
 public:
  // Moves the hues within `width` degrees of `fromHue` to `toHue` (smoothly
  // less towards the band's edges) and scales their lightness and saturation.
  struct Recolour {
    float fromHue = 0.0f, toHue = 0.0f, width = 0.0f;
    float lightness = 1.0f, saturation = 1.0f;
  };
  // How a face's emoji is drawn.
  struct Look {
    std::string emoji;
    float turn = 0.0f;  // degrees, clockwise
    bool mirrored = false;
    std::optional<Recolour> recolour;
  };

  EmojiPainter(FontBook& fonts, FaceSet set) : fonts_(fonts), set_(set) {}

  // The picture for a fruit or plant name on a transparent TileArt::kFace square.
  Image picture(const std::string& name);
  // How a name is drawn in a set; no emoji for the neutral mark.
  static Look lookFor(const std::string& name, FaceSet set);

 private:
  FontBook& fonts_;
  FaceSet set_;
};

}  // namespace bake
