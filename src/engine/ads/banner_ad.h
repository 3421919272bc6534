#pragma once
// A banner view as a client hands it out: created for an ad unit, then loaded.
#include <string>

#include "engine/ads/ad_types.h"

namespace eng {

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Asks for a creative; the answer comes through events.loaded or events.failedToLoad.
  virtual void load(const AdRequest& request) = 0;
  // Takes it off the screen for good.
  virtual void destroy() = 0;
  // The text form of the response information of the last load.
  virtual std::string responseInfo() const = 0;

  BannerEvents events;
};

}  // namespace eng
