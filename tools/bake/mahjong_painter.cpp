#include "mahjong_painter.h"

#include <array>
#include <string_view>

#include "shapes.h"
#include "tile_art.h"

namespace bake {

namespace {

constexpr float kC = TileArt::kFace * 0.5f;

const std::array<const char*, 9> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Dots and bamboo shrink to this and move right and down, clear of their corner numeral.
constexpr float kBesideScale = 0.84f;
const Vec2 kBesideCentre(139.0f, 141.0f);

}  // namespace

Image MahjongPainter::picture(const std::string& name) {
  Image img(TileArt::kFace, TileArt::kFace);
  const std::string code = name.substr(6);  // after "mjpng_"
  if (code.size() == 2 && code[1] >= '1' && code[1] <= '9') {
    const int n = code[1] - '0';
    // w: 萬 wan, characters; c: circles, the dots of 筒; t: 條 tiao, bamboo.
    if (code[0] == 'w') characters(img, n);
    if (code[0] == 'c' || code[0] == 't') {
      Image suit(TileArt::kFace, TileArt::kFace);
      if (code[0] == 'c') dots(suit, n);
      else bamboo(suit, n);
      besideIndex(img, suit);
      cornerIndex(img, std::to_string(n), ink_.navy);
    }
  } else if (code == "none") {
    TileArt::neutralMark(img);
  } else {
    honour(img, code, true);
  }
  return img;
}

Image MahjongPainter::emblem(const std::string& name) {
  Image img(TileArt::kFace, TileArt::kFace);
  honour(img, name.substr(6), false);
  return img;
}

void MahjongPainter::cornerIndex(Image& img, const std::string& text, Rgba colour) {
  // Larger in the colour-blind friendly set, where the numeral carries what colour cannot;
  // two letters (the dragons') set a little smaller, so they keep to the corner.
  const bool pair = text.size() > 1;
  const int pixels = (pair ? 34 : 44) + (set_ == FaceSet::ColourBlind ? 10 : 0);
  lettering_.centred(img, Font::SerifBold, pixels, text, Vec2(pair ? 46.0f : 40.0f, 44.0f), Solid(colour));
}

void MahjongPainter::besideIndex(Image& img, const Image& suit) {
  const float side = TileArt::kFace * kBesideScale;
  img.draw(suit, kBesideCentre.x - side * 0.5f, kBesideCentre.y - side * 0.5f, side, side);
}

void MahjongPainter::characters(Image& img, int n) {
  // The numeral above a red 萬, as on a real character tile.
  lettering_.centred(img, Font::SerifCjkBold, 128, kNumerals[n - 1], Vec2(kC + 14.0f, 76.0f), Solid(ink_.navy));
  lettering_.centred(img, Font::SerifCjkBold, 100, "萬", Vec2(kC, 188.0f), Solid(ink_.red));
  cornerIndex(img, std::to_string(n), ink_.navy);
}

void MahjongPainter::honour(Image& img, const std::string& code, bool lettered) {
  struct Honour {
    const char* code;
    const char* glyph;
    Rgba colour;
    const char* corner;
  };
  // Winds carry their compass letter in red; dragons "RD", "GD" and "WD" in their own ink.
  const std::array<Honour, 6> glyphs{{{"ee", "東", ink_.navy, "E"},
                                      {"ss", "南", ink_.navy, "S"},
                                      {"ww", "西", ink_.navy, "W"},
                                      {"nn", "北", ink_.navy, "N"},
                                      {"cc", "中", ink_.red, "RD"},
                                      {"ff", "發", ink_.green, "GD"}}};
  for (const Honour& h : glyphs) {
    if (code != h.code) continue;
    const bool wind = std::string_view(h.corner).size() == 1;
    if (!lettered) {
      lettering_.centred(img, Font::SerifCjkBold, 176, h.glyph, Vec2(kC, kC + 6.0f), Solid(h.colour));
      return;
    }
    lettering_.centred(img, Font::SerifCjkBold, wind ? 176 : 164, h.glyph, Vec2(kC + (wind ? 8.0f : 12.0f), kC + (wind ? 6.0f : 10.0f)),
                       Solid(h.colour));
    cornerIndex(img, h.corner, wind ? ink_.red : h.colour);
    return;
  }
  if (code == "bb") {
    // The white dragon: a blue double frame, clear of its letters.
    const Shape outer = shapes::RectBox(76.0f, 56.0f, 214.0f, 220.0f, 10.0f);
    img.fill(shapes::Outline(outer, 7.0f), ink_.blue);
    img.fill(shapes::Outline(shapes::Grow(outer, -17.0f), 3.0f), ink_.blue);
    cornerIndex(img, "WD", ink_.blue);
  }
}

}  // namespace bake
