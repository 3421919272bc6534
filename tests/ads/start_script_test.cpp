// The start controller's consent flow and advertisement schedule, through the
// real loop with the scripted client and consent service: the flag order, every
// step, the load and event texts, the application-state handler and the fixes
// to the flow (one handler, nothing without consent, no scene reloads, no second flow).
#include "ads_fixture.h"

namespace adstest {
namespace {

using StartController = AdsFixture;
using eng::InputEvent;

void SendAppState(eng::ScriptedInput& input, bool background) {
  input.push(InputEvent{background ? InputEvent::Type::Pause : InputEvent::Type::Resume});
  input.nextFrame();
}

TEST_F(StartController, TheFirstFrameStartsTheConsentFlowBehindAClosedGate) {
  StartScript::RewardStatus = 3;
  StartScript* start = OpenStart();
  EXPECT_TRUE(ads->pauseAppWhileFullScreen);
  EXPECT_EQ(consent->infoUpdates, 1);
  EXPECT_FALSE(consent->lastParameters.tagForUnderAgeOfConsent);
  EXPECT_TRUE(StartScript::PrivacyButtonFlag);  // offered while the flow runs
  EXPECT_FLOAT_EQ(start->ReqOpenAdTime, 6.1f);
  EXPECT_EQ(StartScript::RewardStatus, 0);
  // The gate counts down and nothing else happens behind it.
  StartScript::BannerViewReloadFlag = true;
  Frames(60);
  EXPECT_NEAR(start->AdRequectDelayTime, 30.0f - 61.0f / 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(start->ReqOpenAdTime, 6.1f);
  EXPECT_TRUE(StartScript::BannerViewReloadFlag);
  EXPECT_TRUE(ads->banners.empty());
  EXPECT_EQ(ads->initializeCalls, 0);
}

struct ConsentCase {
  const char* what;
  std::optional<eng::ServiceError> infoError, formError;
  bool allowed, required;
  // What follows:
  bool gateOpen, startShortened, privacyButton;
  const char* line;  // nullptr: no line
};

class ConsentOutcome : public AdsFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentOutcome, OpensTheGateShortensTheStartAndSetsThePrivacyButton) {
  const ConsentCase& c = GetParam();
  StartScript* start = OpenStart();
  consent->canRequest = c.allowed;
  consent->requirement =
      c.required ? eng::PrivacyOptionsRequirement::Required : eng::PrivacyOptionsRequirement::NotRequired;
  ASSERT_TRUE(consent->answerInfoUpdate(c.infoError));
  if (!c.infoError) {
    ASSERT_TRUE(consent->answerForm(c.formError));
  }
  EXPECT_EQ(consent->forms, c.infoError ? 0 : 1);
  EXPECT_EQ(start->AdRequectDelayTime == -1.0f, c.gateOpen);
  EXPECT_EQ(StartScript::StartTime == 1.01f, c.startShortened);
  EXPECT_EQ(StartScript::PrivacyButtonFlag, c.privacyButton);
  const bool initialized = c.gateOpen && (c.allowed || c.infoError || c.formError);
  EXPECT_EQ(ads->initializeCalls, initialized ? 1 : 0);
  EXPECT_EQ(ads->appStateHandlerCount(), initialized ? 1 : 0);
  EXPECT_FALSE(start->ConsentFlowRunning);
  if (c.line) {
    EXPECT_TRUE(Logged(c.line)) << c.line;
  }
  for (const char* other : {"6666 ", "A1 ", "A2 "})
    if (!c.line || std::string(c.line).rfind(other, 0) != 0) {
      EXPECT_FALSE(Logged(other)) << other;
    }
  if (c.infoError) {
    EXPECT_TRUE(LoggedError(c.infoError->text()));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentOutcome,
    ::testing::Values(ConsentCase{"UpdateFails", eng::ServiceError{7, "offline"}, std::nullopt, false, false, true,
                                  false, false, "6666 code 7: offline"},
                      ConsentCase{"FormFails", std::nullopt, eng::ServiceError{8, "no form"}, false, false, true, false,
                                  false, "A1 code 8: no form"},
                      ConsentCase{"AllowedWithPrivacyOptions", std::nullopt, std::nullopt, true, true, true, true, true,
                                  "A2 True"},
                      ConsentCase{"AllowedWithoutPrivacyOptions", std::nullopt, std::nullopt, true, false, true, true,
                                  false, "A2 False"},
                      // The gate opens for the privacy button; the button stays so the player can change the answer.
                      ConsentCase{"Refused", std::nullopt, std::nullopt, false, true, true, false, true, nullptr}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.what); });

TEST_F(StartController, FlagsRaisedBehindTheClosedGateAreTakenUpOnePerFrameInTableOrderOnceItOpens) {
  OpenStart();
  bool* flags[] = {
      &StartScript::InterstitialShowFlag, &StartScript::InterstitialReloadFlag, &StartScript::InterstitialCloseFlag,
      &StartScript::BannerViewReloadFlag, &StartScript::BannerViewCloseFlag,    &StartScript::RewarShowFlag,
      &StartScript::RewarReloadFlag,      &StartScript::RewarCloseFlag,         &StartScript::CallShowPrivacyFlag};
  for (bool* f : flags) *f = true;
  Frames(30);
  for (bool* f : flags) EXPECT_TRUE(*f);
  AnswerAllowed();
  std::vector<int> takenAt(std::size(flags), -1);
  for (int frame = 0; frame < 120; ++frame) {
    Frames(1);
    int taken = 0;
    for (size_t i = 0; i < std::size(flags); ++i)
      if (takenAt[i] < 0 && !*flags[i]) takenAt[i] = frame, ++taken;
    EXPECT_LE(taken, 1) << "frame " << frame;
  }
  for (size_t i = 1; i < std::size(flags); ++i) EXPECT_GT(takenAt[i], takenAt[i - 1]) << i;
  // The reload steps wait a tenth of a second, and the flags behind them wait too.
  EXPECT_NEAR(takenAt[2] - takenAt[1], 7, 1);
  EXPECT_NEAR(takenAt[4] - takenAt[3], 7, 1);
  EXPECT_EQ(takenAt[3] - takenAt[2], 1);
  EXPECT_TRUE(LoggedInOrder({"CallShowPrivacyFlag 9000", "CallShowPrivacyFlag 9000aaaa"}));
}

TEST_F(StartController, APlaySceneStartShowsTheInterstitialAndClosesTheBannerOneFrameLater) {
  StartScript* start = StartAllowed();
  StartScript::InterstitialReloadFlag = true;
  StartScript::BannerViewReloadFlag = true;
  ASSERT_GE(FramesUntil([&] { return ads->pendingCount(AdFormat::Interstitial) == 1 && start->StepCount == 0; }), 0);
  ASSERT_GE(FramesUntil([&] { return ads->lastBanner() && start->StepCount == 0; }), 0);
  auto interstitial = ads->completeLoad(AdFormat::Interstitial);
  auto banner = ads->lastBanner();
  StartScript::InterstitialShowFlag = true;
  StartScript::BannerViewCloseFlag = true;
  Frames(1);
  EXPECT_EQ(interstitial->shows, 1);
  EXPECT_FALSE(banner->destroyed);
  Frames(1);
  EXPECT_TRUE(banner->destroyed);
  EXPECT_EQ(start->bannerView, nullptr);
}

TEST_F(StartController, WithNoInterstitialLoadedTheShowStepDoesNothing) {
  StartScript* start = StartAllowed();
  engine->log().clearHistory();
  StartScript::InterstitialShowFlag = true;
  Frames(2);
  EXPECT_EQ(start->interstitialAd, nullptr);
  EXPECT_TRUE(engine->log().history().empty());
}

TEST_F(StartController, AnInterstitialReloadDestroysTheOldOneAndLoadsATenthOfASecondLater) {
  StartScript* start = StartAllowed();
  auto old = std::make_shared<eng::ScriptedFullScreenAd>(AdFormat::Interstitial, "old");
  start->interstitialAd = old;
  StartScript::InterstitialReloadFlag = true;
  Frames(1);
  EXPECT_TRUE(old->destroyed);
  EXPECT_EQ(start->interstitialAd, nullptr);
  const auto& lines = engine->log().history();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Reload  Interstitial "), lines.end());
  EXPECT_NEAR(FramesUntil([&] { return ads->loadCount(AdFormat::Interstitial) == 1; }), 6, 1);
  EXPECT_EQ(ads->pending(AdFormat::Interstitial)->adUnit, StartScript::AD_INTER_ID);
  EXPECT_EQ(start->StepCount, 0);
}

// Fixed: the close step used to log a reload and wait as if it reloaded.
TEST_F(StartController, AnInterstitialCloseOnlyDestroysIt) {
  StartScript* start = StartAllowed();
  auto old = std::make_shared<eng::ScriptedFullScreenAd>(AdFormat::Interstitial, "old");
  start->interstitialAd = old;
  engine->log().clearHistory();
  StartScript::InterstitialCloseFlag = true;
  Frames(1);
  EXPECT_TRUE(old->destroyed);
  EXPECT_EQ(start->StepCount, 0);
  EXPECT_FALSE(Logged("Reload"));
  StartScript::BannerViewCloseFlag = true;
  Frames(1);
  EXPECT_FALSE(StartScript::BannerViewCloseFlag);  // no wait held it back
  Frames(30);
  EXPECT_EQ(ads->loadCount(AdFormat::Interstitial), 0);
}

TEST_F(StartController, ABannerReloadPutsANewFullWidthBannerAtTheBottomATenthOfASecondLater) {
  StartScript* start = StartAllowed();
  auto old = std::make_shared<eng::ScriptedBannerAd>("old", eng::BannerSize{}, eng::BannerPosition::Top);
  start->bannerView = old;
  StartScript::BannerViewReloadFlag = true;
  Frames(1);
  EXPECT_FALSE(old->destroyed);
  EXPECT_NEAR(FramesUntil([&] { return !ads->banners.empty(); }), 6, 1);
  EXPECT_TRUE(old->destroyed);
  auto banner = ads->lastBanner();
  EXPECT_EQ(banner->adUnit, StartScript::AD_BANNER_ID);
  EXPECT_EQ(banner->position, eng::BannerPosition::Bottom);
  EXPECT_TRUE(banner->size.anchoredAdaptive);
  EXPECT_EQ(banner->size.width, eng::BannerSize::kFullWidth);
  EXPECT_EQ(banner->loads, 1);
  EXPECT_EQ(start->bannerView, banner);
  StartScript::BannerViewCloseFlag = true;
  Frames(1);
  EXPECT_TRUE(banner->destroyed);
  EXPECT_EQ(start->bannerView, nullptr);
}

TEST_F(StartController, RewardStepsClearTheRewardStaticsLoadShowAndLogTheReward) {
  StartScript* start = StartAllowed();
  auto setRewardStatics = [] {
    StartScript::RewardType = "coins";
    StartScript::RewardAmount = 5.0;
    StartScript::RewardStatus = StartScript::ST_OPENED;
    StartScript::GetRewardAmountFlag = true;
  };
  auto expectCleared = [] {
    EXPECT_EQ(StartScript::RewardType, "");
    EXPECT_EQ(StartScript::RewardAmount, 0.0);
    EXPECT_EQ(StartScript::RewardStatus, StartScript::ST_NONE);
    EXPECT_FALSE(StartScript::GetRewardAmountFlag);
  };
  StartScript::RewarShowFlag = true;
  Frames(1);
  EXPECT_TRUE(LoggedError("Rewarded ad is not ready yet."));
  setRewardStatics();
  StartScript::RewarReloadFlag = true;
  Frames(1);
  expectCleared();
  EXPECT_TRUE(Logged("Requesting Rewarded ad."));
  ASSERT_NE(ads->pending(AdFormat::Rewarded), nullptr);
  EXPECT_EQ(ads->pending(AdFormat::Rewarded)->adUnit, StartScript::AD_REWARD_ID);
  auto rewarded = ads->completeLoad(AdFormat::Rewarded, "r1");
  EXPECT_EQ(start->rewardedAd, rewarded);
  StartScript::RewarShowFlag = true;
  Frames(1);
  EXPECT_TRUE(Logged("Showing rewarded ad."));
  ASSERT_EQ(rewarded->shows, 1);
  ASSERT_TRUE(rewarded->rewardCallback);
  rewarded->rewardCallback({2.5, "Hint"});
  EXPECT_TRUE(Logged("Rewarded ad granted a reward: 2.5 Hint"));
  setRewardStatics();
  StartScript::RewarCloseFlag = true;
  Frames(1);
  expectCleared();
}

struct LoadCase {
  const char* what;
  AdFormat format;
  const char* kind;
  const char* unexpected;
  std::shared_ptr<eng::FullScreenAd> StartScript::*current;
  void (StartScript::*request)();
};

class LoadCompletion : public AdsFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCompletion, LogsTheErrorTheNullAnswerOrTheResponseAndKeepsTheAd) {
  const LoadCase& c = GetParam();
  StartScript* start = StartAllowed();
  const std::string kind = c.kind;
  (start->*c.request)();
  ASSERT_TRUE(ads->failLoad(c.format, {3, "No fill."}));
  EXPECT_TRUE(LoggedError(kind + " failed to load an ad with error : code 3: No fill."));
  (start->*c.request)();
  ASSERT_TRUE(ads->completeLoadWithNothing(c.format));
  EXPECT_TRUE(LoggedError(c.unexpected));
  EXPECT_EQ(start->*c.current, nullptr);
  (start->*c.request)();
  auto ad = ads->completeLoad(c.format, "r9");
  EXPECT_TRUE(Logged(kind + " loaded with response : r9"));
  EXPECT_EQ(start->*c.current, ad);
  EXPECT_TRUE(ad->events.closed && ad->events.failedToOpen && ad->events.paid);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadCompletion,
    ::testing::Values(LoadCase{"Interstitial", AdFormat::Interstitial, "Interstitial ad",
                               "Unexpected error: Interstitial load event fired with null ad and null error.",
                               &StartScript::interstitialAd, &StartScript::RequestAndLoadInterstitialAd},
                      LoadCase{"Rewarded", AdFormat::Rewarded, "Rewarded ad",
                               "Unexpected error: Rewarded load event fired with null ad and null error.",
                               &StartScript::rewardedAd, &StartScript::RequestAndLoadRewardedAd},
                      LoadCase{"AppOpen", AdFormat::AppOpen, "App open ad",
                               "Unexpected error: App open ad load event fired with  null ad and null error.",
                               &StartScript::appOpenAd, &StartScript::RequestAndLoadAppOpenAd}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.what); });

