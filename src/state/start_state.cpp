#include "state/start_state.h"

bool StartState::InterstitialShowFlag = false;
bool StartState::InterstitialReloadFlag = false;
bool StartState::InterstitialCloseFlag = false;
bool StartState::BannerViewReloadFlag = false;
bool StartState::BannerViewCloseFlag = false;
bool StartState::RewarShowFlag = false;
bool StartState::RewarReloadFlag = false;
bool StartState::RewarCloseFlag = false;
bool StartState::CallShowPrivacyFlag = false;
bool StartState::PrivacyButtonFlag = false;
bool StartState::LangZhFlag = false;
bool StartState::LangHansFlag = false;
float StartState::StartTime = 7.0f;
float StartState::StartTimeOrg = 7.0f;
std::string StartState::RewardType;
double StartState::RewardAmount = 0.0;
int StartState::RewardStatus = 0;
bool StartState::GetRewardAmountFlag = false;

void StartState::ResetStatics() {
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
  LangHansFlag = false;
  StartTime = 7.0f;
  StartTimeOrg = 7.0f;
  ClearRewardStatics();
}

void StartState::ClearRewardStatics() {
  RewardType.clear();
  RewardAmount = 0.0;
  RewardStatus = 0;
  GetRewardAmountFlag = false;
}

bool StartState::IsChineseLanguage(const std::string& language) {
  return language == "ChineseTraditional" || language == "ChineseSimplified";
}
