#include "ads/house_banner_view.h"

#include <algorithm>

#include "ads/ad_overlay.h"
#include "ads/house_banner_ad.h"
#include "engine/core/engine.h"
#include "state/game_texts.h"
#include "widgets/hud_widgets.h"

namespace {

using eng::Color;

constexpr float kGap = 8.0f;  // reference units kept between the strip and the nearest button
const Color kNavy{0.04f, 0.09f, 0.14f, 0.96f};
const Color kPale{0.92f, 0.96f, 0.96f, 1.0f};

eng::UiText* LeftLabel(eng::Scene& scene, const char* name, eng::GameObject* parent, float y, const char* text,
                       float size, Color color, bool bold) {
  // The rectangle's left edge is where the text starts.
  eng::UiText* label =
      hud::MakeLabel(scene, name, parent, {-20.0f, y}, text, size, color, bold, eng::UiText::Align::Left);
  label->gameObject()->getComponent<eng::UiRect>()->size = {640.0f, size * 1.4f};
  return label;
}

// The scene's own UI, not the layers that float above it.
bool InSceneUi(const eng::GameObject& object) {
  const eng::GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return !root->survivesLoads();
}

}  // namespace

eng::GameObject* HouseBannerView::Open(eng::Engine& engine, std::weak_ptr<HouseBannerAd> banner,
                                       const HousePromotion& promotion, eng::BannerPosition position,
                                       std::vector<std::string> scenes) {
  eng::GameObject* layer = adview::MakeLayer(engine, "AdBanner", adview::kBannerLayer);
  auto* view = layer->addComponent<HouseBannerView>();
  view->banner_ = std::move(banner);
  view->position_ = position;
  view->scenes_ = std::move(scenes);
  view->Build(engine.scene(), promotion);
  return layer;
}

void HouseBannerView::Build(eng::Scene& scene, const HousePromotion& promotion) {
  promotion_ = &promotion;
  language_ = GameLanguage();
  strip_ = hud::MakePanel(scene, "Strip", gameObject(), {0.0f, 0.0f}, {1080.0f, kHeight}, kNavy, 0.0f);
  strip_->addComponent<eng::UiButton>()->onClick = [weak = banner_] {
    if (auto banner = weak.lock()) banner->OnTapped();
  };
  const float edge = position_ == eng::BannerPosition::Bottom ? kHeight * 0.5f - 2.0f : -kHeight * 0.5f + 2.0f;
  hud::MakePanel(scene, "Rim", strip_, {0.0f, edge}, {1080.0f, 4.0f}, adview::kGold, 0.0f);
  eng::GameObject* badge =
      hud::MakePanel(scene, "AdBadge", strip_, {-498.0f, 0.0f}, {56.0f, 34.0f}, adview::kGold, 17.0f);
  hud::MakeLabel(scene, "Text", badge, {0.0f, 0.0f}, Tr("Ad"), 20.0f, adview::kBrown, true);
  eng::GameObject* icon = hud::MakePanel(scene, "Icon", strip_, {-410.0f, 0.0f}, {84.0f, 84.0f},
                                         {0.95f, 0.92f, 0.82f, 1.0f}, 18.0f, promotion.KeyPicture());
  icon->getComponent<eng::UiImage>()->preserveAspect = true;
  LeftLabel(scene, "Headline", strip_, 16.0f, Tr(promotion.banner), 34.0f, kPale, true);
  LeftLabel(scene, "Subline", strip_, -24.0f, Tr("Tripile · tap to see more"), 24.0f,
            adview::kGold, false);
  hud::MakeWideButton(scene, "PbOpen", strip_, {430.0f, 0.0f}, {170.0f, 66.0f}, promotion.accent,
                      Tr("Open"), [weak = banner_] {
                        if (auto banner = weak.lock()) banner->OnTapped();
                      });
  strip_->setActive(false);
}

float HouseBannerView::FreeBandBelowButtons() const {
  const eng::Vec2 screen = engine().screenSize();
  float band = screen.y;
  for (eng::UiButton* button : engine().scene().findAll<eng::UiButton>()) {
    eng::GameObject* object = button->gameObject();
    if (!object->activeInHierarchy() || !InSceneUi(*object)) continue;
    // The button and what belongs to it, its caption underneath included.
    object->visit([&](eng::GameObject& part) {
      const auto* rect = part.activeInHierarchy() ? part.getComponent<eng::UiRect>() : nullptr;
      if (!rect) return;
      const eng::Vec4 r = rect->screenRect();
      const float free = position_ == eng::BannerPosition::Bottom ? r.y : screen.y - (r.y + r.w);
      band = std::min(band, free);
    });
  }
  return band;
}

bool HouseBannerView::HasRoom() const {
  if (std::find(scenes_.begin(), scenes_.end(), engine().sceneName()) == scenes_.end()) return false;
  return FreeBandBelowButtons() >= (kHeight + kGap) * hud::Frame(engine().scene()).unit;
}

// At the screen's edge, across the whole window; what it says stays in the middle.
void HouseBannerView::Place() {
  const eng::UiFrame frame = hud::Frame(engine().scene());
  const float half = frame.size.y * 0.5f - kHeight * 0.5f;
  const eng::Vec3 at{0.0f, position_ == eng::BannerPosition::Bottom ? -half : half, 0.0f};
  if (strip_->localPosition() != at) strip_->setLocalPosition(at);
  strip_->getComponent<eng::UiRect>()->size.x = frame.size.x;
  if (eng::GameObject* rim = strip_->findChild("Rim")) rim->getComponent<eng::UiRect>()->size.x = frame.size.x;
}

// Every frame: the strip takes its place at the edge, or hides where the scene needs the room.
void HouseBannerView::Update() {
  const auto banner = banner_.lock();
  if (!banner) {
    engine().scene().destroy(gameObject());
    return;
  }
  if (language_ != GameLanguage()) {
    engine().scene().destroy(strip_);
    Build(engine().scene(), *promotion_);
  }
  showing_ = HasRoom();
  if (showing_) Place();
  if (strip_->activeSelf() != showing_) strip_->setActive(showing_);
  if (showing_ && !seen_) {
    seen_ = true;
    banner->OnSeen();
  }
}
