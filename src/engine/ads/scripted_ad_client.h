#pragma once
// The advertising client of tests: it keeps every banner and load request, and
// the test decides when each completion and event arrives and what it carries.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ad_client.h"

namespace eng {

// A full-screen advertisement whose showing the test watches and whose events it fires.
class ScriptedFullScreenAd : public FullScreenAd {
 public:
  ScriptedFullScreenAd(AdFormat format, std::string response) : format(format), response(std::move(response)) {}
  bool canShow() const override { return showable && !destroyed; }
  void show(std::function<void(const Reward&)> onReward) override;
  void destroy() override { destroyed = true; }
  std::string responseInfo() const override { return response; }

  AdFormat format;
  std::string response;
  bool showable = true;  // what canShow() answers while not destroyed
  int shows = 0;
  bool destroyed = false;
  std::function<void(const Reward&)> rewardCallback;  // from the last show
};

class ScriptedBannerAd : public BannerAd {
 public:
  ScriptedBannerAd(std::string adUnit, BannerSize size, BannerPosition position)
      : adUnit(std::move(adUnit)), size(size), position(position) {}
  void load(const AdRequest&) override { ++loads; }
  void destroy() override { destroyed = true; }
  std::string responseInfo() const override { return response; }

  std::string adUnit;
  BannerSize size;
  BannerPosition position;
  std::string response = "scripted banner";
  int loads = 0;
  bool destroyed = false;
};

class ScriptedAdClient : public IAdClient {
 public:
  // One load request and whether the test has answered it.
  struct LoadCall {
    AdFormat format;
    std::string adUnit;
    AdLoadCompletion done;
    bool answered = false;
  };

  void initialize(std::function<void()> done) override;
  void setPauseAppWhileFullScreen(bool on) override { pauseAppWhileFullScreen = on; }
  std::shared_ptr<BannerAd> createBanner(const std::string& adUnit, const BannerSize& size,
                                         BannerPosition position) override;
  void load(AdFormat format, const std::string& adUnit, const AdRequest& request, AdLoadCompletion done) override;

  // --- the test's side ---
  // The oldest unanswered load of this format, or null.
  LoadCall* pending(AdFormat format);
  int pendingCount(AdFormat format) const;
  int loadCount(AdFormat format) const;
  // Answers the oldest unanswered load of `format` with a new advertisement (null when none waits).
  std::shared_ptr<ScriptedFullScreenAd> completeLoad(AdFormat format, const std::string& response = "scripted");
  // Answers it with an error, or with neither an advertisement nor an error; false when none waits.
  bool failLoad(AdFormat format, const ServiceError& error);
  bool completeLoadWithNothing(AdFormat format);
  // The newest banner, or null.
  std::shared_ptr<ScriptedBannerAd> lastBanner() const;

  int initializeCalls = 0;
  bool pauseAppWhileFullScreen = false;
  std::vector<std::shared_ptr<ScriptedBannerAd>> banners;
  std::vector<LoadCall> loads;

 private:
  bool answer(AdFormat format, std::shared_ptr<FullScreenAd> ad, std::optional<ServiceError> error);
};

}  // namespace eng
