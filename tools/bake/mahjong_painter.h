#pragma once
// Draws the 34 mahjong faces as real tiles: characters, dots and bamboo 1-9,
// the four winds and the three dragons, plus the neutral mark. Every face
// carries its numeral or letter in the top left corner, so the suits stay
// apart however the player sees colour.
#include <string>

#include "face_tables.h"
#include "image.h"
#include "lettering.h"
#include "mahjong_palette.h"

namespace bake {

class MahjongPainter {
 public:
  MahjongPainter(Lettering& lettering, FaceSet set) : lettering_(lettering), set_(set), ink_(ink::InksOf(set)) {}

  // The picture for a name of the mahjong table ("mjpng_w3", "mjpng_ee", ...)
  // on a transparent square of TileArt::kFace.
  Image picture(const std::string& name);
  // A dragon alone, as large as the face allows and without its letters: the app icon's.
  Image emblem(const std::string& name);

 private:
  void characters(Image& img, int n);
  void dots(Image& img, int n);
  void bamboo(Image& img, int n);
  void bird(Image& img);
  void honour(Image& img, const std::string& code, bool lettered);
  void cornerIndex(Image& img, const std::string& text, Rgba colour);
  // A suit picture that fills the face, drawn a little smaller and off the corner that carries the numeral.
  void besideIndex(Image& img, const Image& suit);

  Lettering& lettering_;
  FaceSet set_;
  ink::SuitInks ink_;
};

}  // namespace bake
