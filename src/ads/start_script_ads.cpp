// The advertising half of the start-scene controller: loads, shows, the
// application-state handler and the event handlers that log what the service reports.
#include "ads/start_script.h"
#include "engine/core/engine.h"
#include "engine/core/number_text.h"
#include "menus/menu_script.h"
#include "play/play_script.h"

bool StartScript::AdsAllowed() { return engine().consent().canRequestAds(); }

bool StartScript::FullScreenAllowed() { return AdsAllowed() && !LevelInPlay(); }

// From the end of the opening flights until the final dialog or the game-over panel shows.
bool StartScript::LevelInPlay() {
  // An exit has been asked for: the level is being left.
  if (engine().loadPending()) return false;
  for (const PlayScript* play : engine().scene().findAll<PlayScript>()) {
    const int step = play->RunStep;
    if (step >= 2100 && step != 10002 && step != 20001) return true;
  }
  return false;
}

// --- loads and events ---

// Without consent nothing is requested, and nothing is logged.
void StartScript::LoadFullScreenAd(eng::AdFormat format, const std::string& adUnit, LoadTexts texts,
                                   std::function<void(std::shared_ptr<eng::FullScreenAd>)> onLoaded) {
  if (!AdsAllowed()) return;
  if (texts.requesting) PrintStatus(texts.requesting);
  engine().ads().load(
      format, adUnit, CreateAdRequest(),
      Guarded([this, texts, onLoaded = std::move(onLoaded)](std::shared_ptr<eng::FullScreenAd> ad,
                                                            const std::optional<eng::ServiceError>& error) {
        if (error) {
          PrintError(std::string(texts.kind) + " failed to load an ad with error : " + error->text());
        } else if (!ad) {
          PrintError(texts.unexpected);
        } else {
          PrintStatus(std::string(texts.kind) + " loaded with response : " + ad->responseInfo());
          onLoaded(std::move(ad));
        }
      }));
}

bool StartScript::ShowOrReport(const std::shared_ptr<eng::FullScreenAd>& ad, const char* showing, const char* notReady,
                               std::function<void(const eng::Reward&)> onReward) {
  if (!FullScreenAllowed()) return false;
  if (!ad || !ad->canShow()) {
    PrintError(notReady);
    return false;
  }
  PrintStatus(showing);
  ad->show(std::move(onReward));
  return true;
}

// The handlers every kind of advertisement shares, with its own name in front.
template <class Events>
void StartScript::LogSharedEvents(Events& events, const std::string& kind) {
  events.paid = Guarded([this, kind](const eng::AdValue& value) {
    PrintStatus(kind + " paid " + std::to_string(value.micros) + " " + value.currencyCode + ".");
  });
  events.impression = Guarded([this, kind] { PrintStatus(kind + " recorded an impression."); });
  events.clicked = Guarded([this, kind] { PrintStatus(kind + " was clicked."); });
  events.opened = Guarded([this, kind] { PrintStatus(kind + " full screen content opened."); });
  events.closed = Guarded([this, kind] { PrintStatus(kind + " full screen content closed."); });
  // Only what covers the screen can fail to.
  if constexpr (requires { events.failedToOpen; }) {
    events.failedToOpen = Guarded([this, kind](const eng::ServiceError& error) {
      PrintError(kind + " failed to open full screen content with error : " + error.text());
    });
  }
}

void StartScript::RegisterEventHandlers(const std::shared_ptr<eng::FullScreenAd>& ad) {
  LogSharedEvents(ad->events, "Interstitial ad");
}

void StartScript::RegisterEventHandlersReward(const std::shared_ptr<eng::FullScreenAd>& ad) {
  LogSharedEvents(ad->events, "Rewarded ad");
}

// A closed app-open advertisement is followed at once by the next request.
void StartScript::RegisterEventHandlersOpen(const std::shared_ptr<eng::FullScreenAd>& ad) {
  LogSharedEvents(ad->events, "App open ad");
  ad->events.closed = Guarded([this] {
    PrintStatus("App open ad full screen content closed.");
    AppOpenAdOnScreen = false;
    RequestAndLoadAppOpenAd();
  });
  ad->events.failedToOpen = Guarded([this](const eng::ServiceError& error) {
    PrintError("App open ad failed to open full screen content with error : " + error.text());
    AppOpenAdOnScreen = false;
  });
}

