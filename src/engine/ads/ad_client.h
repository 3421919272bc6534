#pragma once
// The advertising service: banners, interstitials, rewarded and app-open
// advertisements. Completions and events arrive on the main thread between
// frames; the engine ticks the client once a frame and reports the
// application's state changes to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_types.h"
#include "engine/ads/banner_ad.h"
#include "engine/ads/full_screen_ad.h"

namespace eng {

// One load's answer: an advertisement, or an error (a faulty client may give neither).
using AdLoadCompletion = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<ServiceError>)>;

class IAdClient {
 public:
  virtual ~IAdClient() = default;
  // Starts the service; `done` (may be empty) runs once it is ready.
  virtual void initialize(std::function<void()> done) = 0;
  // The iOS option that pauses the application while a full-screen advertisement covers it.
  virtual void setPauseAppWhileFullScreen(bool on) = 0;
  virtual std::shared_ptr<BannerAd> createBanner(const std::string& adUnit, const BannerSize& size,
                                                 BannerPosition position) = 0;
  // Loads an interstitial, rewarded or app-open advertisement (not a banner).
  virtual void load(AdFormat format, const std::string& adUnit, const AdRequest& request, AdLoadCompletion done) = 0;
  // Once a frame, with the unscaled frame time: simulated delays, views.
  virtual void update(float deltaTime) {}

  // Registers a handler of application-state changes; each registration is called.
  void addAppStateHandler(std::function<void(AppState)> handler);
  int appStateHandlerCount() const { return static_cast<int>(appStateHandlers_.size()); }
  // Called by the engine when the window goes to the background or comes back.
  void reportAppState(AppState state);

 private:
  std::vector<std::function<void(AppState)>> appStateHandlers_;
};

}  // namespace eng
