#include "icon_painter.h"

#include <cmath>
#include <numbers>

#include "mahjong_palette.h"
#include "shapes.h"

namespace bake {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 Dir(float angle) { return {std::cos(angle), std::sin(angle)}; }

}  // namespace

void IconPainter::arrowHead(Image& img, Vec2 tip, Vec2 dir, float size, Rgba ink) {
  const Vec2 side(-dir.y, dir.x);
  const Vec2 base = tip - dir * size;
  img.fill(shapes::Grow(shapes::Triangle(tip, base + side * size * 0.7f, base - side * size * 0.7f), size * 0.06f), ink);
}

void IconPainter::circularArrow(Image& img, Vec2 c, float r, float from, float to, float width, Rgba ink) {
  img.fill(shapes::Arc(c, r, from, to - 0.25f, width * 0.5f), ink);
  const Vec2 end = c + r * Dir(to);
  arrowHead(img, end + Dir(to + kPi / 2) * width * 0.9f, Dir(to + kPi / 2), width * 1.9f, ink);
}

void IconPainter::speaker(Image& img, Vec2 c, float s, Rgba ink) {
  img.fill(shapes::Grow(shapes::Polygon({c + s * Vec2(-0.36f, -0.12f), c + s * Vec2(-0.2f, -0.12f), c + s * Vec2(0.02f, -0.32f),
                                         c + s * Vec2(0.02f, 0.32f), c + s * Vec2(-0.2f, 0.12f), c + s * Vec2(-0.36f, 0.12f)}),
                        s * 0.03f),
           ink);
}

void IconPainter::padlock(Image& img, Vec2 c, float s, bool open, Rgba ink, Rgba cut) {
  const Vec2 shackle = c + s * Vec2(open ? 0.16f : 0.0f, open ? -0.2f : -0.12f);
  img.fill(shapes::Arc(shackle, s * 0.18f, kPi, open ? 1.75f * kPi : 2.0f * kPi, s * 0.06f), ink);
  if (!open) img.fill(shapes::Capsule(shackle + s * Vec2(0.18f, 0), shackle + s * Vec2(0.18f, 0.12f), s * 0.06f), ink);
  img.fill(shapes::Capsule(shackle + s * Vec2(-0.18f, 0), c + s * Vec2(open ? -0.02f : -0.18f, 0.0f), s * 0.06f), ink);
  img.fill(shapes::RoundRect(c + s * Vec2(0, 0.14f), s * Vec2(0.3f, 0.22f), s * 0.06f), ink);
  img.fill(shapes::Circle(c + s * Vec2(0, 0.1f), s * 0.055f), cut);
  img.fill(shapes::Capsule(c + s * Vec2(0, 0.1f), c + s * Vec2(0, 0.22f), s * 0.025f), cut);
}

