#pragma once
// The play controller's statics: what the board, the menus and the play screen
// share of a running level (sound requests, allowances, score, the game-over
// kind). PlayScript inherits them, so they read PlayScript::CurrentScore above
// the board and PlayState::CurrentScore in it.
#include <string>

struct PlayState {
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
  // The soft click of a press the opening cannot act on yet.
  static constexpr int AudioIdWait = 12;

  static bool EDITOR_MODE;
  static int PlayAudioIndex;
  static bool LockStatusFlag;
  static int ReqSetLockStatus;
  static int GameOverType;
  static int CurrentScore;
  static int ReshuffleCount;
  static int HintCount;
  // Takes back allowed in the running level; kept with a saved game.
  static int UndoCount;
  // Why the last undo was refused, for the message line (0: none pending).
  static constexpr int UndoNothing = 1;  // no tile taken, or the last one has matched
  static constexpr int UndoSpent = 2;    // the level's allowance is used up
  static int UndoRefusal;
  // Seconds of play of the running game (paused dialogs not counted); kept with a saved game.
  static float PlayTime;
  static std::string ErrorMessage;
  static bool UnablePairFlag;
  static int BonusIdx[4];

  // Restores the program-start values of the statics.
  static void ResetStatics();
};
