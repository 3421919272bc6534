#pragma once
// The play controller of the play scenes: run steps, records, buttons, input
// and HUD. It talks to the board only through named messages and statics.
#include <string>

#include "engine/core/object.h"

class PlayScript : public eng::Behaviour {
 public:
  // Sound ids of PlayAudioIndex.
  static constexpr int AudioIdPaired = 1;
  static constexpr int AudioIdDick = 2;
  static constexpr int AudioIdReshuffle = 3;
  static constexpr int AudioIdCompleted = 4;
  static constexpr int AudioIdGameOver = 5;
  static constexpr int AudioIdGood = 6;
  static constexpr int AudioIdFail = 7;
  static constexpr int AudioIdStart = 8;
  static constexpr int AudioIdHint = 9;
  static constexpr int AudioIdNoPair = 10;
  static constexpr int AudioIdSiii = 11;

  static bool EDITOR_MODE;
  static int PlayAudioIndex;
  static bool LockStatusFlag;
  static int ReqSetLockStatus;
  static int GameOverType;
  static int CurrentScore;
  static int ReshuffleCount;
  static int HintCount;
  static std::string ErrorMessage;
  static bool UnablePairFlag;
  static int BonusIdx[4];

  // Restores the program-start values of the statics.
  static void ResetStatics();
};