void IconPainter::chevrons(Image& img, Vec2 c, float s, int count, float direction, Rgba ink) {
  const float step = s * 0.2f;
  for (int i = 0; i < count; ++i) {
    const float x = c.x + direction * (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * step;
    const Vec2 tip(x + direction * s * 0.12f, c.y);
    const Vec2 a(x - direction * s * 0.12f, c.y - s * 0.24f), b(x - direction * s * 0.12f, c.y + s * 0.24f);
    img.fill(shapes::Union(shapes::Capsule(a, tip, s * 0.065f), shapes::Capsule(b, tip, s * 0.065f)), ink);
  }
}

void IconPainter::mahjongTile(Image& img, Vec2 c, float s) {
  img.fill(shapes::RoundRect(c + s * Vec2(0.03f, 0.04f), s * Vec2(0.27f, 0.35f), s * 0.07f), Hex(0x000000, 0.3f), 2.0f);
  img.fill(shapes::RoundRect(c, s * Vec2(0.27f, 0.35f), s * 0.07f), ink::Ivory());
  img.fill(shapes::Outline(shapes::RoundRect(c, s * Vec2(0.27f, 0.35f), s * 0.07f), s * 0.012f), Hex(0x0B3D2C, 0.5f));
  lettering_.centred(img, Font::SerifCjkBold, static_cast<int>(s * 0.46f), "中", c, Solid(ink::Red()));
}

void IconPainter::mirroredTile(Image& img, Vec2 c, float s, Rgba ink) {
  img.fill(shapes::RoundRect(c + s * Vec2(0, -0.15f), s * Vec2(0.17f, 0.17f), s * 0.05f), ink);
  img.fill(shapes::Capsule(c + s * Vec2(-0.34f, 0.06f), c + s * Vec2(0.34f, 0.06f), s * 0.028f), ink);
  Rgba faint = ink;
  faint.a *= 0.42f;
  img.fill(shapes::RoundRect(c + s * Vec2(0, 0.23f), s * Vec2(0.17f, 0.11f), s * 0.04f), faint);
}

void IconPainter::emoji(Image& img, const std::string& glyph, Vec2 c, float s) {
  const Image picture = lettering_.fonts().emoji(glyph);
  if (picture.width() > 0) img.drawFitted(picture, c.x, c.y, s * 0.7f);
}

bool IconPainter::menuIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut) {
  using namespace shapes;
  const float w = s * 0.075f;  // stroke half width
  if (name == "continue") {
    img.fill(Grow(Triangle(c + s * Vec2(-0.2f, -0.3f), c + s * Vec2(0.32f, 0), c + s * Vec2(-0.2f, 0.3f)), s * 0.05f), ink);
  } else if (name == "easy") {
    img.fill(Grow(Star(c + s * Vec2(0, 0.02f), s * 0.38f, s * 0.16f, 5), s * 0.03f), ink);
  } else if (name == "hard") {
    const Shape flame = Union(Circle(c + s * Vec2(0, 0.14f), s * 0.22f),
                              Polygon({c + s * Vec2(-0.21f, 0.1f), c + s * Vec2(0.02f, -0.42f), c + s * Vec2(0.21f, 0.1f)}));
    img.fill(Grow(flame, s * 0.02f), ink);
    img.fill(Union(Circle(c + s * Vec2(0, 0.2f), s * 0.1f), Triangle(c + s * Vec2(-0.1f, 0.17f), c + s * Vec2(0.0f, -0.06f), c + s * Vec2(0.1f, 0.17f))), cut);
  } else if (name == "help") {
    lettering_.centred(img, Font::SansCjkBold, static_cast<int>(s * 0.78f), "?", c, Solid(ink));
  } else if (name == "return") {
    img.fill(Arc(c + s * Vec2(0.06f, 0.04f), s * 0.22f, -kPi / 2, kPi / 2, w), ink);
    img.fill(Capsule(c + s * Vec2(0.06f, -0.18f), c + s * Vec2(-0.16f, -0.18f), w), ink);
    img.fill(Capsule(c + s * Vec2(0.06f, 0.26f), c + s * Vec2(-0.22f, 0.26f), w), ink);
    arrowHead(img, c + s * Vec2(-0.38f, -0.18f), Vec2(-1, 0), s * 0.2f, ink);
  } else if (name == "sound_on" || name == "sound_off") {
    speaker(img, c + s * Vec2(-0.06f, 0), s, ink);
    if (name == "sound_on") {
      img.fill(Arc(c + s * Vec2(-0.02f, 0), s * 0.18f, -0.8f, 0.8f, s * 0.045f), ink);
      img.fill(Arc(c + s * Vec2(-0.02f, 0), s * 0.32f, -0.85f, 0.85f, s * 0.045f), ink);
    } else {
      img.fill(Capsule(c + s * Vec2(0.12f, -0.13f), c + s * Vec2(0.38f, 0.13f), s * 0.05f), ink);
      img.fill(Capsule(c + s * Vec2(0.12f, 0.13f), c + s * Vec2(0.38f, -0.13f), s * 0.05f), ink);
    }
  } else if (name == "mirror_on" || name == "mirror_off") {
    mirroredTile(img, c, s, ink);
    if (name == "mirror_off") {
      img.fill(Capsule(c + s * Vec2(-0.3f, -0.36f), c + s * Vec2(0.3f, 0.36f), s * 0.085f), cut);
      img.fill(Capsule(c + s * Vec2(-0.3f, -0.36f), c + s * Vec2(0.3f, 0.36f), s * 0.045f), ink);
    }
  } else if (name == "style_mahjong") {
    mahjongTile(img, c, s);
  } else if (name == "style_fruit") {
    emoji(img, "🍎", c, s);
  } else if (name == "style_plant") {
    emoji(img, "🌸", c, s);
  } else if (name == "settings") {
    // A gear: eight teeth round a wheel with a hole.
    Shape gear = Circle(c, s * 0.25f);
    for (int i = 0; i < 8; ++i) {
      const Vec2 d = Dir(kPi * 0.25f * static_cast<float>(i));
      gear = Union(gear, Capsule(c + d * s * 0.2f, c + d * s * 0.34f, s * 0.075f));
    }
    img.fill(gear, ink);
    img.fill(Circle(c, s * 0.11f), cut);
  } else if (name == "daily") {
    // A calendar leaf on its two rings, with the tick of a day won.
    img.fill(RoundRect(c + s * Vec2(0, 0.05f), s * Vec2(0.33f, 0.3f), s * 0.07f), ink);
    img.fill(Capsule(c + s * Vec2(-0.33f, -0.1f), c + s * Vec2(0.33f, -0.1f), s * 0.025f), cut);
    for (float x : {-0.16f, 0.16f}) {
      img.fill(Capsule(c + s * Vec2(x, -0.36f), c + s * Vec2(x, -0.18f), s * 0.07f), cut);
      img.fill(Capsule(c + s * Vec2(x, -0.34f), c + s * Vec2(x, -0.2f), s * 0.04f), ink);
    }
    img.fill(Union(Capsule(c + s * Vec2(-0.15f, 0.11f), c + s * Vec2(-0.04f, 0.22f), s * 0.05f),
                   Capsule(c + s * Vec2(-0.04f, 0.22f), c + s * Vec2(0.16f, -0.0f), s * 0.05f)),
             cut);
  } else if (name == "stats") {
    // Three bars rising from a base line.
    const float heights[] = {0.22f, 0.4f, 0.58f};
    for (int i = 0; i < 3; ++i) {
      const float x = -0.22f + 0.22f * static_cast<float>(i);
      img.fill(RectBox(c.x + s * (x - 0.08f), c.y + s * (0.28f - heights[i]), c.x + s * (x + 0.08f), c.y + s * 0.28f,
                       s * 0.03f),
               ink);
    }
    img.fill(Capsule(c + s * Vec2(-0.36f, 0.36f), c + s * Vec2(0.36f, 0.36f), s * 0.04f), ink);
  } else if (name == "privacy") {
    const Shape shield = Polygon({c + s * Vec2(-0.3f, -0.3f), c + s * Vec2(0, -0.4f), c + s * Vec2(0.3f, -0.3f),
                                  c + s * Vec2(0.27f, 0.08f), c + s * Vec2(0, 0.4f), c + s * Vec2(-0.27f, 0.08f)});
    img.fill(Grow(shield, s * 0.03f), ink);
    img.fill(Union(Capsule(c + s * Vec2(-0.13f, 0), c + s * Vec2(-0.03f, 0.11f), s * 0.05f),
                   Capsule(c + s * Vec2(-0.03f, 0.11f), c + s * Vec2(0.15f, -0.12f), s * 0.05f)),
             cut);
  } else {
    return false;
  }
  return true;
}

