#include "scenes/guide_panel.h"

#include "engine/core/engine.h"
#include "levels/play_layout.h"
#include "menus/device_text.h"
#include "play/first_play_guide.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"

namespace {

using eng::Color;
using eng::GameObject;

const Color kGold{1.0f, 0.84f, 0.45f, 1.0f};
const Color kPale{0.92f, 0.97f, 0.97f, 1.0f};

// A mark that shows, never one that takes a tap: the tile under it must still be taken.
GameObject* Mark(GameObject* object) {
  object->getComponent<eng::UiImage>()->raycastTarget = false;
  return object;
}

void BuildCard(eng::Scene& scene, GameObject* canvas, FirstPlayGuide* guide) {
  GameObject* card = guide->Card = scene.create("Card", canvas);
  Mark(hud::MakePanel(scene, "Back", card, {0.0f, 0.0f}, FirstPlayGuide::kCardSize, {0.04f, 0.10f, 0.16f, 0.93f},
                      40.0f));
  Mark(hud::MakePanel(scene, "Rim", card, {0.0f, 148.0f}, {900.0f, 4.0f}, kGold, 2.0f));
  guide->StepText = hud::MakeLabel(scene, "TextStep", card, {-410.0f, 122.0f}, "", 28.0f, kGold, true);
  guide->Text = hud::MakeLabel(scene, "TextGuide", card, {0.0f, 62.0f}, "", 36.0f, kPale, true);
  guide->Text->gameObject()->addComponent<DeviceText>();
  guide->Text->gameObject()->getComponent<eng::UiRect>()->size = {900.0f, 120.0f};
  guide->Text->lineSpacing = 1.05f;
  hud::MakeWideButton(scene, "PbGuideSkip", card, {-220.0f, -78.0f}, {240.0f, 136.0f}, {0.36f, 0.42f, 0.50f, 1.0f},
                      Tr("Skip"), [guide] { guide->OnButtonSkip(); });
  GameObject* next = hud::MakeWideButton(scene, "PbGuideNext", card, {220.0f, -78.0f}, {280.0f, 136.0f},
                                         {0.30f, 0.66f, 0.40f, 1.0f}, "", [guide] { guide->OnButtonNext(); });
  guide->NextText = next->findChild("Text")->getComponent<eng::UiText>();
}

}  // namespace

void BuildGuidePanel(eng::Scene& scene, eng::GameObject* uiPanel) {
  // The controller stands apart from its layer, so it runs while the layer is hidden.
  auto* guide = scene.create("FirstPlayGuide")->addComponent<FirstPlayGuide>();
  GameObject* panel = guide->Panel = scene.create("GuidePanel", uiPanel);
  GameObject* canvas = hud::MakeCanvas(scene, "Canvas", panel, 3);
  guide->Highlight = Mark(hud::MakePanel(
      scene, "Highlight", canvas, {0.0f, 0.0f},
      {play_layout::kTrayRailWidth + 40.0f, play_layout::kTrayRailHeight + 40.0f}, {1.0f, 0.84f, 0.45f, 0.30f}, 50.0f));
  GameObject* ring = guide->Ring =
      Mark(hud::MakePanel(scene, "Ring", canvas, {0.0f, 0.0f}, {150.0f, 150.0f}, kGold, 75.0f, "Particles/Textures/ring"));
  if (!ring->getComponent<eng::UiImage>()->sprite) ring->getComponent<eng::UiImage>()->color.a = 0.45f;
  guide->Hand = hud::MakeLabel(scene, "Hand", canvas, {0.0f, 0.0f}, "👆", 90.0f, {1.0f, 1.0f, 1.0f, 1.0f})->gameObject();
  BuildCard(scene, canvas, guide);
  panel->setActive(false);
}
