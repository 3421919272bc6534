#pragma once
// Draws the 34 mahjong faces as real tiles: characters, dots and bamboo 1-9,
// the four winds and the three dragons, plus the neutral mark.
#include <string>

#include "image.h"
#include "lettering.h"

namespace bake {

class MahjongPainter {
 public:
  explicit MahjongPainter(Lettering& lettering) : lettering_(lettering) {}

  // The picture for a name of the mahjong table ("mjpng_w3", "mjpng_ee", ...)
  // on a transparent square of TileArt::kFace.
  Image picture(const std::string& name);

 private:
  void characters(Image& img, int n);
  void dots(Image& img, int n);
  void bamboo(Image& img, int n);
  void bird(Image& img);
  void honour(Image& img, const std::string& code);
  void cornerIndex(Image& img, const std::string& text, Rgba colour);

  Lettering& lettering_;
};

}  // namespace bake
