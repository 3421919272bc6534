#pragma once
// The strip of a house banner, on its own layer above the scene. Every frame it
// decides whether the scene leaves room for it: only in the scenes that allow
// banners, and only as high as the free band under the lowest button. It lives
// across scene loads, so it speaks the language of the moment: a change of
// language letters it anew.
#include <memory>
#include <string>
#include <vector>

#include "ads/house_promotion.h"
#include "engine/ads/ad_types.h"
#include "engine/core/object.h"
#include "texts/catalogue.h"

namespace eng {
class Engine;
}
class HouseBannerAd;

class HouseBannerView : public eng::Behaviour {
 public:
  // Height of the strip in reference units where the screen leaves room for it.
  static constexpr float kHeight = 104.0f;

  // Builds the strip's layer in the current scene, hidden until the next frame; its root.
  static eng::GameObject* Open(eng::Engine& engine, std::weak_ptr<HouseBannerAd> banner,
                               const HousePromotion& promotion, eng::BannerPosition position,
                               std::vector<std::string> scenes);

  // Every frame: in the game's language, shown where there is room, placed at the screen's edge, the impression once.
  void Update() override;
  // The strip is on the screen this frame.
  bool showing() const { return showing_; }

 private:
  void Build(eng::Scene& scene, const HousePromotion& promotion);
  // Pixels between the strip's screen edge and the nearest button of the scene.
  float FreeBandBelowButtons() const;
  // The scene allows banners and the strip fits under its lowest button.
  bool HasRoom() const;
  void Place();

  std::weak_ptr<HouseBannerAd> banner_;
  eng::BannerPosition position_ = eng::BannerPosition::Bottom;
  std::vector<std::string> scenes_;
  const HousePromotion* promotion_ = nullptr;
  texts::Language language_ = texts::Language::English;  // the strip's words are in it
  eng::GameObject* strip_ = nullptr;
  bool showing_ = false;
  bool seen_ = false;
};
