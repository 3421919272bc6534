#pragma once
// A house banner: a strip at the bottom of the screen promoting one of the
// game's features. It shows only in the scenes that leave room for it, never
// over a button; a tap opens the promotion's card.
#include <memory>

#include "ads/house_ad_backend.h"
#include "engine/ads/banner_ad.h"

class HouseBannerAd : public eng::BannerAd, public std::enable_shared_from_this<HouseBannerAd> {
 public:
  HouseBannerAd(std::shared_ptr<HouseAdBackend> backend, std::string adUnit, eng::BannerPosition position);

  void load(const eng::AdRequest& request) override;
  void destroy() override;
  std::string responseInfo() const override { return creative_.response; }

  // From the view: the strip was seen for the first time since the load, or tapped.
  void OnSeen();
  void OnTapped();

 private:
  void Loaded(HouseCreative creative);
  void ShowView();

  std::shared_ptr<HouseAdBackend> backend_;
  std::string adUnit_;
  eng::BannerPosition position_;
  HouseCreative creative_{nullptr, ""};
  bool destroyed_ = false;
  std::uint64_t viewId_ = 0;
};
