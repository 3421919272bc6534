#include "scenes/about_panel.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "scenes/letter_spacing.h"
#include "scenes/menu_look.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::Vec2;
using namespace menu_look;

constexpr Vec2 kCard{940.0f, 1260.0f};

// One block of the page: its lines, their size and weight, and the room above it.
struct Block {
  std::string text;
  float fontSize;
  bool bold;
  eng::Color color;
  float gapAbove;
};

std::vector<Block> Blocks() {
  return {
      {std::string("Tripile ") + TRIPILE_VERSION, 40.0f, true, kLabel, 0.0f},
      {"© 2026–2027 The Tripile developers", 30.0f, false, kLabel, 6.0f},
      {Tr("The game, its art, sounds and levels:\nMIT licence"), 30.0f, false, kLabel, 26.0f},
      {Tr("Made with"), 34.0f, true, kLabel, 40.0f},
      {"SDL2, SDL2_image, SDL2_mixer, SDL2_ttf: zlib\n"
       "FreeType: FreeType License (FTL)\n"
       "HarfBuzz: \"Old MIT\"\n"
       "zlib: zlib    libpng: libpng\n"
       "SQLite: public domain\n"
       "GLM, libepoxy: MIT    fontconfig: HPND\n"
       "Noto Sans CJK, Noto Color Emoji: SIL OFL 1.1",
       30.0f, false, kLabel, 18.0f},
      {"Portions of this software are copyright © 2022\n"
       "The FreeType Project (www.freetype.org).\n"
       "All rights reserved.",
       28.0f, false, kQuiet, 44.0f},
      {Tr("The full texts are in the game's LICENSE file."), 28.0f, false, kQuiet, 20.0f},
  };
}

// The blocks one under another from `top`, each line as tall as 1.3 of its size.
void BuildText(Scene& scene, GameObject* card, float top) {
  float y = top;
  for (const Block& b : Blocks()) {
    int lines = 1;
    for (char c : b.text) lines += c == '\n';
    const float height = b.fontSize * 1.3f * lines;
    y -= b.gapAbove;
    eng::UiText* label = hud::MakeLabel(scene, "Text", card, {0.0f, y - height * 0.5f}, b.text, b.fontSize, b.color, b.bold);
    label->gameObject()->getComponent<eng::UiRect>()->size = {kCard.x - 80.0f, height};
    label->lineSpacing = 1.0f;
    y -= height;
  }
}

}  // namespace

GameObject* BuildAboutPanel(Scene& scene, GameObject* group) {
  GameObject* root = scene.create("About", group);
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", root, 3);
  canvas->getComponent<eng::Canvas>()->onBack = [root] { root->setActive(false); };
  GameObject* dim = hud::MakePanel(scene, "Dim", canvas, {0.0f, 0.0f}, hud::Frame(scene).size, kDim, 0.0f);
  GameObject* card = hud::MakePanel(scene, "Card", canvas, {0.0f, 0.0f}, kCard, kCream, 56.0f, "UI/dialog_panel");
  eng::UiText* title = hud::MakeLabel(scene, "Title", card, {0.0f, kCard.y * 0.5f - 110.0f}, Tr("About"), 72.0f,
                                      kBrown, true);
  SpaceLetters(*title, 4.0f);
  BuildText(scene, card, kCard.y * 0.5f - 190.0f);
  hud::MakeWideButton(scene, "PbAboutDone", card, {0.0f, -kCard.y * 0.5f + 110.0f}, {480.0f, 140.0f},
                      {0.30f, 0.66f, 0.40f, 1.0f}, Tr("Done"), [root] { root->setActive(false); });
  layout::OnLayout(canvas, [dim, card](const eng::UiFrame& f) {
    layout::Resize(dim, f.size);
    layout::Place(card, {0.0f, 0.0f}, layout::Fit(kCard + Vec2(40.0f), f.size, f.touchScale(140.0f)));
  });
  root->setActive(false);
  return root;
}
