#pragma once
// The full-screen card of a house advertisement: a dimmed screen, the
// promotion's pictures and texts, a call to action, and a close button that
// appears once the count has run out.
#include <functional>
#include <memory>
#include <string>

#include "ads/house_promotion.h"
#include "engine/core/object.h"

namespace eng {
class Engine;
class UiText;
}  // namespace eng

class HouseAdCard : public eng::Behaviour {
 public:
  struct Setup {
    const HousePromotion* promotion = nullptr;
    std::string header;                  // above the pictures: "ALSO IN TRIPILE"
    float closeCount = 3.0f;             // seconds before the close button shows; 0: at once
    std::function<void()> onImpression;  // first frame on the screen
    std::function<void()> onCountDone;   // the count ran out
    std::function<void()> onClick;       // the call to action
    std::function<void()> onClose;       // closed by the player
  };

  // Builds the card on its own layer of the current scene; its root object.
  static eng::GameObject* Open(eng::Engine& engine, Setup setup);

  // Every frame: the impression, the count, and the fit to the window.
  void Update() override;
  // The close button: only once the count has run out.
  void Close();
  // The call to action: the click, then the card goes.
  void Click();

  float remaining() const { return remaining_; }

 private:
  void Dismiss(const std::function<void()>& event);
  void BuildCard(eng::Scene& scene, eng::GameObject* layer);

  Setup setup_;
  float remaining_ = 0.0f;
  bool impressed_ = false;
  bool countDone_ = false;
  bool dismissed_ = false;
  eng::GameObject* card_ = nullptr;
  eng::GameObject* closeButton_ = nullptr;
  eng::GameObject* countBadge_ = nullptr;
  eng::UiText* countText_ = nullptr;
};
