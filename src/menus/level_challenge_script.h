#pragma once
// The level-selection controller. Its static tells which levels are open.
#include "engine/core/object.h"

class LevelChallengeScript : public eng::Behaviour {
 public:
  static int RunMaxLevel;

  // Restores the program-start values of the statics.
  static void ResetStatics();
};
