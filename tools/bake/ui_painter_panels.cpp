// Panels of the menus and the HUD: level cells, the saved-game row, the top
// bar, the tray rail and its wells, the dialog card.
#include <algorithm>
#include <cmath>

#include "mahjong_palette.h"
#include "shapes.h"
#include "tile_art.h"
#include "ui_painter.h"

namespace bake {

namespace {

constexpr Rgba kGold{0.93f, 0.78f, 0.42f, 1.0f};

Image Blank(int w, int h) { return Image(w, h); }

// A soft shadow under a panel shape.
void DropShadow(Image& img, const Shape& shape, float offset, float blur, float alpha) {
  Image shadow(img.width(), img.height());
  shadow.fill(shapes::Moved(shape, Vec2(0, offset)), Hex(0x000000, alpha));
  img.draw(shadow.blurred(blur), 0, 0, static_cast<float>(img.width()), static_cast<float>(img.height()));
}

// The level cell body: a jade tile with an ivory face, tinted for locked cells.
Image Cell(bool locked) {
  const float s = 200.0f;
  Image img = Blank(200, 200);
  const Shape body = shapes::RectBox(8, 6, s - 8, s - 10, 30.0f);
  DropShadow(img, body, 5.0f, 5.0f, 0.45f);
  const Rgba jade = locked ? Hex(0x55606A) : TileArt::bodyColour();
  img.fill(body, Linear(Vec2(0, 0), Mix(jade, Hex(0xFFFFFF), 0.2f), Vec2(0, s), Mix(jade, Hex(0x000000), 0.3f)));
  const Shape face = shapes::RectBox(18, 14, s - 18, s - 26, 22.0f);
  const Rgba ivory = locked ? Hex(0xB9BEC4) : ink::Ivory();
  img.fill(face, Linear(Vec2(0, 14), ivory, Vec2(0, s - 26), Mix(ivory, Hex(0xC9B48A), 0.35f)));
  img.fill(shapes::Outline(shapes::Grow(face, -5.0f), 1.2f), Hex(0xC9B48A, 0.6f));
  return img;
}

}  // namespace

Image UiPainter::levelCell() { return Cell(false); }

Image UiPainter::levelLock() {
  Image img = Cell(true);
  icons_.draw(img, "lock_on", Vec2(100, 92), 120.0f, Hex(0x3A434C), Hex(0xB9BEC4));
  return img;
}

Image UiPainter::savedRow() {
  const float w = 960, h = 170;
  Image img(static_cast<int>(w), static_cast<int>(h));
  const Shape row = shapes::RectBox(10, 8, w - 10, h - 14, 36.0f);
  DropShadow(img, row, 6.0f, 6.0f, 0.4f);
  img.fill(row, Linear(Vec2(0, 0), Hex(0xFFFBF1), Vec2(0, h), Hex(0xEADCBD)));
  img.fill(shapes::Intersect(row, shapes::RectBox(0, 0, 34, h)), TileArt::bodyColour());
  img.fill(shapes::Outline(shapes::Grow(row, -6.0f), 1.5f), Hex(0xC9B48A, 0.7f));
  return img;
}

Image UiPainter::topBar() {
  const float w = 1040, h = 200;
  Image img(static_cast<int>(w), static_cast<int>(h));
  const Shape bar = shapes::RectBox(6, 6, w - 6, h - 10, 48.0f);
  DropShadow(img, bar, 6.0f, 6.0f, 0.5f);
  img.fill(bar, Linear(Vec2(0, 0), Hex(0x1C4A5C, 0.92f), Vec2(0, h), Hex(0x0E2536, 0.92f)));
  img.fill(shapes::Outline(shapes::Grow(bar, -4.0f), 2.0f), kGold);
  img.fill(shapes::Outline(shapes::Grow(bar, -10.0f), 1.0f), Hex(0xFFFFFF, 0.18f));
  return img;
}

Image UiPainter::trayRail() {
  const float w = 1040, h = 240;
  Image img(static_cast<int>(w), static_cast<int>(h));
  const Shape rail = shapes::RectBox(6, 8, w - 6, h - 12, 40.0f);
  DropShadow(img, rail, 8.0f, 8.0f, 0.55f);
  // Red-brown lacquer over wood, a gold inlay and a lit top edge.
  img.fill(rail, Linear(Vec2(0, 0), Hex(0x8A3B22), Vec2(0, h), Hex(0x4A1C10)));
  img.fill(rail, [](Vec2 p) {
    const float grain = 0.5f + 0.5f * std::sin(p.y * 0.35f + std::sin(p.x * 0.013f) * 3.0f);
    return Rgba(0.0f, 0.0f, 0.0f, 0.08f * grain);
  });
  img.fill(shapes::Outline(shapes::Grow(rail, -6.0f), 2.2f), kGold);
  img.fill(shapes::Intersect(shapes::Grow(rail, -9.0f), shapes::RectBox(0, 0, w, 40)),
           Linear(Vec2(0, 0), Hex(0xFFFFFF, 0.22f), Vec2(0, 40), Hex(0xFFFFFF, 0.0f)), 2.0f);
  return img;
}

Image UiPainter::trayWell() {
  const float w = 160, h = 190;
  Image img(static_cast<int>(w), static_cast<int>(h));
  const Shape well = shapes::RectBox(6, 6, w - 6, h - 6, 24.0f);
  img.fill(well, Linear(Vec2(0, 0), Hex(0x2A0E07, 0.85f), Vec2(0, h), Hex(0x4E2012, 0.75f)));
  // Inner shadow at the top, a lit lip at the bottom: the well is sunk into the rail.
  img.fill(well, [well](Vec2 p) { return Rgba(0, 0, 0, 0.5f * std::clamp(1.0f + well(p) / 14.0f, 0.0f, 1.0f) * (p.y < 60 ? 1.0f : 0.4f)); });
  img.fill(shapes::Intersect(shapes::Outline(well, 1.5f), shapes::RectBox(0, h * 0.6f, w, h)), Hex(0xFFD9A0, 0.45f));
  return img;
}

Image UiPainter::dialogPanel() {
  const float w = 880, h = 1000;
  Image img(static_cast<int>(w), static_cast<int>(h));
  const Shape card = shapes::RectBox(10, 10, w - 10, h - 18, 56.0f);
  DropShadow(img, card, 10.0f, 12.0f, 0.5f);
  img.fill(card, Linear(Vec2(0, 0), Hex(0xFFFBF1), Vec2(0, h), Hex(0xEEDFC0)));
  img.fill(shapes::Outline(shapes::Grow(card, -3.0f), 6.0f), TileArt::bodyColour());
  img.fill(shapes::Outline(shapes::Grow(card, -16.0f), 1.6f), kGold);
  return img;
}

}  // namespace bake
