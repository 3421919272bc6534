/*
 * Turns a tile name into a picture by its code: a suit letter with a digit goes to that suit's
 * painter, "none" to the neutral mark and the rest to honour. Some positions follow kC and others
 * are fixed pixel numbers, so a new face size means revisiting the fixed ones.
 */
#include "mahjong_painter.h"

#include <array>

#include "mahjong_palette.h"
#include "shapes.h"
#include "tile_art.h"

namespace bake {

namespace {

constexpr float kC = TileArt::kFace * 0.5f;

const std::array<const char*, 9> kNumerals{"一", "二", "三", "四", "五", "六", "七", "八", "九"};

}  // namespace

Image MahjongPainter::picture(const std::string& name) {
  Image img(TileArt::kFace, TileArt::kFace);
  // "mjpng_w3" becomes "w3". A name shorter than six characters makes substr throw.
  const std::string code = name.substr(6);  // after "mjpng_"
  // The digit check keeps n within 1 to 9, which characters relies on when it indexes kNumerals
  // with n - 1.
  if (code.size() == 2 && code[1] >= '1' && code[1] <= '9') {
    const int n = code[1] - '0';
    // w: 萬 wan, characters; c: circles, the dots of 筒; t: 條 tiao, bamboo.
    if (code[0] == 'w') characters(img, n);
    if (code[0] == 'c') dots(img, n);
    if (code[0] == 't') bamboo(img, n);
  } else if (code == "none") {
    TileArt::neutralMark(img);
  } else {
    // A code that honour does not know draws nothing, so the picture stays transparent.
    honour(img, code);
  }
  return img;
}

void MahjongPainter::cornerIndex(Image& img, const std::string& text, Rgba colour) {
  lettering_.centred(img, Font::SerifBold, 44, text, Vec2(40.0f, 44.0f), Solid(colour));
}

void MahjongPainter::characters(Image& img, int n) {
  // The numeral above a red 萬, as on a real character tile.
  lettering_.centred(img, Font::SerifCjkBold, 128, kNumerals[n - 1], Vec2(kC + 14.0f, 76.0f), Solid(ink::Navy()));
  lettering_.centred(img, Font::SerifCjkBold, 100, "萬", Vec2(kC, 188.0f), Solid(ink::Red()));
  cornerIndex(img, std::to_string(n), ink::Navy());
}

void MahjongPainter::honour(Image& img, const std::string& code) {
  struct Honour {
    const char* code;
    const char* glyph;
    Rgba colour;
    const char* corner;
  };
  // An empty corner string means no index letter. Glyphs with one move 8 pixels right to leave it
  // room, the others stay centred.
  const std::array<Honour, 6> glyphs{{{"ee", "東", ink::Navy(), "E"},
                                      {"ss", "南", ink::Navy(), "S"},
                                      {"ww", "西", ink::Navy(), "W"},
                                      {"nn", "北", ink::Navy(), "N"},
                                      {"cc", "中", ink::Red(), ""},
                                      {"ff", "發", ink::Green(), ""}}};
  for (const Honour& h : glyphs) {
    if (code != h.code) continue;
    lettering_.centred(img, Font::SerifCjkBold, 176, h.glyph, Vec2(kC + (*h.corner ? 8.0f : 0.0f), kC + 6.0f),
                       Solid(h.colour));
    if (*h.corner) cornerIndex(img, h.corner, ink::Red());
    return;
  }
  if (code == "bb") {
    // The white dragon: a blue double frame.
    const Shape outer = shapes::RectBox(52.0f, 40.0f, 204.0f, 216.0f, 10.0f);
    // The second frame is the same box moved in by 17 pixels and drawn thinner, so both stay
    // parallel.
    img.fill(shapes::Outline(outer, 7.0f), ink::Blue());
    img.fill(shapes::Outline(shapes::Grow(outer, -17.0f), 3.0f), ink::Blue());
  }
}

}  // namespace bake