// The five events every kind shares.
template <class Events>
void FireSharedEvents(Events& events) {
  events.paid({1234567, "EUR"});
  events.impression();
  events.clicked();
  events.opened();
  events.closed();
}

// Every event of every kind, with the text the table gives it.
TEST_F(StartController, EveryEventOfEveryKindLogsItsLine) {
  StartScript* start = StartAllowed();
  start->RequestBannerAd();
  auto banner = ads->lastBanner();
  banner->events.loaded();
  banner->events.failedToLoad({3, "No fill."});
  EXPECT_TRUE(Logged("Banner view loaded an ad with response : scripted banner"));
  EXPECT_TRUE(LoggedError("Banner view failed to load an ad with error : code 3: No fill."));
  FireSharedEvents(banner->events);

  start->RequestAndLoadInterstitialAd();
  start->RequestAndLoadRewardedAd();
  start->RequestAndLoadAppOpenAd();
  const std::pair<const char*, std::shared_ptr<eng::ScriptedFullScreenAd>> fullScreen[] = {
      {"Interstitial ad", ads->completeLoad(AdFormat::Interstitial)},
      {"Rewarded ad", ads->completeLoad(AdFormat::Rewarded)},
      {"App open ad", ads->completeLoad(AdFormat::AppOpen)}};
  for (const auto& [kind, ad] : fullScreen) {
    FireSharedEvents(ad->events);
    ad->events.failedToOpen({2, "busy"});
    EXPECT_TRUE(LoggedError(std::string(kind) + " failed to open full screen content with error : code 2: busy"));
  }
  for (const char* kind : {"Banner view", "Interstitial ad", "Rewarded ad", "App open ad"})
    for (const char* what : {" paid 1234567 EUR.", " recorded an impression.", " was clicked.",
                             " full screen content opened.", " full screen content closed."})
      EXPECT_EQ(CountLogged(std::string(kind) + what), 1) << kind << what;
}

