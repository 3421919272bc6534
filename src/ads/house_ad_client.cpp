#include "ads/house_ad_client.h"

#include "ads/house_banner_ad.h"
#include "ads/house_full_screen_ad.h"

HouseAdClient::HouseAdClient(eng::Engine& engine) : HouseAdClient(engine, HouseAdSettings()) {}

HouseAdClient::HouseAdClient(eng::Engine& engine, HouseAdSettings settings)
    : backend_(std::make_shared<HouseAdBackend>(engine, std::move(settings))) {}

void HouseAdClient::initialize(std::function<void()> done) { backend_->network.post(0.0f, std::move(done)); }

std::shared_ptr<eng::BannerAd> HouseAdClient::createBanner(const std::string& adUnit, const eng::BannerSize& size,
                                                           eng::BannerPosition position) {
  return std::make_shared<HouseBannerAd>(backend_, adUnit, position);
}

void HouseAdClient::load(eng::AdFormat format, const std::string& adUnit, const eng::AdRequest&,
                         eng::AdLoadCompletion done) {
  if (!done) return;
  // The backend owns the queue, so it is alive whenever the answer runs.
  HouseAdBackend* backend = backend_.get();
  backend->network.post(backend->settings.loadDelay, [backend, format, adUnit, done] {
    if (auto error = backend->LoadError(adUnit)) {
      done(nullptr, error);
      return;
    }
    done(std::make_shared<HouseFullScreenAd>(backend->shared_from_this(), format, backend->Next(adUnit)), std::nullopt);
  });
}
