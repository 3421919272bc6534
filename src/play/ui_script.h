#pragma once
// Lays out a canvas with a title, a progress bar and four texts (level, tiles,
// time, best) for the screen's width, and shows the texts and the bar's fill
// from its statics in every GUI pass.
#include <string>

#include "engine/core/object.h"

namespace eng {
class UiText;
}

class UI_Script : public eng::Behaviour {
 public:
  static bool UiTextShowReqFlag;
  static std::string UiTextLevelStr, UiTextTilesStr, UiTextTimeStr, UiTextBestStr;
  static float ProgressBarVal;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  eng::GameObject* UiTitleImageObject = nullptr;
  eng::GameObject* UiProgressBarBackObject = nullptr;
  eng::GameObject* UiProgressBarObject = nullptr;
  eng::GameObject* UiTextLevelObject = nullptr;
  eng::GameObject* UiTextTilesObject = nullptr;
  eng::GameObject* UiTextTimeObject = nullptr;
  eng::GameObject* UiTextBestObject = nullptr;
  float ScaleRateX = 1.0f;
  float TextLocXY[10] = {167, 60, 540, 60, 167, 125, 540, 125, 0, 0};

  // First frame: clears the texts, finds the canvas objects and places them.
  void Start() override;
  // Every GUI pass: the texts and the bar's fill from the statics.
  void OnGUI() override;
  // Button target: says so in the log.
  void BottonProc1();

 private:
  void PlaceTitle(float w, float h);
  void PlaceProgressBar(float w, float h);
  void PlaceTexts(float h);

  eng::UiText* texts_[4] = {};  // the level, tiles, time and best widgets, found once
};
