#include "emoji_painter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "shapes.h"
#include "tile_art.h"

namespace bake {

namespace {

using Look = EmojiPainter::Look;

Look Plain(const char* emoji) {
  Look look;
  look.emoji = emoji;
  return look;
}

Look Turn(const char* emoji, float degrees, bool mirrored = false) {
  Look look = Plain(emoji);
  look.turn = degrees;
  look.mirrored = mirrored;
  return look;
}

Look Recoloured(const char* emoji, float fromHue, float toHue, float width, float lightness, float saturation = 1.0f) {
  Look look = Plain(emoji);
  look.recolour = EmojiPainter::Recolour{fromHue, toHue, width, lightness, saturation};
  return look;
}

// Each face is a different kind of thing with its own outline, so faces stay
// apart when red and green look alike. Near twins (two red round fruits, two
// similar leaves) are avoided; the two plant faces that are never dealt
// ("plmat_41", "plmat_42") take the closest relatives. The onion is a red one
// (a golden onion read as the garlic beside it), and the three long vegetables
// lie three ways: the chili falls to the right, the carrot climbs to the right
// and the cucumber lies flat.
const std::map<std::string, Look>& Standard() {
  static const std::map<std::string, Look> table{
      {"frpng_01", Plain("🍎")}, {"frpng_02", Plain("🍐")}, {"frpng_03", Plain("🍊")}, {"frpng_04", Plain("🍋")},
      {"frpng_05", Plain("🍌")}, {"frpng_06", Plain("🍉")}, {"frpng_07", Plain("🍇")}, {"frpng_08", Plain("🍓")},
      {"frpng_09", Plain("🫐")}, {"frpng_10", Plain("🍒")}, {"frpng_11", Plain("🍑")}, {"frpng_12", Plain("🍍")},
      {"frpng_13", Plain("🥥")}, {"frpng_14", Plain("🥝")}, {"frpng_15", Plain("🍆")}, {"frpng_16", Plain("🥑")},
      {"frpng_17", Plain("🥦")}, {"frpng_18", Turn("🌶", 0.0f, true)}, {"frpng_19", Plain("🌽")},
      {"frpng_20", Plain("🥕")}, {"frpng_21", Plain("🧄")}, {"frpng_22", Recoloured("🧅", 38.0f, 330.0f, 40.0f, 0.78f, 1.1f)},
      {"frpng_23", Plain("🥔")}, {"frpng_25", Plain("🍄")}, {"frpng_26", Plain("🥜")}, {"frpng_27", Plain("🌰")},
      {"frpng_28", Plain("🥭")}, {"frpng_29", Plain("🍈")}, {"frpng_30", Turn("🥒", 45.0f)}, {"frpng_31", Plain("🫑")},
      {"frpng_32", Plain("🫒")}, {"frpng_34", Plain("🫛")}, {"frpng_35", Plain("🍠")}, {"frpng_36", Plain("🥬")},
      {"plmat_01", Plain("🌸")}, {"plmat_02", Plain("🌹")}, {"plmat_03", Plain("🌺")}, {"plmat_04", Plain("🌻")},
      {"plmat_07", Plain("🌼")}, {"plmat_09", Plain("🌷")}, {"plmat_10", Plain("💐")}, {"plmat_11", Plain("🪻")},
      {"plmat_12", Plain("🥕")}, {"plmat_13", Plain("🏵")}, {"plmat_14", Plain("🥀")}, {"plmat_15", Plain("🪷")},
      {"plmat_16", Plain("🌱")}, {"plmat_17", Plain("🪴")}, {"plmat_18", Plain("🌲")}, {"plmat_19", Plain("🌳")},
      {"plmat_20", Plain("🌴")}, {"plmat_21", Plain("🌵")}, {"plmat_22", Plain("🌾")}, {"plmat_23", Plain("🌿")},
      {"plmat_25", Plain("🍀")}, {"plmat_26", Plain("🍁")}, {"plmat_27", Plain("🍂")}, {"plmat_28", Plain("🍃")},
      {"plmat_29", Plain("🎋")}, {"plmat_30", Plain("🎍")}, {"plmat_32", Plain("🪺")}, {"plmat_34", Plain("🪵")},
      {"plmat_35", Plain("🎃")}, {"plmat_36", Plain("🍄")}, {"plmat_37", Plain("🌰")}, {"plmat_38", Plain("🫚")},
      {"plmat_39", Plain("🌽")}, {"plmat_40", Plain("🌶")}, {"plmat_41", Plain("☘")}, {"plmat_42", Plain("🪹")}};
  return table;
}

// The colour-blind friendly set draws these faces otherwise: where two faces
// kept apart by hue alone, one of them moves in lightness, which every kind of
// colour vision sees, or becomes another plant. A deep red apple beside a
// bright orange, a brown pear, a ripe banana, a dark melon and kiwi and a pale
// pepper; a violet blossom, a blue daisy, a deep lotus, a darker tree and
// cactus among the paler greens, and blueberries and an aubergine in place of
// the clover and the leaf, whose greens only a tritanope's hue told apart.
const std::map<std::string, Look>& ColourBlind() {
  static const std::map<std::string, Look> table{
      {"frpng_01", Recoloured("🍎", 0.0f, 355.0f, 30.0f, 0.72f, 1.05f)},
      {"frpng_02", Recoloured("🍐", 75.0f, 38.0f, 45.0f, 0.75f, 1.1f)},
      {"frpng_05", Recoloured("🍌", 50.0f, 44.0f, 25.0f, 0.88f, 1.05f)},
      {"frpng_14", Recoloured("🥝", 30.0f, 30.0f, 30.0f, 0.75f)},
      {"frpng_29", Recoloured("🍈", 80.0f, 100.0f, 50.0f, 0.6f, 1.3f)},
      {"frpng_31", Recoloured("🫑", 100.0f, 100.0f, 50.0f, 1.5f, 0.8f)},
      {"plmat_01", Recoloured("🌸", 340.0f, 300.0f, 40.0f, 1.0f)},
      {"plmat_07", Recoloured("🌼", 50.0f, 225.0f, 35.0f, 0.9f, 0.9f)},
      {"plmat_15", Recoloured("🪷", 340.0f, 320.0f, 40.0f, 0.62f, 1.3f)},
      {"plmat_17", Recoloured("🪴", 110.0f, 100.0f, 50.0f, 1.16f)},
      {"plmat_19", Recoloured("🌳", 110.0f, 110.0f, 50.0f, 0.78f, 1.05f)},
      {"plmat_21", Recoloured("🌵", 110.0f, 130.0f, 50.0f, 0.55f, 1.1f)},
      {"plmat_25", Plain("🫐")},
      {"plmat_28", Plain("🍆")}};
  return table;
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Hue difference in degrees, -180 to 180.
float HueOffset(float from, float to) { return std::remainder(to - from, 360.0f); }

struct Hsv {
  float h, s, v;
};

Hsv ToHsv(Rgba c) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), span = hi - lo;
  float h = 0.0f;
  if (span > 1e-6f) {
    if (hi == c.r) h = 60.0f * std::fmod((c.g - c.b) / span, 6.0f);
    else if (hi == c.g) h = 60.0f * ((c.b - c.r) / span + 2.0f);
    else h = 60.0f * ((c.r - c.g) / span + 4.0f);
  }
  return {h < 0.0f ? h + 360.0f : h, hi > 0.0f ? span / hi : 0.0f, hi};
}

Rgba FromHsv(Hsv c, float alpha) {
  const float h = std::fmod(c.h < 0.0f ? c.h + 360.0f : c.h, 360.0f) / 60.0f;
  const float chroma = c.v * c.s, x = chroma * (1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f)), m = c.v - chroma;
  const int sector = static_cast<int>(h);
  const float r[6] = {chroma, x, 0, 0, x, chroma}, g[6] = {x, chroma, chroma, x, 0, 0}, b[6] = {0, 0, x, chroma, chroma, x};
  return {r[sector % 6] + m, g[sector % 6] + m, b[sector % 6] + m, alpha};
}

