#include "engine/ads/null_ad_client.h"

namespace eng {

namespace {

// A banner that never gets a creative.
class NullBanner : public BannerAd {
 public:
  explicit NullBanner(std::weak_ptr<CallbackQueue> queue) : queue_(std::move(queue)) {}
  void load(const AdRequest&) override {
    auto queue = queue_.lock();
    if (!queue || destroyed_) return;
    queue->post(0.0f, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired() && !destroyed_ && events.failedToLoad) events.failedToLoad(NullAdClient::NoAds());
    });
  }
  void destroy() override { destroyed_ = true; }
  std::string responseInfo() const override { return "no response"; }

 private:
  std::weak_ptr<CallbackQueue> queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool destroyed_ = false;
};

}  // namespace

NullAdClient::NullAdClient() : queue_(std::make_shared<CallbackQueue>()) {}

ServiceError NullAdClient::NoAds() { return {0, "Advertising is switched off in this run."}; }

void NullAdClient::initialize(std::function<void()> done) { queue_->post(0.0f, std::move(done)); }

std::shared_ptr<BannerAd> NullAdClient::createBanner(const std::string&, const BannerSize&, BannerPosition) {
  return std::make_shared<NullBanner>(queue_);
}

void NullAdClient::load(AdFormat, const std::string&, const AdRequest&, AdLoadCompletion done) {
  if (!done) return;
  queue_->post(0.0f, [done = std::move(done)] { done(nullptr, NoAds()); });
}

}  // namespace eng
