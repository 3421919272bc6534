#include "tile_art.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace bake {

namespace {

constexpr float kF = static_cast<float>(TileArt::kFace);

// Distance from the nearest edge of a square of side `size`.
float EdgeDistance(Vec2 p, float size) { return std::min(std::min(p.x, p.y), std::min(size - p.x, size - p.y)); }

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Image MarkedFace(const Image& face) {
  Image out = face;
  out.shade([](Vec2) { return 0.52f; });
  out.tint(Hex(0x1A2A44), 0.22f);
  // A bright outline reads on the darkened tile for every kind of colour vision.
  out.fill(shapes::Outline(shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 13.0f), 22.0f), 5.5f), Hex(0xFFFFFF, 0.95f));
  out.fill(shapes::Outline(shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 13.0f), 22.0f), 9.0f), Hex(0x0B1020, 0.55f), 2.0f);
  out.fill(shapes::Outline(shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 13.0f), 22.0f), 5.0f), Hex(0x6FD8FF));
  return out;
}

// Gold that reads on ivory, jade and in every kind of colour vision: a wide
// glowing amber frame, a warm wash over the picture and a bright inner line.
Image HintedFace(const Image& face) {
  Image out = face;
  out.tint(Hex(0xFFD24A), 0.18f);
  out.shade([](Vec2 p) { return 1.08f + 0.06f * (1.0f - Smooth(EdgeDistance(p, kF) / 70.0f)); });
  out.fill([](Vec2 p) { return -1.0f + 0.0f * p.x; },
           [](Vec2 p) { return Rgba(1.0f, 0.70f, 0.05f, 0.95f * (1.0f - Smooth(EdgeDistance(p, kF) / 64.0f))); });
  const Shape frame = shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 14.0f), 20.0f);
  out.fill(shapes::Outline(frame, 9.0f), Hex(0x8A4B00, 0.55f), 3.0f);
  out.fill(shapes::Outline(frame, 7.0f), Hex(0xFFB000));
  out.fill(shapes::Outline(frame, 2.0f), Hex(0xFFF6C8));
  return out;
}

}  // namespace

Rgba TileArt::bodyColour() { return Hex(0x23876A); }

void TileArt::neutralMark(Image& img) {
  const Vec2 c(kF / 2);
  const Rgba tone = Hex(0xB3A27F);
  img.fill(shapes::Outline(shapes::Rotated(shapes::RoundRect(c, Vec2(58.0f), 10.0f), c, 0.785f), 6.0f), tone);
  img.fill(shapes::Circle(c, 16.0f), tone);
}

Image TileArt::ground() {
  Image g(kFace, kFace);
  g.fill([](Vec2) { return -1.0f; }, Linear(Vec2(0, 0), Hex(0xFFFBF1), Vec2(0, kF), Hex(0xF4EAD3)));
  // A soft carved border: a warm shade towards the rim and a fine engraved line.
  g.shade([](Vec2 p) { return 0.86f + 0.14f * Smooth(EdgeDistance(p, kF) / 20.0f); });
  const Shape inset = shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 11.0f), 20.0f);
  g.fill(shapes::Outline(inset, 1.2f), Hex(0xC9B48A, 0.55f));
  g.fill(shapes::Outline(shapes::Grow(inset, -2.5f), 0.8f), Hex(0xFFFFFF, 0.6f));
  return g;
}

Image TileArt::face(const Image& picture) {
  Image out = ground();
  out.draw(picture, 0, 0, kF, kF);
  return out;
}

Image TileArt::kindOf(const Image& face, Kind kind) {
  switch (kind) {
    case Kind::Mask: return MarkedFace(face);
    case Kind::Hint: return HintedFace(face);
    case Kind::Normal: break;
  }
  return face;
}

Image TileArt::body(Kind kind) {
  Image b(kFace, kFace);
  const Rgba edge = bodyColour();
  b.fill([](Vec2) { return -1.0f; }, Linear(Vec2(0, 0), Mix(edge, Hex(0xFFFFFF), 0.08f), Vec2(0, kF), Mix(edge, Hex(0x000000), 0.12f)));
  // Lacquer sheen, a carved groove and a faint medallion: a blank tile still looks finished.
  b.fill([](Vec2) { return -1.0f; }, Radial(Vec2(kF * 0.3f, kF * 0.25f), kF * 0.6f, Hex(0xFFFFFF, 0.16f), Hex(0xFFFFFF, 0.0f)));
  const Shape groove = shapes::RoundRect(Vec2(kF / 2), Vec2(kF / 2 - 24.0f), 22.0f);
  b.fill(shapes::Outline(shapes::Grow(groove, 1.5f), 1.4f), Hex(0xFFFFFF, 0.22f));
  b.fill(shapes::Outline(groove, 1.6f), Hex(0x0B3D2C, 0.45f));
  const Vec2 c(kF / 2);
  b.fill(shapes::Outline(shapes::Circle(c, 40.0f), 2.0f), Hex(0x0B3D2C, 0.28f));
  b.fill(shapes::Rotated(shapes::RoundRect(c, Vec2(18.0f), 4.0f), c, 0.785f), Hex(0x0B3D2C, 0.22f));
  b.fill(shapes::Outline(shapes::Circle(c + Vec2(0, 1.5f), 40.0f), 1.0f), Hex(0xFFFFFF, 0.14f));
  // The bevels sample the corner texel: keep the rim flat body colour.
  b.fill(shapes::Outline(shapes::RoundRect(c, Vec2(kF / 2), 0.0f), 10.0f), edge);
  if (kind == Kind::Mask) {
    b.shade([](Vec2) { return 0.5f; });
    b.tint(Hex(0x101828), 0.2f);
  } else if (kind == Kind::Hint) {
    // Gold lacquer: the bevels and a blank face glow from every side.
    b.tint(Hex(0xF2B21C), 0.85f);
    b.shade([](Vec2) { return 1.15f; });
    b.fill(shapes::Outline(groove, 3.0f), Hex(0xFFF2B0, 0.9f));
  }
  return b;
}

Image TileArt::traySprite(const Image& face) {
  const float s = static_cast<float>(kSprite);
  Image out(kSprite, kSprite);
  const Shape tile = shapes::RoundRect(Vec2(s / 2), Vec2(s / 2 - 2.0f), 26.0f);
  out.fill(shapes::Moved(tile, Vec2(0, 2)), Hex(0x000000, 0.25f), 4.0f);
  out.fill(tile, Linear(Vec2(0, 0), Mix(bodyColour(), Hex(0xFFFFFF), 0.15f), Vec2(0, s), Mix(bodyColour(), Hex(0x000000), 0.25f)));
  // The ivory top of the tile, raised above a jade lip at the bottom.
  const Shape top = shapes::RectBox(8.0f, 6.0f, s - 8.0f, s - 16.0f, 20.0f);
  Image picture(kSprite, kSprite);
  picture.draw(face, 8.0f, 6.0f, s - 16.0f, s - 22.0f);
  picture.clip(top);
  out.draw(picture, 0, 0, s, s);
  out.fill(shapes::Outline(top, 1.0f), Hex(0x0B3D2C, 0.35f));
  return out;
}

}  // namespace bake
