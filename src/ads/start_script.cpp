#include "ads/start_script.h"

#include "engine/core/engine.h"

bool StartScript::InterstitialShowFlag = false;
bool StartScript::InterstitialReloadFlag = false;
bool StartScript::InterstitialCloseFlag = false;
bool StartScript::BannerViewReloadFlag = false;
bool StartScript::BannerViewCloseFlag = false;
bool StartScript::RewarShowFlag = false;
bool StartScript::RewarReloadFlag = false;
bool StartScript::RewarCloseFlag = false;
bool StartScript::CallShowPrivacyFlag = false;
bool StartScript::PrivacyButtonFlag = false;
bool StartScript::LangZhFlag = false;
float StartScript::StartTime = 7.0f;
float StartScript::StartTimeOrg = 7.0f;

void StartScript::ResetStatics() {
  InterstitialShowFlag = false;
  InterstitialReloadFlag = false;
  InterstitialCloseFlag = false;
  BannerViewReloadFlag = false;
  BannerViewCloseFlag = false;
  RewarShowFlag = false;
  RewarReloadFlag = false;
  RewarCloseFlag = false;
  CallShowPrivacyFlag = false;
  PrivacyButtonFlag = false;
  LangZhFlag = false;
  StartTime = 7.0f;
  StartTimeOrg = 7.0f;
}

// On creation, in the start scene: from here on this object outlives every scene.
void StartScript::Awake() {
  gameObject()->setSurvivesLoads(true);
  CheckLanguage();
}

// Every frame: the start timer runs before the advertising work.
void StartScript::Update() { RunStartTimer(); }

void StartScript::Start1() { engine().loadScene("Menu"); }

void StartScript::CheckLanguage() { LangZhFlag = IsChineseLanguage(engine().systemLanguage()); }

bool StartScript::IsChineseLanguage(const std::string& language) {
  return language == "ChineseTraditional" || language == "ChineseSimplified";
}

// Counts down to the menu; a consent answer may set it running again later.
void StartScript::RunStartTimer() {
  if (StartTime <= 0.0f) return;
  StartTime -= engine().time().deltaTime;
  if (StartTime <= 0.0f) Start1();
}
