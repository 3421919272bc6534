#pragma once
// The game's own advertising client: no network, no account. Banners,
// interstitials, app-open and rewarded advertisements promote the game's own
// features; loads take a short simulated time, can be told to fail, and the
// events arrive as a real client's would.
#include <memory>

#include "ads/house_ad_backend.h"
#include "engine/ads/ad_client.h"

class HouseAdClient : public eng::IAdClient {
 public:
  explicit HouseAdClient(eng::Engine& engine);
  HouseAdClient(eng::Engine& engine, HouseAdSettings settings);

  void initialize(std::function<void()> done) override;
  // Only iOS pauses the application under a full-screen advertisement; kept for the record.
  void setPauseAppWhileFullScreen(bool on) override { pauseAppWhileFullScreen_ = on; }
  std::shared_ptr<eng::BannerAd> createBanner(const std::string& adUnit, const eng::BannerSize& size,
                                              eng::BannerPosition position) override;
  void load(eng::AdFormat format, const std::string& adUnit, const eng::AdRequest& request,
            eng::AdLoadCompletion done) override;
  void update(float deltaTime) override { backend_->network.update(deltaTime); }

  // From now on every load fails with "No ad to show." (or succeeds again).
  void setFailLoads(bool on) { backend_->failLoads = on; }
  const HouseAdSettings& settings() const { return backend_->settings; }

 private:
  std::shared_ptr<HouseAdBackend> backend_;
  bool pauseAppWhileFullScreen_ = false;
};
