#include "ads/start_script.h"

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