// --- banner ---

void StartScript::RequestBannerAd() {
  if (!AdsAllowed()) return;
  DestroyBannerAd();
  bannerView = engine().ads().createBanner(AD_BANNER_ID, eng::BannerSize::AnchoredAdaptive(eng::BannerSize::kFullWidth),
                                           eng::BannerPosition::Bottom);
  ListenToAdEvents();
  bannerView->load(CreateAdRequest());
}

void StartScript::DestroyBannerAd() {
  if (!bannerView) return;
  bannerView->destroy();
  bannerView.reset();
}

void StartScript::ListenToAdEvents() {
  eng::BannerEvents& events = bannerView->events;
  const std::weak_ptr<eng::BannerAd> banner = bannerView;
  events.loaded = Guarded([this, banner] {
    const auto view = banner.lock();
    PrintStatus("Banner view loaded an ad with response : " + (view ? view->responseInfo() : std::string()));
  });
  events.failedToLoad = Guarded([this](const eng::ServiceError& error) {
    PrintError("Banner view failed to load an ad with error : " + error.text());
  });
  LogSharedEvents(events, "Banner view");
}

// --- interstitial ---

void StartScript::RequestAndLoadInterstitialAd() {
  if (!AdsAllowed()) return;
  DestroyInterstitialAd();
  LoadFullScreenAd(
      eng::AdFormat::Interstitial, AD_INTER_ID,
      {"Interstitial ad", nullptr, "Unexpected error: Interstitial load event fired with null ad and null error."},
      [this](std::shared_ptr<eng::FullScreenAd> ad) {
        interstitialAd = ad;
        RegisterEventHandlers(interstitialAd);
      });
}

void StartScript::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->canShow() && FullScreenAllowed()) interstitialAd->show();
}

void StartScript::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->destroy();
  interstitialAd.reset();
}

// --- rewarded ---

void StartScript::RequestAndLoadRewardedAd() {
  LoadFullScreenAd(eng::AdFormat::Rewarded, AD_REWARD_ID,
                   {"Rewarded ad", "Requesting Rewarded ad.",
                    "Unexpected error: Rewarded load event fired with null ad and null error."},
                   [this](std::shared_ptr<eng::FullScreenAd> ad) {
                     rewardedAd = ad;
                     RegisterEventHandlersReward(rewardedAd);
                   });
}

void StartScript::ShowRewardedAd() {
  ShowOrReport(rewardedAd, "Showing rewarded ad.", "Rewarded ad is not ready yet.",
               Guarded([this](const eng::Reward& reward) {
                 PrintStatus("Rewarded ad granted a reward: " + eng::ShortestText(reward.amount) + " " + reward.type);
               }));
}

// --- app-open ---

// While one is on the screen nothing is asked for: its close asks for the next.
void StartScript::RequestAndLoadAppOpenAd() {
  if (AppOpenAdOnScreen) return;
  LoadFullScreenAd(eng::AdFormat::AppOpen, AD_OPEN_ID,
                   {"App open ad", "Requesting App Open ad.",
                    "Unexpected error: App open ad load event fired with  null ad and null error."},
                   [this](std::shared_ptr<eng::FullScreenAd> ad) {
                     // One asked for before the shown one opened: the player is looking at that one.
                     if (AppOpenAdOnScreen) {
                       ad->destroy();
                       return;
                     }
                     // The one it replaces is freed, not left to the service.
                     if (appOpenAd) appOpenAd->destroy();
                     appOpenAd = ad;
                     RegisterEventHandlersOpen(appOpenAd);
                   });
}

void StartScript::ShowAppOpenAd() {
  if (ShowOrReport(appOpenAd, "Showing app open ad.", "App open ad is not ready yet.")) AppOpenAdOnScreen = true;
}

// Back in the start scene or the menu, the app-open advertisement takes the screen.
void StartScript::OnAppStateChanged(eng::AppState state) {
  PrintStatus(std::string("App State is ") + eng::AppStateName(state));
  if (state != eng::AppState::Foreground) return;
  // The start scene or the menu shows (a level started from the command line leaves the page at 0).
  if (MenuScript::ScenePage == 0 && !LevelInPlay()) {
    DestroyInterstitialAd();
    DestroyBannerAd();
    ShowAppOpenAd();
  }
  ReqOpenAdTime = 8.0f;
}
