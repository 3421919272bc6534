// The dot suit: coloured coins in the traditional layouts.
#include <cmath>
#include <vector>

#include "mahjong_painter.h"
#include "shapes.h"

namespace bake {

namespace {

enum class Ink { Blue, Red, Green };

struct Coin {
  Vec2 at;
  float r;
  Ink ink;
};

Rgba ColourOf(Ink which, const ink::SuitInks& ink) {
  return which == Ink::Red ? ink.red : which == Ink::Green ? ink.green : ink.blue;
}

// A coin: a coloured rim, an ivory gap and a solid centre with a pale eye,
// bold enough to stay a coin at phone size. In the colour-blind friendly set
// each ink has a centre of its own as well: red coins are solid with a pale
// ring, green ones carry a four-pointed star, so no coin is told by colour alone.
void DrawCoin(Image& img, const Coin& c, const ink::SuitInks& ink, FaceSet set) {
  const Rgba colour = ColourOf(c.ink, ink);
  img.fill(shapes::Circle(c.at + Vec2(0, c.r * 0.06f), c.r), Hex(0x000000, 0.12f), c.r * 0.15f);
  img.fill(shapes::Circle(c.at, c.r), colour);
  const bool marked = set == FaceSet::ColourBlind && c.ink != Ink::Blue;
  if (marked && c.ink == Ink::Red) {
    img.fill(shapes::Outline(shapes::Circle(c.at, c.r * 0.5f), c.r * 0.1f), ink::Ivory());
    return;
  }
  img.fill(shapes::Circle(c.at, c.r * 0.76f), ink::Ivory());
  if (marked) {
    img.fill(shapes::Star(c.at, c.r * 0.66f, c.r * 0.24f, 4, 0.785f), colour);
    return;
  }
  img.fill(shapes::Circle(c.at, c.r * 0.56f), colour);
  img.fill(shapes::Circle(c.at, c.r * 0.2f), ink::Ivory());
}

// The one of dots: a large ornate coin.
void DrawGreatCoin(Image& img, const ink::SuitInks& ink) {
  const Vec2 c(128.0f);
  img.fill(shapes::Circle(c, 88.0f), ink.green);
  img.fill(shapes::Circle(c, 78.0f), ink::Ivory());
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
    img.fill(shapes::Circle(c + 60.0f * Vec2(std::cos(a), std::sin(a)), 11.0f), ink.red);
  }
  img.fill(shapes::Circle(c, 42.0f), ink.blue);
  img.fill(shapes::Circle(c, 32.0f), ink::Ivory());
  img.fill(shapes::Circle(c, 24.0f), ink.red);
  img.fill(shapes::Circle(c, 8.0f), ink::Ivory());
}

std::vector<Coin> Layout(int n) {
  const Ink B = Ink::Blue, R = Ink::Red, G = Ink::Green;
  switch (n) {
    case 2: return {{{128, 76}, 46, G}, {{128, 180}, 46, B}};
    case 3: return {{{66, 66}, 38, B}, {{128, 128}, 38, R}, {{190, 190}, 38, G}};
    case 4: return {{{80, 80}, 40, B}, {{176, 80}, 40, G}, {{80, 176}, 40, G}, {{176, 176}, 40, B}};
    case 5:
      return {{{70, 70}, 34, B}, {{186, 70}, 34, G}, {{128, 128}, 34, R}, {{70, 186}, 34, G}, {{186, 186}, 34, B}};
    case 6:
      return {{{88, 58}, 29, G}, {{168, 58}, 29, G}, {{88, 138}, 29, R},
              {{168, 138}, 29, R}, {{88, 200}, 29, R}, {{168, 200}, 29, R}};
    case 7:
      return {{{62, 50}, 24, G}, {{128, 70}, 24, G}, {{194, 90}, 24, G}, {{96, 148}, 27, R},
              {{160, 148}, 27, R}, {{96, 206}, 27, R}, {{160, 206}, 27, R}};
    case 8: {
      std::vector<Coin> coins;
      for (float y : {44.0f, 100.0f, 156.0f, 212.0f})
        for (float x : {94.0f, 162.0f}) coins.push_back({{x, y}, 26, B});
      return coins;
    }
    case 9: {
      std::vector<Coin> coins;
      const Ink rows[3] = {B, R, G};
      for (int j = 0; j < 3; ++j)
        for (float x : {62.0f, 128.0f, 194.0f}) coins.push_back({{x, 62.0f + 66.0f * static_cast<float>(j)}, 29, rows[j]});
      return coins;
    }
    default: return {};
  }
}

}  // namespace

void MahjongPainter::dots(Image& img, int n) {
  if (n == 1) {
    DrawGreatCoin(img, ink_);
    return;
  }
  for (const Coin& c : Layout(n)) DrawCoin(img, c, ink_, set_);
}

}  // namespace bake