TEST_F(StartController, AClosedAppOpenAdIsFollowedAtOnceByTheNextRequest) {
  StartScript* start = StartAllowed();
  start->RequestAndLoadAppOpenAd();
  auto ad = ads->completeLoad(AdFormat::AppOpen);
  EXPECT_EQ(ads->loadCount(AdFormat::AppOpen), 1);
  ad->events.closed();
  EXPECT_TRUE(
      LoggedInOrder({"Requesting App Open ad.", "App open ad full screen content closed.", "Requesting App Open ad."}));
  EXPECT_EQ(ads->pendingCount(AdFormat::AppOpen), 1);
}

// Fixed: the replaced one used to be dropped without being destroyed.
TEST_F(StartController, ANewAppOpenAdDestroysTheOneItReplaces) {
  StartScript* start = StartAllowed();
  start->RequestAndLoadAppOpenAd();
  auto first = ads->completeLoad(AdFormat::AppOpen, "first");
  start->RequestAndLoadAppOpenAd();
  EXPECT_FALSE(first->destroyed);  // still the one to show until the next arrives
  auto second = ads->completeLoad(AdFormat::AppOpen, "second");
  EXPECT_TRUE(first->destroyed);
  EXPECT_FALSE(second->destroyed);
  EXPECT_EQ(start->appOpenAd, second);
}

