#pragma once
// A house interstitial, app-open or rewarded advertisement: a full-screen card
// promoting one of the game's features, closable once its count has run.
#include <memory>

#include "ads/house_ad_backend.h"
#include "engine/ads/full_screen_ad.h"

class HouseFullScreenAd : public eng::FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
 public:
  HouseFullScreenAd(std::shared_ptr<HouseAdBackend> backend, eng::AdFormat format, HouseCreative creative);

  bool canShow() const override { return !shown_ && !destroyed_; }
  void show(std::function<void(const eng::Reward&)> onReward) override;
  // Also takes a showing card off the screen, without a closed event.
  void destroy() override;
  std::string responseInfo() const override { return creative_.response; }

 private:
  float CloseCount() const;

  std::shared_ptr<HouseAdBackend> backend_;
  eng::AdFormat format_;
  HouseCreative creative_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::uint64_t cardId_ = 0;
};
