#include "ads/house_full_screen_ad.h"

#include <utility>

#include "ads/ad_overlay.h"
#include "ads/house_ad_card.h"
#include "engine/core/engine.h"

HouseFullScreenAd::HouseFullScreenAd(std::shared_ptr<HouseAdBackend> backend, eng::AdFormat format,
                                     HouseCreative creative)
    : backend_(std::move(backend)), format_(format), creative_(std::move(creative)) {}

float HouseFullScreenAd::CloseCount() const {
  const HouseAdSettings& s = backend_->settings;
  switch (format_) {
    case eng::AdFormat::AppOpen:
      return s.appOpenCount;
    case eng::AdFormat::Rewarded:
      return s.rewardedCount;
    default:
      return s.interstitialCount;
  }
}

void HouseFullScreenAd::show(std::function<void(const eng::Reward&)> onReward) {
  eng::Engine& engine = backend_->engine;
  const char* refusal = destroyed_                         ? "The ad was destroyed."
                        : shown_                           ? "The ad has already been shown."
                        : engine.find("AdCard") != nullptr ? "Another full screen ad is showing."
                                                           : nullptr;
  if (refusal) {
    if (events.failedToOpen) events.failedToOpen({4, refusal});
    return;
  }
  shown_ = true;
  // The card keeps the advertisement alive while it shows, as a platform's would.
  auto self = shared_from_this();
  HouseAdCard::Setup setup;
  setup.promotion = creative_.promotion;
  setup.header = HouseAdBackend::CardHeader(format_);
  setup.closeCount = CloseCount();
  setup.onImpression = [self] {
    if (self->events.impression) self->events.impression();
    if (self->events.paid) self->events.paid(HouseAdBackend::ImpressionValue());
  };
  if (format_ == eng::AdFormat::Rewarded && onReward)
    setup.onCountDone = [reward = backend_->settings.reward, onReward] { onReward(reward); };
  setup.onClick = [self] {
    self->cardId_ = 0;
    if (self->events.clicked) self->events.clicked();
    if (self->events.closed) self->events.closed();
  };
  setup.onClose = [self] {
    self->cardId_ = 0;
    if (self->events.closed) self->events.closed();
  };
  cardId_ = HouseAdCard::Open(engine, std::move(setup))->id();
  if (events.opened) events.opened();
}

void HouseFullScreenAd::destroy() {
  destroyed_ = true;
  adview::DestroyById(backend_->engine, std::exchange(cardId_, 0));
}
