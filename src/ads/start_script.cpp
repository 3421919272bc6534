#include "ads/start_script.h"

#include "engine/core/engine.h"
#include "menus/game_settings.h"

const std::string StartScript::AD_BANNER_ID = TRIPILE_AD_BANNER_ID;
const std::string StartScript::AD_INTER_ID = TRIPILE_AD_INTER_ID;
const std::string StartScript::AD_OPEN_ID = TRIPILE_AD_OPEN_ID;
const std::string StartScript::AD_REWARD_ID = TRIPILE_AD_REWARD_ID;

// On creation, in the start scene: from here on this object outlives every scene.
void StartScript::Awake() {
  gameObject()->setSurvivesLoads(true);
  CheckLanguage();
}

// First frame: the consent flow starts; the first app-open request waits behind the gate.
void StartScript::Start() {
  engine().ads().setPauseAppWhileFullScreen(true);
  PrivacyButtonFlag = false;
  InitConsent();
  ReqOpenAdTime = 6.1f;
  RewardStatus = 0;
}

// Every frame: the start timer runs before the advertising work, whatever that does.
void StartScript::Update() {
  RunStartTimer();
  const float dt = engine().time().deltaTime;
  if (AdRequectDelayTime > 0.0f) {
    AdRequectDelayTime -= dt;
    return;
  }
  if (ReqOpenAdTime > 0.0f) {
    ReqOpenAdTime -= dt;
    if (ReqOpenAdTime <= 0.0f) RequestAndLoadAppOpenAd();
  }
  if (StepCount == 0) TakeUpFlag();
  if (StepTime >= 0.0f) StepTime -= dt;
  RunStep();
}

void StartScript::Start1() { engine().loadScene("Menu"); }

// The player's language setting, where there is one, stands over the system's.
void StartScript::CheckLanguage() {
  GameSettings::ApplyLanguage(engine(), GameSettings::TextLanguage(engine().prefs(), engine().systemLanguage()));
}

// Counts down to the menu; a consent answer in the start scene shortens it.
void StartScript::RunStartTimer() {
  if (StartTime <= 0.0f) return;
  StartTime -= engine().time().deltaTime;
  if (StartTime <= 0.0f) Start1();
}

// The first raised flag becomes the step; the others wait for later frames.
void StartScript::TakeUpFlag() {
  static const struct {
    bool* flag;
    int step;
  } kFlags[] = {{&InterstitialShowFlag, 2000}, {&InterstitialReloadFlag, 2100}, {&InterstitialCloseFlag, 2200},
                {&BannerViewReloadFlag, 3100}, {&BannerViewCloseFlag, 3200},    {&RewarShowFlag, 5000},
                {&RewarReloadFlag, 5100},      {&RewarCloseFlag, 5200},         {&CallShowPrivacyFlag, 9000}};
  for (const auto& f : kFlags) {
    if (!*f.flag) continue;
    *f.flag = false;
    StepCount = f.step;
    if (f.step == 9000) PrintStatus("CallShowPrivacyFlag 9000");
    return;
  }
}

void StartScript::RunStep() {
  // Without consent the reload steps end at once, without their wait or their log line.
  if ((StepCount == 2100 || StepCount == 3100) && !AdsAllowed()) StepCount = 0;
  switch (StepCount) {
    case 2000:
      ShowInterstitialAd();
      StepCount = 0;
      break;
    case 2100:
      StepTime = 0.1f;
      DestroyInterstitialAd();
      PrintStatus("Reload  Interstitial ");
      StepCount = 2101;
      break;
    case 2101:
      if (StepTime > 0.0f) break;
      RequestAndLoadInterstitialAd();
      StepCount = 0;
      break;
    case 2200:
      // Closing needs no wait and no reload.
      DestroyInterstitialAd();
      StepCount = 0;
      break;
    case 3100:
      StepTime = 0.1f;
      StepCount = 3101;
      break;
    case 3101:
      if (StepTime > 0.0f) break;
      RequestBannerAd();
      StepCount = 0;
      break;
    case 3200:
      DestroyBannerAd();
      StepCount = 0;
      break;
    case 5000:
      ShowRewardedAd();
      StepCount = 0;
      break;
    case 5100:
      ClearRewardStatics();
      RequestAndLoadRewardedAd();
      StepCount = 0;
      break;
    case 5200:
      ClearRewardStatics();
      StepCount = 0;
      break;
    case 9000:
      // A second flow on top of a running one would lose the first one's answer.
      if (ConsentFlowRunning) {
        PrintStatus("CallShowPrivacyFlag ignored: the consent flow is still running");
      } else {
        PrintStatus("CallShowPrivacyFlag 9000aaaa");
        engine().consent().reset();
        InitConsent();
      }
      StepCount = 0;
      break;
    default:
      break;
  }
}

void StartScript::PrintStatus(const std::string& message) { engine().log().line(message); }

void StartScript::PrintError(const std::string& message) { engine().log().error(message); }
