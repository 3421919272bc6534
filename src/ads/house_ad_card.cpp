#include "ads/house_ad_card.h"

#include <cmath>
#include <memory>

#include "ads/ad_overlay.h"
#include "engine/core/engine.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"
#include "widgets/ui_layout.h"

namespace {

using eng::Color;
using eng::Vec2;

const Vec2 kCardSize{940.0f, 1320.0f};
// In landscape the pictures stand on the left and the words on the right.
const Vec2 kWideCardSize{1560.0f, 860.0f};
constexpr float kCloseDiameter = 130.0f;
const Color kJade{0.10f, 0.38f, 0.36f, 1.0f};
const Color kSlate{0.22f, 0.27f, 0.33f, 1.0f};

}  // namespace

eng::GameObject* HouseAdCard::Open(eng::Engine& engine, Setup setup) {
  eng::GameObject* layer = adview::MakeLayer(engine, "AdCard", adview::kCardLayer);
  adview::MakeDimmer(engine.scene(), layer, 0.74f);
  auto* card = layer->addComponent<HouseAdCard>();
  card->setup_ = std::move(setup);
  card->remaining_ = card->setup_.closeCount;
  card->BuildCard(engine.scene(), layer);
  // Back closes the card once its count is over, as the close button does.
  layer->getComponent<eng::Canvas>()->onBack = [card] { card->Close(); };
  return layer;
}

void HouseAdCard::BuildCard(eng::Scene& scene, eng::GameObject* layer) {
  const HousePromotion& promotion = *setup_.promotion;
  card_ = scene.create("Card", layer);
  auto spots = std::make_shared<layout::Spots>();
  eng::GameObject* panel = hud::MakePanel(scene, "Panel", card_, {0.0f, 0.0f}, kCardSize, adview::kCream, 56.0f,
                                          "UI/dialog_panel");

  eng::GameObject* badge =
      hud::MakePanel(scene, "AdBadge", card_, {0.0f, 0.0f}, {120.0f, 54.0f}, adview::kGold, 27.0f);
  hud::MakeLabel(scene, "Text", badge, {0.0f, 0.0f}, Tr("Ad"), 30.0f, adview::kBrown, true);
  spots->add(badge, {-360.0f, 585.0f}, {-670.0f, 355.0f});
  spots->add(hud::MakeLabel(scene, "Header", card_, {0.0f, 0.0f}, setup_.header, 36.0f, {0.62f, 0.42f, 0.12f, 1.0f}, true)
                 ->gameObject(),
             {0.0f, 515.0f}, {-370.0f, 290.0f});

  // The pictures stand on a jade stage, like tiles on the board.
  spots->add(hud::MakePanel(scene, "Stage", card_, {0.0f, 0.0f}, {820.0f, 380.0f}, kJade, 44.0f), {0.0f, 260.0f},
             {-370.0f, 20.0f});
  const int count = static_cast<int>(promotion.pictures.size());
  for (int i = 0; i < count; ++i) {
    const float x = (i - (count - 1) * 0.5f) * 260.0f;
    eng::GameObject* picture = hud::MakePanel(scene, "Picture", card_, {0.0f, 0.0f}, {230.0f, 230.0f},
                                              {0.95f, 0.92f, 0.82f, 1.0f}, 30.0f, promotion.pictures[i]);
    picture->getComponent<eng::UiImage>()->preserveAspect = true;
    spots->add(picture, {x, 260.0f}, {x - 370.0f, 20.0f});
  }

  spots->add(hud::MakeLabel(scene, "Title", card_, {0.0f, 0.0f}, Tr(promotion.title), 62.0f,
                            adview::kBrown, true)
                 ->gameObject(),
             {0.0f, 10.0f}, {390.0f, 250.0f});
  eng::UiText* body =
      hud::MakeLabel(scene, "Body", card_, {0.0f, 0.0f}, Tr(promotion.body), 38.0f, adview::kInk);
  body->gameObject()->getComponent<eng::UiRect>()->size = {700.0f, 220.0f};
  body->lineSpacing = 1.1f;
  spots->add(body->gameObject(), {0.0f, -165.0f}, {390.0f, 70.0f});

  spots->add(hud::MakeWideButton(scene, "PbAction", card_, {0.0f, 0.0f}, {600.0f, 140.0f}, promotion.accent,
                                 Tr("Try it"), [this] { Click(); }),
             {0.0f, -430.0f}, {390.0f, -170.0f});
  spots->add(hud::MakeLabel(scene, "Footer", card_, {0.0f, 0.0f}, Tr("An offer from Tripile itself"),
                            28.0f, adview::kGrey)
                 ->gameObject(),
             {0.0f, -572.0f}, {390.0f, -320.0f});

  // The count, then in its place the close button.
  countBadge_ = hud::MakePanel(scene, "Count", card_, {0.0f, 0.0f}, Vec2(kCloseDiameter),
                               {kSlate.r, kSlate.g, kSlate.b, 0.85f}, kCloseDiameter * 0.5f);
  countText_ = hud::MakeLabel(scene, "Text", countBadge_, {0.0f, 0.0f}, "", 44.0f, {1.0f, 1.0f, 1.0f, 1.0f}, true);
  hud::RoundButtonStyle style;
  style.diameter = kCloseDiameter;
  style.color = kSlate;
  style.icon = "×";
  closeButton_ = hud::MakeRoundButton(scene, "PbClose", card_, {0.0f, 0.0f}, style, [this] { Close(); });
  // Once it shows, the keyboard's and pads' focus goes to it: a press of A leaves the card, never follows the ad.
  closeButton_->getComponent<eng::UiButton>()->focusPriority = 1;
  for (eng::GameObject* corner : {countBadge_, closeButton_}) spots->add(corner, {355.0f, 570.0f}, {665.0f, 335.0f});
  countDone_ = remaining_ <= 0.0f;
  countBadge_->setActive(!countDone_);
  closeButton_->setActive(countDone_);
  countText_->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
  eng::GameObject* card = card_;
  layout::OnLayout(layer, [card, panel, spots](const eng::UiFrame& f) {
    const Vec2 size = f.landscape ? kWideCardSize : kCardSize;
    layout::Resize(panel, size);
    spots->place(f.landscape, {0.0f, 0.0f}, 1.0f);
    adview::FitToScreen(*card, size, f.touchScale(kCloseDiameter));
  });
}

// Every frame: the impression on the first, then the count; the card follows the window's shape.
void HouseAdCard::Update() {
  if (dismissed_) return;
  if (!impressed_) {
    impressed_ = true;
    if (setup_.onImpression) setup_.onImpression();
  }
  if (!countDone_) {
    remaining_ -= engine().time().unscaledDeltaTime;
    countText_->text = std::to_string(std::max(1, static_cast<int>(std::ceil(remaining_))));
    if (remaining_ <= 0.0f) {
      countDone_ = true;
      countBadge_->setActive(false);
      closeButton_->setActive(true);
      if (setup_.onCountDone) setup_.onCountDone();
    }
  }
}

void HouseAdCard::Close() {
  if (countDone_) Dismiss(setup_.onClose);
}

void HouseAdCard::Click() { Dismiss(setup_.onClick); }

void HouseAdCard::Dismiss(const std::function<void()>& event) {
  if (dismissed_) return;
  dismissed_ = true;
  engine().scene().destroy(gameObject());
  if (event) event();
}