bool IconPainter::playIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut) {
  using namespace shapes;
  if (name == "hint") {
    img.fill(Circle(c + s * Vec2(0, -0.08f), s * 0.22f), ink);
    img.fill(Polygon({c + s * Vec2(-0.14f, 0.04f), c + s * Vec2(0.14f, 0.04f), c + s * Vec2(0.1f, 0.2f), c + s * Vec2(-0.1f, 0.2f)}), ink);
    img.fill(RoundRect(c + s * Vec2(0, 0.26f), s * Vec2(0.11f, 0.035f), s * 0.03f), ink);
    img.fill(RoundRect(c + s * Vec2(0, 0.34f), s * Vec2(0.08f, 0.03f), s * 0.03f), ink);
    img.fill(Arc(c + s * Vec2(0, -0.08f), s * 0.12f, kPi * 1.1f, kPi * 1.45f, s * 0.03f), cut);
    for (float a : {-2.6f, -2.0f, -1.57f, -1.14f, -0.54f})
      img.fill(Capsule(c + s * Vec2(0, -0.08f) + s * 0.31f * Dir(a), c + s * Vec2(0, -0.08f) + s * 0.42f * Dir(a), s * 0.03f), ink);
  } else if (name == "reshuffle") {
    circularArrow(img, c, s * 0.27f, -kPi * 0.9f, -kPi * 0.1f, s * 0.13f, ink);
    circularArrow(img, c, s * 0.27f, kPi * 0.1f, kPi * 0.9f, s * 0.13f, ink);
  } else if (name == "again") {
    circularArrow(img, c, s * 0.27f, -kPi * 0.35f, kPi * 1.3f, s * 0.14f, ink);
  } else if (name == "lock_on" || name == "lock_off") {
    padlock(img, c, s, name == "lock_off", ink, cut);
  } else if (name == "exit") {
    img.fill(Outline(RoundRect(c + s * Vec2(-0.1f, 0), s * Vec2(0.2f, 0.32f), s * 0.04f), s * 0.05f), ink);
    img.fill(Capsule(c + s * Vec2(-0.02f, 0), c + s * Vec2(0.3f, 0), s * 0.06f), ink);
    img.fill(Subtract(RectBox(c.x + s * 0.05f, c.y - s * 0.12f, c.x + s * 0.16f, c.y + s * 0.12f), Capsule(c, c + s * Vec2(0.3f, 0), s * 0.06f)), cut);
    arrowHead(img, c + s * Vec2(0.42f, 0), Vec2(1, 0), s * 0.2f, ink);
  } else if (name == "undo") {
    // An arrow over the top from right to left, coming down on the left: take back.
    const float r = s * 0.25f, width = s * 0.13f;
    const Vec2 centre = c + s * Vec2(0.03f, 0.1f);
    img.fill(Arc(centre, r, kPi + 0.25f, 2.0f * kPi, width * 0.5f), ink);
    img.fill(Capsule(centre + Vec2(r, 0), centre + Vec2(r, s * 0.12f), width * 0.5f), ink);
    const Vec2 end = centre + r * Dir(kPi);
    arrowHead(img, end + Vec2(0, width * 1.4f), Vec2(0, 1), width * 1.9f, ink);
  } else if (name == "view") {
    // Four corners of a frame round a small tile: the pile framed again.
    const float a = s * 0.34f, arm = s * 0.15f, w = s * 0.055f;
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
      const Vec2 p = c + corner * a;
      img.fill(Capsule(p, p - Vec2(corner.x * arm, 0), w), ink);
      img.fill(Capsule(p, p - Vec2(0, corner.y * arm), w), ink);
    }
    img.fill(RoundRect(c, s * Vec2(0.13f, 0.15f), s * 0.04f), ink);
  } else if (name == "home") {
    img.fill(Grow(Triangle(c + s * Vec2(0, -0.38f), c + s * Vec2(0.4f, 0.0f), c + s * Vec2(-0.4f, 0.0f)), s * 0.03f), ink);
    img.fill(RectBox(c.x - s * 0.27f, c.y - s * 0.05f, c.x + s * 0.27f, c.y + s * 0.34f, s * 0.03f), ink);
    img.fill(RectBox(c.x - s * 0.08f, c.y + s * 0.1f, c.x + s * 0.08f, c.y + s * 0.34f, s * 0.03f), cut);
  } else {
    return false;
  }
  return true;
}

