// The bamboo suit: jointed sticks in the traditional layouts, and the bird
// that stands for the one.
#include <cmath>
#include <vector>

#include "mahjong_painter.h"
#include "shapes.h"

namespace bake {

namespace {

// at is the middle of the stick and length its full extent including the round ends. A positive
// angle leans the top to the right.
struct Stick {
  Vec2 at;
  float length;
  float angle = 0.0f;  // radians from upright
  bool red = false;
};

// One stick: a rounded stem with three joints and a pale core, wider in the
// colour-blind friendly set, so a stick never reads as a row of coins.
void DrawStick(Image& img, const Stick& s, const ink::SuitInks& ink, FaceSet set) {
  const Rgba colour = s.red ? ink.accent : ink.green;
  const Rgba dark = Mix(colour, Hex(0x000000), 0.35f);
  const float half = s.length * 0.5f, w = 12.0f;
  const Vec2 dir(std::sin(s.angle), -std::cos(s.angle));
  const Vec2 side(-dir.y, dir.x);
  const Vec2 a = s.at - dir * (half - w), b = s.at + dir * (half - w);
  img.fill(shapes::Capsule(a, b, w + 1.5f), dark);
  img.fill(shapes::Capsule(a, b, w), colour);
  const float core = set == FaceSet::ColourBlind ? 1.2f : 2.2f;
  img.fill(shapes::Capsule(a + side * 2.5f, b + side * 2.5f, core), Mix(colour, Hex(0xFFFFFF), 0.55f));
  for (float t : {-0.5f, 0.0f, 0.5f}) {
    const Vec2 j = s.at + dir * (t * (half - w));
    img.fill(shapes::Capsule(j - side * (w + 2.5f), j + side * (w + 2.5f), 2.6f), dark);
  }
}

std::vector<Stick> Layout(int n) {
  // Long sticks suit two rows and short ones three. Rows at 78 and 178 leave 16 pixels between
  // sticks of 84; rows 68 apart leave 6 between sticks of 62.
  const float L = 84.0f, l = 62.0f;
  switch (n) {
    case 2: return {{{128, 78}, L}, {{128, 178}, L}};
    case 3: return {{{128, 78}, L}, {{94, 178}, L}, {{162, 178}, L}};
    case 4: return {{{94, 78}, L}, {{162, 78}, L}, {{94, 178}, L}, {{162, 178}, L}};
    case 5: return {{{72, 78}, L}, {{184, 78}, L}, {{128, 128}, L, 0.0f, true}, {{72, 178}, L}, {{184, 178}, L}};
    case 6: return {{{72, 78}, L}, {{128, 78}, L}, {{184, 78}, L}, {{72, 178}, L}, {{128, 178}, L}, {{184, 178}, L}};
    case 7:
      return {{{128, 60}, l, 0.0f, true}, {{72, 128}, l}, {{128, 128}, l}, {{184, 128}, l},
              {{72, 196}, l}, {{128, 196}, l}, {{184, 196}, l}};
    case 8: {
      const float tilt = 0.42f;
      // The inner pair leans together at the top in the upper row and at the bottom in the lower
      // one, so the two rows mirror each other.
      return {{{60, 78}, L},         {{104, 78}, L, tilt},  {{152, 78}, L, -tilt}, {{196, 78}, L},
              {{60, 178}, L},        {{104, 178}, L, -tilt}, {{152, 178}, L, tilt}, {{196, 178}, L}};
    }
    case 9: {
      std::vector<Stick> sticks;
      for (float y : {60.0f, 128.0f, 196.0f})
        for (float x : {72.0f, 128.0f, 184.0f}) sticks.push_back({{x, y}, l, 0.0f, x == 128.0f});
      return sticks;
    }
    // One is drawn by bird, so it has no layout here.
    default: return {};
  }
}

}  // namespace

void MahjongPainter::bamboo(Image& img, int n) {
  if (n == 1) {
    bird(img);
    return;
  }
  for (const Stick& s : Layout(n)) DrawStick(img, s, ink_, set_);
}

void MahjongPainter::bird(Image& img) {
  using namespace shapes;
  const Rgba G = ink_.green, R = ink_.red, B = ink_.blue;
  const Rgba outline = Hex(0x1A2440);
  // A perch of bamboo under the bird.
  DrawStick(img, {{128, 222}, 150, 1.5708f}, ink_, set_);
  // Tail feathers fanning down to the left, each with an eye.
  for (int i = 0; i < 4; ++i) {
    const float a = 2.45f + 0.24f * static_cast<float>(i);
    const Vec2 root(120, 150), tip = root + 78.0f * Vec2(std::cos(a), std::sin(a));
    img.fill(Capsule(root, tip, 11.0f), outline);
    img.fill(Capsule(root, tip, 8.5f), i % 2 ? B : G);
    img.fill(Circle(tip, 11.0f), outline);
    img.fill(Circle(tip, 8.5f), i % 2 ? G : B);
    img.fill(Circle(tip, 3.5f), R);
  }
  // Legs.
  img.fill(Capsule({140, 170}, {132, 210}, 4.0f), Hex(0xB5651D));
  img.fill(Capsule({160, 168}, {164, 210}, 4.0f), Hex(0xB5651D));
  // Body, breast and wing.
  const Shape body = Rotated(Ellipse({150, 140}, 54, 38), {150, 140}, -0.55f);
  img.fill(Grow(body, 3.0f), outline);
  img.fill(body, Linear({150, 100}, Mix(G, Hex(0xFFFFFF), 0.15f), {150, 180}, G));
  img.fill(Intersect(body, Circle({176, 150}, 30)), Hex(0xF2C14E));
  const Shape wing = Rotated(Ellipse({140, 138}, 36, 18), {140, 138}, -0.45f);
  img.fill(Grow(wing, 2.5f), outline);
  img.fill(wing, B);
  for (int i = 0; i < 3; ++i)
    img.fill(Capsule({124.0f + 10.0f * static_cast<float>(i), 146.0f - 5.0f * static_cast<float>(i)},
                     {146.0f + 10.0f * static_cast<float>(i), 134.0f - 5.0f * static_cast<float>(i)}, 1.4f),
             Hex(0xFFFFFF, 0.7f));
  // Head with a red crest, an eye and a beak.
  for (int i = 0; i < 3; ++i) img.fill(Circle({172.0f + 9.0f * static_cast<float>(i), 60.0f - 3.0f * static_cast<float>(i)}, 7.5f), R);
  img.fill(Triangle({206, 72}, {234, 84}, {206, 92}), Hex(0xE8A317));
  img.fill(Circle({190, 82}, 24.0f), outline);
  img.fill(Circle({190, 82}, 21.0f), R);
  img.fill(Circle({196, 78}, 7.0f), Hex(0xFFFFFF));
  img.fill(Circle({197, 78}, 4.0f), outline);
}

}  // namespace bake
