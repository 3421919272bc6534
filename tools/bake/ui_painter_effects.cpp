// Small decorative icons for the level list, particle textures for tinting,
// and the application icon.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <numbers>

#include "mahjong_painter.h"
#include "shapes.h"
#include "tile_art.h"
#include "ui_painter.h"

namespace bake {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A filled shape with a dark rim and a light sheen on its upper part.
void Badge(Image& img, const Shape& shape, Rgba colour) {
  img.fill(shapes::Moved(shape, Vec2(0, 4)), Hex(0x000000, 0.3f), 4.0f);
  img.fill(shapes::Grow(shape, 4.0f), Mix(colour, Hex(0x000000), 0.5f));
  img.fill(shape, Linear(Vec2(0, 10), Mix(colour, Hex(0xFFFFFF), 0.3f), Vec2(0, 118), Mix(colour, Hex(0x000000), 0.15f)));
  img.fill(shapes::Intersect(shapes::Grow(shape, -6.0f), shapes::RectBox(0, 0, 128, 56)), Hex(0xFFFFFF, 0.22f), 2.0f);
}

Shape Heart(Vec2 c, float s) {
  return shapes::Union({shapes::Circle(c + s * Vec2(-0.22f, -0.1f), s * 0.25f), shapes::Circle(c + s * Vec2(0.22f, -0.1f), s * 0.25f),
                        shapes::Polygon({c + s * Vec2(-0.45f, -0.02f), c + s * Vec2(0.45f, -0.02f), c + s * Vec2(0, 0.44f)})});
}

Shape Leaf(Vec2 c, float s) {
  return shapes::Rotated(shapes::Intersect(shapes::Circle(c + s * Vec2(-0.22f, 0), s * 0.46f), shapes::Circle(c + s * Vec2(0.22f, 0), s * 0.46f)), c, 0.6f);
}

Shape Gem(Vec2 c, float s) {
  return shapes::Polygon({c + s * Vec2(-0.42f, -0.14f), c + s * Vec2(-0.22f, -0.36f), c + s * Vec2(0.22f, -0.36f),
                          c + s * Vec2(0.42f, -0.14f), c + s * Vec2(0, 0.42f)});
}

Shape Crown(Vec2 c, float s) {
  return shapes::Polygon({c + s * Vec2(-0.42f, 0.3f), c + s * Vec2(-0.46f, -0.26f), c + s * Vec2(-0.2f, 0.0f),
                          c + s * Vec2(0, -0.36f), c + s * Vec2(0.2f, 0.0f), c + s * Vec2(0.46f, -0.26f), c + s * Vec2(0.42f, 0.3f)});
}

Shape Bell(Vec2 c, float s) {
  return shapes::Union({shapes::Circle(c + s * Vec2(0, -0.1f), s * 0.26f),
                        shapes::Polygon({c + s * Vec2(-0.26f, -0.1f), c + s * Vec2(0.26f, -0.1f), c + s * Vec2(0.38f, 0.26f), c + s * Vec2(-0.38f, 0.26f)}),
                        shapes::Circle(c + s * Vec2(0, 0.32f), s * 0.09f), shapes::Circle(c + s * Vec2(0, -0.38f), s * 0.07f)});
}

Shape Clover(Vec2 c, float s) {
  std::vector<Shape> parts;
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.5f * static_cast<float>(i) + kPi * 0.25f;
    parts.push_back(shapes::Circle(c + s * 0.2f * Vec2(std::cos(a), std::sin(a)), s * 0.2f));
  }
  return shapes::Union(std::move(parts));
}

Shape Flower(Vec2 c, float s) {
  std::vector<Shape> parts;
  for (int i = 0; i < 5; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 5.0f - kPi / 2;
    parts.push_back(shapes::Circle(c + s * 0.24f * Vec2(std::cos(a), std::sin(a)), s * 0.19f));
  }
  return shapes::Union(std::move(parts));
}

}  // namespace

