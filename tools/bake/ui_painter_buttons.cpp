// Round icon buttons and their labelled pill variants.
#include "shapes.h"
#include "ui_painter.h"

namespace bake {

namespace {

constexpr int kRound = 160;
constexpr int kPillW = 520, kPillH = 150;

}  // namespace

void UiPainter::buttonBody(Image& img, const Shape& shape, Rgba colour, float height) {
  const float top = 0.0f;
  Image shadow(img.width(), img.height());
  shadow.fill(shapes::Moved(shape, Vec2(0, height * 0.05f)), Hex(0x000000, 0.45f));
  img.draw(shadow.blurred(height * 0.035f), 0, 0, static_cast<float>(img.width()), static_cast<float>(img.height()));
  img.fill(shapes::Grow(shape, 1.5f), Mix(colour, Hex(0x000000), 0.45f));
  img.fill(shape, Linear(Vec2(0, top), Mix(colour, Hex(0xFFFFFF), 0.28f), Vec2(0, height), Mix(colour, Hex(0x000000), 0.22f)));
  // A pale rim and a gloss on the upper half read as a raised, lacquered button.
  img.fill(shapes::Outline(shapes::Grow(shape, -3.0f), 1.6f), Hex(0xFFFFFF, 0.35f));
  img.fill(shapes::Intersect(shapes::Grow(shape, -6.0f), shapes::RectBox(0, 0, static_cast<float>(img.width()), height * 0.45f)),
           Linear(Vec2(0, 0), Hex(0xFFFFFF, 0.32f), Vec2(0, height * 0.45f), Hex(0xFFFFFF, 0.04f)), 3.0f);
}

Image UiPainter::roundButton(const std::string& name) {
  Image img(kRound, kRound);
  const float c = kRound * 0.5f, r = kRound * 0.44f;
  const Rgba colour = colourOf(name);
  buttonBody(img, shapes::Circle(Vec2(c, c - 2.0f), r), colour, static_cast<float>(kRound));
  Image icon(kRound, kRound);
  icons_.draw(icon, name, Vec2(c, c - 2.0f), r * 1.5f, Hex(0xFFFFFF), Mix(colour, Hex(0x000000), 0.1f));
  // A soft dark under the pictogram keeps it legible on the lighter buttons.
  Image under = icon.alphaMask();
  under.shade([](Vec2) { return 0.0f; });
  img.draw(under.blurred(2.0f), 0, 2.0f, kRound, kRound, 0.35f);
  img.draw(icon, 0, 0, kRound, kRound);
  return img;
}

Image UiPainter::labelledButton(const std::string& name, texts::Language language) {
  Image img(kPillW, kPillH);
  const float h = static_cast<float>(kPillH);
  const Rgba colour = colourOf(name);
  buttonBody(img, shapes::RectBox(8, 8, kPillW - 8.0f, h - 14.0f, (h - 22.0f) * 0.5f), colour, h);
  const Vec2 iconAt(8.0f + (h - 22.0f) * 0.5f + 8.0f, (h - 6.0f) * 0.5f);
  img.fill(shapes::Circle(iconAt, (h - 22.0f) * 0.5f - 10.0f), Mix(colour, Hex(0x000000), 0.18f));
  icons_.draw(img, name, iconAt, h * 0.62f, Hex(0xFFFFFF), Mix(colour, Hex(0x000000), 0.18f));
  const float textLeft = iconAt.x + h * 0.45f, textRight = kPillW - 34.0f;
  const std::string label = texts::Text(language, labelOf(name));
  baker_.lettering().fitted(img, letteringFont(language), 64, label, Vec2((textLeft + textRight) * 0.5f, iconAt.y),
                            textRight - textLeft, Solid(Hex(0xFFFFFF)), {3.0f, Mix(colour, Hex(0x000000), 0.45f)});
  return img;
}

}  // namespace bake
