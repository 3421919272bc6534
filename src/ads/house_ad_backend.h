#pragma once
// What the house client and the advertisements it hands out share: the
// engine, the settings, the simulated network and the turn of the promotions.
// The advertisements keep it alive, so they may outlive the client.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/house_promotion.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/callback_queue.h"

namespace eng {
class Engine;
}

struct HouseAdSettings {
  float loadDelay = 0.8f;          // seconds a load takes
  float interstitialCount = 3.0f;  // seconds before an interstitial can be closed
  float appOpenCount = 2.0f;
  float rewardedCount = 5.0f;  // the reward is earned when it runs out
  eng::Reward reward{1.0, "Hint"};
  // Where a banner has room: never over a play scene's tray.
  std::vector<std::string> bannerScenes{"Menu", "LevelChallenge"};
};

// One served advertisement: the promotion and the response text.
struct HouseCreative {
  const HousePromotion* promotion;
  std::string response;
};

class HouseAdBackend : public std::enable_shared_from_this<HouseAdBackend> {
 public:
  HouseAdBackend(eng::Engine& engine, HouseAdSettings settings) : engine(engine), settings(std::move(settings)) {}

  // Why a load for this unit fails, or nothing when it succeeds.
  std::optional<eng::ServiceError> LoadError(const std::string& adUnit) const;
  // The next promotion in turn, with its response information.
  HouseCreative Next(const std::string& adUnit);
  // House advertisements earn nothing, but report an impression's value as any other does.
  static eng::AdValue ImpressionValue() { return {0, "USD"}; }
  // The small line over a card's pictures.
  static const char* CardHeader(eng::AdFormat format);

  eng::Engine& engine;
  HouseAdSettings settings;
  eng::CallbackQueue network;
  bool failLoads = false;

 private:
  int served_ = 0;
};
