#pragma once
// The main menu's controller. Its statics are the cross-scene selection state
// that the level selection, the board and the play controller read.
#include "engine/core/object.h"

class MenuScript : public eng::Behaviour {
 public:
  static int ScenePage;
  static int SelDiff;
  static int SelLevelB;
  static bool SelContinue;
  static int SelStyle;
  static bool SelSoundFlag;
  static int DefMaxLevelB[2];
  static int RunMaxSubLevelB;
  static int SelProgress;
  static int MinProgressIdx;
  static int SelLevel[3];

  // Restores the program-start values of the statics.
  static void ResetStatics();
};
