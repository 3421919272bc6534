#pragma once
// The advertising client of a run without advertisements (headless, --ads none):
// every load fails on the next frame with an error text, nothing ever shows.
#include <memory>

#include "engine/ads/ad_client.h"
#include "engine/ads/callback_queue.h"

namespace eng {

class NullAdClient : public IAdClient {
 public:
  NullAdClient();
  void initialize(std::function<void()> done) override;
  void setPauseAppWhileFullScreen(bool on) override {}
  std::shared_ptr<BannerAd> createBanner(const std::string& adUnit, const BannerSize& size,
                                         BannerPosition position) override;
  void load(AdFormat format, const std::string& adUnit, const AdRequest& request, AdLoadCompletion done) override;
  void update(float deltaTime) override { queue_->update(deltaTime); }

  // The error every load reports.
  static ServiceError NoAds();

 private:
  // Shared with the banners, which may outlive the client.
  std::shared_ptr<CallbackQueue> queue_;
};

}  // namespace eng
