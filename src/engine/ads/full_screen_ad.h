#pragma once
// A loaded interstitial, rewarded or app-open advertisement, as a client hands it out.
#include <functional>
#include <string>

#include "engine/ads/ad_types.h"

namespace eng {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // Loaded, not yet shown and not destroyed.
  virtual bool canShow() const = 0;
  // Covers the screen; a rewarded advertisement calls onReward once the reward is earned.
  virtual void show(std::function<void(const Reward&)> onReward = {}) = 0;
  // Frees it; a destroyed advertisement never shows.
  virtual void destroy() = 0;
  // The text form of the response information.
  virtual std::string responseInfo() const = 0;

  FullScreenEvents events;
};

}  // namespace eng