Image UiPainter::icon(int index) {
  Image img(128, 128);
  const Vec2 c(64, 64);
  const float s = 100.0f;
  switch (index) {
    case 1: Badge(img, shapes::Star(c + Vec2(0, 4), s * 0.48f, s * 0.2f, 5), Hex(0xF6C22B)); break;
    case 2: Badge(img, Heart(c, s), Hex(0xE5484D)); break;
    case 3: Badge(img, Leaf(c, s), Hex(0x4CAF50)); break;
    case 4: Badge(img, Gem(c, s), Hex(0x3B8BEB)); break;
    case 5: Badge(img, shapes::Subtract(shapes::Circle(c, s * 0.42f), shapes::Circle(c + s * Vec2(0.2f, -0.14f), s * 0.36f)), Hex(0xF3D35B)); break;
    case 6: {
      std::vector<Shape> rays{shapes::Circle(c, s * 0.26f)};
      for (int i = 0; i < 8; ++i) {
        const float a = kPi * 0.25f * static_cast<float>(i);
        rays.push_back(shapes::Capsule(c + s * 0.32f * Vec2(std::cos(a), std::sin(a)), c + s * 0.44f * Vec2(std::cos(a), std::sin(a)), s * 0.05f));
      }
      Badge(img, shapes::Union(std::move(rays)), Hex(0xFF9A2E));
      break;
    }
    case 7:
      Badge(img, Flower(c, s), Hex(0xF06FA8));
      img.fill(shapes::Circle(c, s * 0.12f), Hex(0xFFD54A));
      break;
    case 8: Badge(img, Crown(c, s), Hex(0xE8B923)); break;
    case 9: Badge(img, Bell(c, s), Hex(0xF0A830)); break;
    default: Badge(img, Clover(c, s), Hex(0x2FA866)); break;
  }
  return img;
}

Image UiPainter::particle(const std::string& name) {
  if (name == "ring") {
    Image img(128, 128);
    img.fill(shapes::Outline(shapes::Circle(Vec2(64), 46), 5.0f), Hex(0xFFFFFF), 6.0f);
    img.fill(shapes::Outline(shapes::Circle(Vec2(64), 46), 2.0f), Hex(0xFFFFFF));
    return img;
  }
  if (name == "spark") {
    Image img(64, 64);
    img.fill([](Vec2) { return -1.0f; }, Radial(Vec2(32), 30, Hex(0xFFFFFF, 0.55f), Hex(0xFFFFFF, 0.0f)));
    img.fill(shapes::Star(Vec2(32), 30, 5, 4), Hex(0xFFFFFF), 1.5f);
    return img;
  }
  Image img(128, 128);
  img.fill([](Vec2) { return -1.0f; }, [](Vec2 p) {
    const float d = std::hypot(p.x - 64.0f, p.y - 64.0f) / 62.0f;
    const float a = std::max(0.0f, 1.0f - d);
    return Rgba(1.0f, 1.0f, 1.0f, a * a);
  });
  return img;
}

Image UiPainter::appIcon() {
  const float s = 512;
  Image img(512, 512);
  const Shape back = shapes::RectBox(16, 16, s - 16, s - 16, 100);
  img.fill(shapes::Moved(back, Vec2(0, 6)), Hex(0x000000, 0.35f), 10.0f);
  img.fill(back, Linear(Vec2(0, 0), Hex(0x1F6F7E), Vec2(0, s), Hex(0x0E2A3E)));
  img.fill(shapes::Outline(shapes::Grow(back, -10), 3.0f), Hex(0xEEC56B));
  MahjongPainter mahjong(baker_.lettering(), FaceSet::Standard);
  const Image face = TileArt::face(mahjong.emblem("mjpng_cc"));
  // Three equal tiles stacked in a pile: the game in one picture.
  const std::array<Vec2, 3> at{Vec2(166, 300), Vec2(346, 300), Vec2(256, 180)};
  for (const Vec2& p : at) {
    const Shape body = shapes::RectBox(p.x - 88, p.y - 88, p.x + 88, p.y + 96, 26);
    img.fill(shapes::Moved(body, Vec2(0, 10)), Hex(0x000000, 0.4f), 10.0f);
    img.fill(body, Linear(p - Vec2(0, 88), Mix(TileArt::bodyColour(), Hex(0xFFFFFF), 0.2f), p + Vec2(0, 96), Mix(TileArt::bodyColour(), Hex(0x000000), 0.3f)));
    Image flat(512, 512);
    flat.draw(face, p.x - 76, p.y - 78, 152, 152);
    flat.clip(shapes::RectBox(p.x - 76, p.y - 78, p.x + 76, p.y + 74, 18));
    img.draw(flat, 0, 0, s, s);
  }
  return img;
}

}  // namespace bake