// Only an advertisement that is not on the screen may be destroyed when another replaces it.
TEST_F(StartController, AnAppOpenAdOnTheScreenIsNeverDestroyedByANewOne) {
  StartScript* start = StartAllowed();
  start->RequestAndLoadAppOpenAd();
  auto shown = ads->completeLoad(AdFormat::AppOpen, "shown");
  start->RequestAndLoadAppOpenAd();  // asked for before the first one showed
  MenuScript::ScenePage = 0;
  start->ShowAppOpenAd();
  ASSERT_EQ(shown->shows, 1);
  EXPECT_TRUE(start->AppOpenAdOnScreen);
  auto late = ads->completeLoad(AdFormat::AppOpen, "late");
  EXPECT_FALSE(shown->destroyed);
  EXPECT_TRUE(late->destroyed) << "the late one is dropped, not the one on the screen";
  EXPECT_EQ(start->appOpenAd, shown);
  const int requests = ads->loadCount(AdFormat::AppOpen);
  start->RequestAndLoadAppOpenAd();
  EXPECT_EQ(ads->loadCount(AdFormat::AppOpen), requests) << "nothing asked for while it shows";
  shown->events.closed();
  EXPECT_FALSE(start->AppOpenAdOnScreen);
  EXPECT_EQ(ads->loadCount(AdFormat::AppOpen), requests + 1) << "its close asks for the next";
  auto next = ads->completeLoad(AdFormat::AppOpen, "next");
  EXPECT_TRUE(shown->destroyed) << "once closed it is replaced as before";
  EXPECT_EQ(start->appOpenAd, next);
}

