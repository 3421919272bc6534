#pragma once
// The main menu's statics: the cross-scene selection state (difficulty, level,
// saved-game slot, style, sound) that the level selection, the board and the
// play controller read. MenuScript inherits them, so they read
// MenuScript::SelDiff above the board and MenuState::SelDiff in it.
struct MenuState {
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
  // The date (20270103) of the daily puzzle being played; 0 for a level of the
  // level selection. A daily keeps no record, unlock or saved game.
  static int SelDaily;

  // Restores the program-start values of the statics.
  static void ResetStatics();
};