Image RecolourImage(const Image& src, const EmojiPainter::Recolour& how) {
  Image out = src;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      Rgba& p = out.at(x, y);
      if (p.a <= 0.0f) continue;
      Hsv c = ToHsv(Rgba(p.r / p.a, p.g / p.a, p.b / p.a, 1.0f));
      // Greys have no hue to move.
      const float weight = (1.0f - Smooth(std::abs(HueOffset(how.fromHue, c.h)) / how.width)) * Smooth(c.s / 0.15f);
      if (weight <= 0.0f) continue;
      c.h += HueOffset(how.fromHue, how.toHue) * weight;
      c.s = std::clamp(c.s * (1.0f + (how.saturation - 1.0f) * weight), 0.0f, 1.0f);
      c.v = std::clamp(c.v * (1.0f + (how.lightness - 1.0f) * weight), 0.0f, 1.0f);
      const Rgba straight = FromHsv(c, 1.0f);
      p = Rgba(straight.r * p.a, straight.g * p.a, straight.b * p.a, p.a);
    }
  return out;
}

// The emoji turned about its middle (and mirrored first), cropped to its ink again.
Image TurnImage(const Image& src, float degrees, bool mirrored) {
  const float w = static_cast<float>(src.width()), h = static_cast<float>(src.height());
  const int side = static_cast<int>(std::ceil(std::hypot(w, h)));
  const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
  Image out(side, side);
  const Vec2 centre(static_cast<float>(side) * 0.5f), middle(w * 0.5f, h * 0.5f);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Back from the output pixel to the source: unturn, then unmirror.
      const Vec2 d = Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - centre;
      Vec2 s(cs * d.x + sn * d.y, -sn * d.x + cs * d.y);
      if (mirrored) s.x = -s.x;
      s += middle;
      out.at(x, y) = src.sample(s.x, s.y);
    }
  return out.cropped(out.inkBounds());
}

}  // namespace

EmojiPainter::Look EmojiPainter::lookFor(const std::string& name, FaceSet set) {
  if (set == FaceSet::ColourBlind) {
    const auto own = ColourBlind().find(name);
    if (own != ColourBlind().end()) return own->second;
  }
  const auto it = Standard().find(name);
  return it == Standard().end() ? Look{} : it->second;
}

Image EmojiPainter::picture(const std::string& name) {
  Image img(TileArt::kFace, TileArt::kFace);
  const Look look = lookFor(name, set_);
  Image emoji = look.emoji.empty() ? Image() : fonts_.emoji(look.emoji);
  if (emoji.width() == 0) {
    TileArt::neutralMark(img);
    return img;
  }
  if (look.recolour) emoji = RecolourImage(emoji, *look.recolour);
  if (look.turn != 0.0f || look.mirrored) emoji = TurnImage(emoji, look.turn, look.mirrored);
  const float c = TileArt::kFace * 0.5f, fit = 184.0f;
  Image shadow(TileArt::kFace, TileArt::kFace);
  shadow.drawFitted(emoji.alphaMask(), c, c + 6.0f, fit);
  shadow = shadow.blurred(5.0f);
  shadow.shade([](Vec2) { return 0.0f; });
  img.draw(shadow, 0, 0, TileArt::kFace, TileArt::kFace, 0.28f);
  img.drawFitted(emoji, c, c, fit);
  return img;
}

}  // namespace bake