TEST_F(StartController, AnAppOpenAdThatFailsToOpenIsNoLongerOnTheScreen) {
  StartScript* start = StartAllowed();
  start->RequestAndLoadAppOpenAd();
  auto ad = ads->completeLoad(AdFormat::AppOpen);
  MenuScript::ScenePage = 0;
  start->ShowAppOpenAd();
  ad->events.failedToOpen({4, "Another full screen ad is showing."});
  EXPECT_FALSE(start->AppOpenAdOnScreen);
  const int requests = ads->loadCount(AdFormat::AppOpen);
  start->RequestAndLoadAppOpenAd();
  EXPECT_EQ(ads->loadCount(AdFormat::AppOpen), requests + 1);
}

TEST_F(StartController, TheFirstAppOpenRequestGoesOutSixPointOneSecondsAfterTheGateOpens) {
  OpenStart();
  Frames(120);  // behind the closed gate the timer waits
  AnswerAllowed();
  EXPECT_NEAR(FramesUntil([&] { return ads->loadCount(AdFormat::AppOpen) == 1; }), 366, 2);
}

struct ForegroundCase {
  const char* what;
  int scenePage;
  bool appOpenReady;
  bool destroysAndShows;
};

class Foreground : public AdsFixture, public ::testing::WithParamInterface<ForegroundCase> {};

