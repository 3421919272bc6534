#pragma once
// The start-scene controller: language check, start timer, consent and the
// advertisement scheduler. Other scenes talk to it only through its flags.
// It survives every scene load, so its per-frame work runs in every scene.
#include <string>

#include "engine/core/object.h"

class StartScript : public eng::Behaviour {
 public:
  static bool InterstitialShowFlag;
  static bool InterstitialReloadFlag;
  static bool InterstitialCloseFlag;
  static bool BannerViewReloadFlag;
  static bool BannerViewCloseFlag;
  static bool RewarShowFlag;
  static bool RewarReloadFlag;
  static bool RewarCloseFlag;
  static bool CallShowPrivacyFlag;
  static bool PrivacyButtonFlag;
  static bool LangZhFlag;
  static float StartTime;
  static float StartTimeOrg;

  // Restores the program-start values of the statics.
  static void ResetStatics();
  // Only the two written forms of Chinese switch the game's pictures and texts.
  static bool IsChineseLanguage(const std::string& language);

  // On creation: keep this object across loads and read the system language.
  void Awake() override;
  // Every frame: the start timer first, whatever the rest of the frame does.
  void Update() override;

  // Loads the menu.
  void Start1();

 private:
  void CheckLanguage();
  void RunStartTimer();
};
