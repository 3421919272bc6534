#pragma once
// The start-scene controller: language check, start timer, the privacy-consent
// flow and the advertisement scheduler. Other scenes talk to it only through
// its flags (StartState), which it takes up one per frame. It survives every scene load, so
// its per-frame work runs in every scene.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/ads/ad_client.h"
#include "engine/ads/consent_service.h"
#include "engine/core/object.h"
#include "state/start_state.h"

class StartScript : public eng::Behaviour, public StartState {
 public:
  // Advertisement unit identifiers, fixed in the build.
  static const std::string AD_BANNER_ID;
  static const std::string AD_INTER_ID;
  static const std::string AD_OPEN_ID;
  static const std::string AD_REWARD_ID;

  // The states of an advertisement.
  static constexpr int ST_NONE = 0;
  static constexpr int ST_LOADED = 1;
  static constexpr int ST_OPENED = 2;
  static constexpr int ST_CLOSED = 3;
  static constexpr int ST_FAIL = 4;

  // The current advertisement of each kind; null when there is none (or it was destroyed).
  std::shared_ptr<eng::BannerAd> bannerView;
  std::shared_ptr<eng::FullScreenAd> interstitialAd;
  std::shared_ptr<eng::FullScreenAd> rewardedAd;
  std::shared_ptr<eng::FullScreenAd> appOpenAd;
  // The app-open advertisement covers the screen, from its show until it closes: a new
  // one is neither asked for nor put in its place meanwhile.
  bool AppOpenAdOnScreen = false;
  // Consent gate: no advertising work at all while it runs.
  float AdRequectDelayTime = 30.0f;
  // Runs out into an app-open request.
  float ReqOpenAdTime = -1.0f;
  int StepCount = 0;
  float StepTime = 0.0f;
  // From the consent request until its answer; a second flow waits for the first.
  bool ConsentFlowRunning = false;

  // On creation: keep this object across loads and read the system language.
  void Awake() override;
  // First frame: the consent flow starts.
  void Start() override;
  // Every frame: the start timer, then the consent gate, the app-open timer and one flag.
  void Update() override;

  // Loads the menu.
  void Start1();

  void RequestBannerAd();
  void DestroyBannerAd();
  void RequestAndLoadInterstitialAd();
  void ShowInterstitialAd();
  void DestroyInterstitialAd();
  void RequestAndLoadRewardedAd();
  void ShowRewardedAd();
  void RequestAndLoadAppOpenAd();
  void ShowAppOpenAd();
  // The advertising service's report that the application went to the background or came back.
  void OnAppStateChanged(eng::AppState state);

 private:
  struct LoadTexts {
    const char* kind;        // "Interstitial ad"
    const char* requesting;  // logged before the load, or null
    const char* unexpected;  // the line for a completion with neither ad nor error
  };

  void CheckLanguage();
  void RunStartTimer();
  void TakeUpFlag();
  void RunStep();

  void InitConsent();
  void OnConsentInfoUpdated(const std::optional<eng::ServiceError>& error);
  void OnConsentFormDismissed(const std::optional<eng::ServiceError>& error);
  void ResumeAdsAfterLateConsent();
  bool StartSceneShowing() const;
  void AdsInit();

  eng::AdRequest CreateAdRequest() const { return {}; }
  void ListenToAdEvents();
  void RegisterEventHandlers(const std::shared_ptr<eng::FullScreenAd>& ad);
  void RegisterEventHandlersReward(const std::shared_ptr<eng::FullScreenAd>& ad);
  void RegisterEventHandlersOpen(const std::shared_ptr<eng::FullScreenAd>& ad);
  template <class Events>
  void LogSharedEvents(Events& events, const std::string& kind);
  void LoadFullScreenAd(eng::AdFormat format, const std::string& adUnit, LoadTexts texts,
                        std::function<void(std::shared_ptr<eng::FullScreenAd>)> onLoaded);
  // Shows a loaded advertisement (not while a level is being played), or logs that none is ready.
  // True when the advertisement was asked to show.
  bool ShowOrReport(const std::shared_ptr<eng::FullScreenAd>& ad, const char* showing, const char* notReady,
                    std::function<void(const eng::Reward&)> onReward = {});
  void PrintStatus(const std::string& message);
  void PrintError(const std::string& message);
  // Consent allows advertisements now.
  bool AdsAllowed();
  // Nothing covers the screen while a level is being played.
  bool FullScreenAllowed();
  bool LevelInPlay();

  // Wraps a service callback so that it does nothing once this controller is gone.
  template <class Fn>
  auto Guarded(Fn fn) {
    return [alive = std::weak_ptr<bool>(alive_), fn = std::move(fn)](auto&&... args) {
      if (!alive.expired()) fn(std::forward<decltype(args)>(args)...);
    };
  }

  bool appStateHandlerRegistered_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
