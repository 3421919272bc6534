// Lettered pictures: the game title, the end banners and the bonus numbers,
// in English and both Chinese scripts from the same fonts, and the help page's card.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "mahjong_painter.h"
#include "mahjong_palette.h"
#include "shapes.h"
#include "tile_art.h"
#include "ui_painter.h"

namespace bake {

namespace {


// A small tile standing up: jade lip, ivory face, the picture.
void MiniTile(Image& img, const Image& face, Vec2 c, float size, float angle = 0.0f) {
  Image tile(static_cast<int>(size * 1.3f), static_cast<int>(size * 1.3f));
  const float m = size * 0.15f;
  const Shape body = shapes::RectBox(m, m, m + size, m + size, size * 0.14f);
  tile.fill(shapes::Moved(body, Vec2(0, size * 0.05f)), Hex(0x000000, 0.4f), size * 0.05f);
  tile.fill(body, Linear(Vec2(0, m), Mix(TileArt::bodyColour(), Hex(0xFFFFFF), 0.2f), Vec2(0, m + size), Mix(TileArt::bodyColour(), Hex(0x000000), 0.3f)));
  Image flat(tile.width(), tile.height());
  flat.draw(face, m + size * 0.07f, m + size * 0.05f, size * 0.86f, size * 0.82f);
  flat.clip(shapes::RectBox(m + size * 0.07f, m + size * 0.05f, m + size * 0.93f, m + size * 0.87f, size * 0.09f));
  tile.draw(flat, 0, 0, static_cast<float>(tile.width()), static_cast<float>(tile.height()));
  if (angle != 0.0f) {
    // Turn the tile by sampling it through the inverse rotation.
    Image turned(tile.width(), tile.height());
    const Vec2 pivot(static_cast<float>(tile.width()) * 0.5f);
    const float cs = std::cos(-angle), sn = std::sin(-angle);
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x) {
        const Vec2 d = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - pivot;
        turned.at(x, y) = tile.sample(pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs);
      }
    tile = turned;
  }
  img.draw(tile, c.x - static_cast<float>(tile.width()) * 0.5f, c.y - static_cast<float>(tile.height()) * 0.5f,
           static_cast<float>(tile.width()), static_cast<float>(tile.height()));
}

}  // namespace

Image UiPainter::title(texts::Language language) {
  const float w = 1000, h = 440;
  Image img(static_cast<int>(w), static_cast<int>(h));
  MahjongPainter mahjong(baker_.lettering(), FaceSet::Standard);
  const Image face = TileArt::face(mahjong.picture("mjpng_cc"));
  MiniTile(img, face, Vec2(w * 0.5f - 120, 110), 104, -0.18f);
  MiniTile(img, face, Vec2(w * 0.5f + 120, 110), 104, 0.18f);
  MiniTile(img, face, Vec2(w * 0.5f, 92), 112);
  const bool chinese = language != texts::Language::English;
  const std::string text = texts::Text(language, "Tripile");
  Image letters(img.width(), img.height());
  baker_.lettering().fitted(letters, letteringFont(language), chinese ? 170 : 190, text, Vec2(w * 0.5f, 304), w - 60,
                            Linear(Vec2(0, 240), Hex(0xFFF4C2), Vec2(0, 400), Hex(0xE8A020)), {12.0f, Hex(0x0F3B30)});
  Image shadow = letters.alphaMask();
  shadow.shade([](Vec2) { return 0.0f; });
  img.draw(shadow.blurred(8.0f), 0, 10, w, h, 0.55f);
  img.draw(letters, 0, 0, w, h);
  return img;
}

// The card and, under the title's room, three equal tiles in the tray: the one rule to see at a glance.
Image UiPainter::help() {
  const float w = 960, h = 1400;
  Image img(static_cast<int>(w), static_cast<int>(h));
  Image card = dialogPanel().scaled(static_cast<int>(w), static_cast<int>(h));
  img.draw(card, 0, 0, w, h);
  const Image rail = trayRail().scaled(720, 150);
  img.draw(rail, (w - 720) * 0.5f, 180, 720, 150);
  MahjongPainter mahjong(baker_.lettering(), FaceSet::Standard);
  const Image match = TileArt::face(mahjong.picture("mjpng_t5"));
  const Image other = TileArt::face(mahjong.picture("mjpng_cc"));
  for (int i = 0; i < 4; ++i) MiniTile(img, i < 3 ? match : other, Vec2((w - 720) * 0.5f + 72 + 112 * i, 252), 84);
  img.fill(shapes::Outline(shapes::RectBox(w * 0.5f - 336, 198, w * 0.5f - 18, 310, 22), 5.0f), Hex(0xFFD54A), 4.0f);
  return img;
}

Image UiPainter::banner(const char* english, texts::Language language, Rgba top, Rgba bottom) {
  const std::string text = texts::Text(language, english);
  const float w = 1000, h = 280;
  Image img(static_cast<int>(w), static_cast<int>(h));
  Image letters(img.width(), img.height());
  baker_.lettering().fitted(letters, letteringFont(language), 150, text, Vec2(w * 0.5f, h * 0.5f), w - 80,
                            Linear(Vec2(0, h * 0.25f), top, Vec2(0, h * 0.75f), bottom), {10.0f, Hex(0x2A1408)});
  Image glow = letters.alphaMask().blurred(14.0f);
  glow.tint(top, 1.0f);
  img.draw(glow, 0, 0, w, h, 0.7f);
  img.draw(letters, 0, 0, w, h);
  return img;
}

Image UiPainter::bonus(int value) {
  const float w = 440, h = 220;
  Image img(static_cast<int>(w), static_cast<int>(h));
  Image letters(img.width(), img.height());
  std::string text(1, '+');
  text += std::to_string(value);
  baker_.lettering().centred(letters, Font::SansBold, 140, text, Vec2(w * 0.5f, h * 0.5f),
                             Linear(Vec2(0, 50), Hex(0xFFF6B0), Vec2(0, 170), Hex(0xF0A000)), {9.0f, Hex(0x5A2E00)});
  Image shadow = letters.alphaMask();
  shadow.shade([](Vec2) { return 0.0f; });
  img.draw(shadow.blurred(6.0f), 0, 7, w, h, 0.5f);
  img.draw(letters, 0, 0, w, h);
  return img;
}

}  // namespace bake
