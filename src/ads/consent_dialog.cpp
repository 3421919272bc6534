#include "ads/consent_dialog.h"

#include <memory>

#include "ads/ad_overlay.h"
#include "engine/core/engine.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::Color;
using eng::Vec2;

// The answers keep a finger's margin from the card's bottom edge.
const Vec2 kCardSize{940.0f, 1440.0f};
// In landscape the two answers stand side by side under the words.
const Vec2 kWideCardSize{1500.0f, 1040.0f};
const Color kGreen{0.30f, 0.66f, 0.40f, 1.0f};
const Color kSlate{0.42f, 0.47f, 0.53f, 1.0f};

const char* const kBody = N_(
    "Tripile shows a few ads between levels.\n"
    "They are the game's own: other tile\n"
    "styles, hard levels, saved games.\n"
    "\n"
    "Only your answer is stored, with your\n"
    "settings, on this device. Nothing\n"
    "about you leaves the device.");

}  // namespace

eng::GameObject* ConsentDialog::Open(eng::Engine& engine, std::function<void(bool)> onAnswer) {
  eng::GameObject* layer = adview::MakeLayer(engine, "ConsentDialog", adview::kConsentLayer);
  adview::MakeDimmer(engine.scene(), layer, 0.70f);
  auto* dialog = layer->addComponent<ConsentDialog>();
  dialog->onAnswer_ = std::move(onAnswer);
  dialog->Build(engine.scene());
  // The question waits for an answer: Back does nothing here, nor in the scene beneath.
  layer->getComponent<eng::Canvas>()->onBack = [] {};
  return layer;
}

void ConsentDialog::Build(eng::Scene& scene) {
  card_ = scene.create("Card", gameObject());
  auto spots = std::make_shared<layout::Spots>();
  eng::GameObject* panel =
      hud::MakePanel(scene, "Panel", card_, {0.0f, 0.0f}, kCardSize, adview::kCream, 56.0f, "UI/dialog_panel");
  spots->add(hud::MakePanel(scene, "Shield", card_, {0.0f, 0.0f}, {170.0f, 170.0f}, {0.5f, 0.4f, 0.8f, 1.0f}, 85.0f,
                            "UI/btn_privacy"),
             {0.0f, 555.0f}, {-330.0f, 375.0f});
  spots->add(hud::MakeLabel(scene, "Title", card_, {0.0f, 0.0f}, Tr("Your privacy"), 70.0f,
                            adview::kBrown, true)
                 ->gameObject(),
             {0.0f, 405.0f}, {70.0f, 375.0f});
  eng::UiText* body =
      hud::MakeLabel(scene, "Body", card_, {0.0f, 0.0f}, Tr(kBody), 40.0f, adview::kInk);
  body->gameObject()->getComponent<eng::UiRect>()->size = {860.0f, 420.0f};
  body->lineSpacing = 1.1f;
  spots->add(body->gameObject(), {0.0f, 95.0f}, {0.0f, 70.0f});
  spots->add(hud::MakeLabel(scene, "Hint", card_, {0.0f, 0.0f},
                            Tr("You can change it any time: Privacy, in the menu."),
                            32.0f, adview::kGrey)
                 ->gameObject(),
             {0.0f, -215.0f}, {0.0f, -210.0f});
  spots->add(hud::MakeWideButton(scene, "PbAllow", card_, {0.0f, 0.0f}, {620.0f, 150.0f}, kGreen,
                                 Tr("Allow"), [this] { Answer(true); }),
             {0.0f, -380.0f}, {330.0f, -350.0f});
  spots->add(hud::MakeWideButton(scene, "PbDeny", card_, {0.0f, 0.0f}, {620.0f, 140.0f}, kSlate,
                                 Tr("Don't allow"), [this] { Answer(false); }),
             {0.0f, -555.0f}, {-330.0f, -350.0f});
  eng::GameObject* card = card_;
  layout::OnLayout(gameObject(), [card, panel, spots](const eng::UiFrame& f) {
    const Vec2 size = f.landscape ? kWideCardSize : kCardSize;
    layout::Resize(panel, size);
    spots->place(f.landscape, {0.0f, 0.0f}, 1.0f);
    adview::FitToScreen(*card, size, f.touchScale(140.0f));
  });
}

void ConsentDialog::Answer(bool allowed) {
  if (answered_) return;
  answered_ = true;
  engine().scene().destroy(gameObject());
  if (onAnswer_) onAnswer_(allowed);
}