bool IconPainter::pageIcon(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut) {
  using namespace shapes;
  if (name == "random") {
    const Shape die = Rotated(RoundRect(c, Vec2(s * 0.3f), s * 0.08f), c, 0.2f);
    img.fill(die, ink);
    for (Vec2 o : {Vec2(0, 0), Vec2(-0.15f, -0.15f), Vec2(0.15f, 0.15f), Vec2(0.15f, -0.15f), Vec2(-0.15f, 0.15f)}) {
      const float r = 0.2f;
      const Vec2 turned(o.x * std::cos(r) - o.y * std::sin(r), o.x * std::sin(r) + o.y * std::cos(r));
      img.fill(Circle(c + s * turned, s * 0.055f), cut);
    }
  } else if (name == "page_left" || name == "page_right") {
    chevrons(img, c, s, 1, name == "page_left" ? -1.0f : 1.0f, ink);
  } else if (name == "fast_left" || name == "fast_right") {
    chevrons(img, c, s, 2, name == "fast_left" ? -1.0f : 1.0f, ink);
  } else {
    return false;
  }
  return true;
}

bool IconPainter::draw(Image& img, const std::string& name, Vec2 c, float s, Rgba ink, Rgba cut) {
  return menuIcon(img, name, c, s, ink, cut) || playIcon(img, name, c, s, ink, cut) || pageIcon(img, name, c, s, ink, cut);
}

}  // namespace bake
