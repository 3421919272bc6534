#pragma once
// The start-scene controller's statics: the requests the other scenes leave
// for it (advertisements, the privacy form), the language the game shows and
// the start timer. StartScript inherits them, so they read
// StartScript::LangZhFlag above the play screen and StartState::LangZhFlag below it.
#include <string>

struct StartState {
  // Requests of the other scenes, in the order they are taken up.
  static bool InterstitialShowFlag;
  static bool InterstitialReloadFlag;
  static bool InterstitialCloseFlag;
  static bool BannerViewReloadFlag;
  static bool BannerViewCloseFlag;
  static bool RewarShowFlag;
  static bool RewarReloadFlag;
  static bool RewarCloseFlag;
  static bool CallShowPrivacyFlag;
  // The menu shows its privacy button while this is set.
  static bool PrivacyButtonFlag;
  static bool LangZhFlag;
  // With LangZhFlag: the Chinese texts are in Simplified characters (else Traditional).
  static bool LangHansFlag;
  static float StartTime;
  static float StartTimeOrg;
  static std::string RewardType;
  static double RewardAmount;
  static int RewardStatus;
  static bool GetRewardAmountFlag;

  // Restores the program-start values of the statics.
  static void ResetStatics();
  // Only the two written forms of Chinese switch the game's pictures and texts.
  static bool IsChineseLanguage(const std::string& language);

 protected:
  static void ClearRewardStatics();
};
