#include "ads/house_banner_ad.h"

#include <utility>

#include "ads/ad_overlay.h"
#include "ads/house_ad_card.h"
#include "ads/house_banner_view.h"
#include "engine/core/engine.h"

HouseBannerAd::HouseBannerAd(std::shared_ptr<HouseAdBackend> backend, std::string adUnit, eng::BannerPosition position)
    : backend_(std::move(backend)), adUnit_(std::move(adUnit)), position_(position) {}

void HouseBannerAd::load(const eng::AdRequest&) {
  if (destroyed_) return;
  backend_->network.post(backend_->settings.loadDelay, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (auto error = self->backend_->LoadError(self->adUnit_)) {
      if (self->events.failedToLoad) self->events.failedToLoad(*error);
      return;
    }
    self->Loaded(self->backend_->Next(self->adUnit_));
  });
}

void HouseBannerAd::Loaded(HouseCreative creative) {
  creative_ = std::move(creative);
  ShowView();
  if (events.loaded) events.loaded();
}

// A new creative gets a new strip, which counts its own impression.
void HouseBannerAd::ShowView() {
  eng::Engine& engine = backend_->engine;
  adview::DestroyById(engine, viewId_);
  viewId_ =
      HouseBannerView::Open(engine, weak_from_this(), *creative_.promotion, position_, backend_->settings.bannerScenes)
          ->id();
}

void HouseBannerAd::destroy() {
  destroyed_ = true;
  adview::DestroyById(backend_->engine, std::exchange(viewId_, 0));
}

void HouseBannerAd::OnSeen() {
  if (events.impression) events.impression();
  if (events.paid) events.paid(HouseAdBackend::ImpressionValue());
}

// A tap opens the promotion full screen, as a real banner opens its landing page.
void HouseBannerAd::OnTapped() {
  eng::Engine& engine = backend_->engine;
  if (destroyed_ || engine.find("AdCard")) return;
  if (events.clicked) events.clicked();
  HouseAdCard::Setup setup;
  setup.promotion = creative_.promotion;
  setup.header = HouseAdBackend::CardHeader(eng::AdFormat::Banner);
  setup.closeCount = 0.0f;
  const auto closed = [weak = weak_from_this()] {
    if (auto self = weak.lock(); self && self->events.closed) self->events.closed();
  };
  setup.onClick = closed;
  setup.onClose = closed;
  HouseAdCard::Open(engine, std::move(setup));
  if (events.opened) events.opened();
}