// The window's focus and minimise events reach the handler as background and foreground.
TEST_P(Foreground, InTheStartOrMenuShowsTheAppOpenAdElsewhereOnlyRequestsOneEightSecondsLater) {
  const ForegroundCase& c = GetParam();
  StartScript* start = StartAllowed();
  start->RequestBannerAd();
  auto banner = ads->lastBanner();
  start->RequestAndLoadInterstitialAd();
  auto interstitial = ads->completeLoad(AdFormat::Interstitial);
  std::shared_ptr<eng::ScriptedFullScreenAd> appOpen;
  if (c.appOpenReady) {
    start->RequestAndLoadAppOpenAd();
    appOpen = ads->completeLoad(AdFormat::AppOpen);
  }
  MenuScript::ScenePage = c.scenePage;
  const int requestsBefore = ads->loadCount(AdFormat::AppOpen);
  SendAppState(Input(), true);
  Frames(1);
  EXPECT_TRUE(Logged("App State is Background"));
  EXPECT_FALSE(banner->destroyed);
  SendAppState(Input(), false);
  Frames(1);
  EXPECT_TRUE(Logged("App State is Foreground"));
  EXPECT_EQ(banner->destroyed, c.destroysAndShows);
  EXPECT_EQ(interstitial->destroyed, c.destroysAndShows);
  if (appOpen) {
    EXPECT_EQ(appOpen->shows, c.destroysAndShows ? 1 : 0);
  }
  EXPECT_EQ(Logged("Showing app open ad."), c.destroysAndShows && c.appOpenReady);
  EXPECT_EQ(LoggedError("App open ad is not ready yet."), c.destroysAndShows && !c.appOpenReady);
  EXPECT_NEAR(start->ReqOpenAdTime, 8.0f - 1.0f / 60.0f, 1e-4f);
  if (appOpen && c.destroysAndShows) {
    // The card the player looks at stays: no new one is asked for until it closes.
    EXPECT_FALSE(FramesUntil([&] { return ads->loadCount(AdFormat::AppOpen) > requestsBefore; }, 60 * 20));
    EXPECT_FALSE(appOpen->destroyed);
    appOpen->events.closed();
    EXPECT_EQ(ads->loadCount(AdFormat::AppOpen), requestsBefore + 1);
    return;
  }
  EXPECT_NEAR(FramesUntil([&] { return ads->loadCount(AdFormat::AppOpen) > requestsBefore; }), 479, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, Foreground,
                         ::testing::Values(ForegroundCase{"MenuWithAnAppOpenAd", 0, true, true},
                                           ForegroundCase{"MenuWithoutOne", 0, false, true},
                                           ForegroundCase{"DuringPlay", 1, true, false}),
                         [](const ::testing::TestParamInfo<ForegroundCase>& info) {
                           return std::string(info.param.what);
                         });

// After a return in the menu the banner stays away until the next reload flag.
TEST_F(StartController, AfterAReturnInTheMenuTheBannerWaitsForTheNextReloadFlag) {
  StartScript* start = StartAllowed();
  start->RequestBannerAd();
  SendAppState(Input(), true);
  SendAppState(Input(), false);
  Frames(60);
  EXPECT_EQ(start->bannerView, nullptr);
  EXPECT_EQ(ads->banners.size(), 1u);
  StartScript::BannerViewReloadFlag = true;
  Frames(10);
  EXPECT_EQ(ads->banners.size(), 2u);
}

// Fixed: every end of a consent flow used to register the handler once more.
TEST_F(StartController, TheStateHandlerIsRegisteredOnceHoweverOftenTheFlowEnds) {
  StartAllowed();
  for (int again = 0; again < 2; ++again) {
    StartScript::CallShowPrivacyFlag = true;
    Frames(1);
    AnswerAllowed();
    Frames(1);
  }
  EXPECT_EQ(ads->initializeCalls, 3);
  EXPECT_EQ(ads->appStateHandlerCount(), 1);
  engine->log().clearHistory();
  SendAppState(Input(), true);
  SendAppState(Input(), false);
  Frames(2);
  EXPECT_EQ(CountLogged("App State is Foreground"), 1);
}

TEST_F(StartController, ThePrivacyButtonResetsTheConsentAndRunsTheFlowAgain) {
  StartAllowed();
  StartScript::PrivacyButtonFlag = false;
  StartScript::CallShowPrivacyFlag = true;
  Frames(1);
  EXPECT_EQ(consent->resets, 1);
  EXPECT_EQ(consent->infoUpdates, 2);
  EXPECT_TRUE(StartScript::PrivacyButtonFlag);
  EXPECT_TRUE(LoggedInOrder({"CallShowPrivacyFlag 9000", "CallShowPrivacyFlag 9000aaaa"}));
  ASSERT_TRUE(consent->answerInfoUpdate());
  EXPECT_EQ(consent->forms, 2);  // the form again, shown if required
}

// Fixed: a second flow on top of a running one reset the answer the first was collecting.
TEST_F(StartController, ThePrivacyButtonDoesNothingWhileAConsentFlowRuns) {
  StartScript* start = OpenStart();
  AnswerRefused();
  StartScript::CallShowPrivacyFlag = true;
  Frames(1);
  EXPECT_EQ(consent->resets, 1);
  ASSERT_TRUE(start->ConsentFlowRunning);
  StartScript::CallShowPrivacyFlag = true;
  Frames(1);
  EXPECT_FALSE(StartScript::CallShowPrivacyFlag);
  EXPECT_EQ(consent->resets, 1);
  EXPECT_EQ(consent->infoUpdates, 2);
  EXPECT_TRUE(Logged("CallShowPrivacyFlag ignored"));
}

// Fixed: a late answer used to load "Menu" again from whichever scene showed, a level's included.
TEST_F(StartController, ALateAnswerNeverReloadsASceneButBringsTheMenusBanner) {
  StartScript* start = OpenStart();
  ASSERT_GE(FramesUntil([&] { return engine->sceneName() == "Menu"; }), 0);
  Frames(5);
  eng::Scene* menu = &engine->scene();
  AnswerAllowed();
  EXPECT_LE(StartScript::StartTime, 0.0f);
  EXPECT_EQ(start->AdRequectDelayTime, -1.0f);
  Frames(120);
  EXPECT_EQ(&engine->scene(), menu);
  EXPECT_EQ(ads->banners.size(), 1u);  // the banner the menu asked for behind the gate
  EXPECT_TRUE(Logged("A2 True"));
}

TEST_F(StartController, AnAnswerOutsideTheMenuStartsNoBannerAndLoadsNoScene) {
  OpenStart();
  StartScript::StartTime = -1.0f;
  engine->loadScene("LevelChallenge");
  Frames(2);
  MenuScript::ScenePage = 1;
  StartScript::BannerViewReloadFlag = false;
  eng::Scene* levels = &engine->scene();
  AnswerAllowed();
  Frames(120);
  EXPECT_EQ(&engine->scene(), levels);
  EXPECT_TRUE(ads->banners.empty());
  EXPECT_LE(StartScript::StartTime, 0.0f);
}

// Fixed: after a refusal the gate ran out by itself and every request went out all the same.
TEST_F(StartController, WithoutConsentNothingIsEverRequestedUntilTheMenusAllow) {
  StartScript* start = OpenStart();
  AnswerRefused();
  EXPECT_EQ(start->AdRequectDelayTime, -1.0f);
  for (bool* f : {&StartScript::InterstitialShowFlag, &StartScript::InterstitialReloadFlag,
                  &StartScript::BannerViewReloadFlag, &StartScript::RewarReloadFlag, &StartScript::RewarShowFlag})
    *f = true;
  SendAppState(Input(), true);
  SendAppState(Input(), false);
  Frames(20 * 60);
  EXPECT_TRUE(ads->loads.empty());
  EXPECT_TRUE(ads->banners.empty());
  for (const char* part : {"Request", "Reload", "Showing", "ad "}) EXPECT_FALSE(Logged(part)) << part;
  EXPECT_TRUE(StartScript::PrivacyButtonFlag);

  // A later "Allow" from the menu's privacy button starts them.
  MenuScript::ScenePage = 0;
  StartScript::CallShowPrivacyFlag = true;
  Frames(1);
  AnswerAllowed();
  Frames(10);
  EXPECT_EQ(ads->banners.size(), 1u);
  EXPECT_NEAR(FramesUntil([&] { return ads->loadCount(AdFormat::AppOpen) == 1; }), 355, 3);
}

// A "no" from the menu takes away the banner a "yes" had brought, and nothing shows any more.
TEST_F(StartController, ARefusalFromTheMenuTakesTheBannerAwayAndHoldsBackLoadedAds) {
  StartScript* start = StartAllowed();
  start->RequestBannerAd();
  auto banner = ads->lastBanner();
  start->RequestAndLoadInterstitialAd();
  auto interstitial = ads->completeLoad(AdFormat::Interstitial);
  StartScript::CallShowPrivacyFlag = true;
  Frames(1);
  AnswerRefused();
  EXPECT_TRUE(banner->destroyed);
  StartScript::InterstitialShowFlag = true;
  Frames(1);
  EXPECT_EQ(interstitial->shows, 0);
}

}  // namespace
}  // namespace adstest
