#pragma once
// The main menu's controller: difficulty, saved games, help, sound, tile style
// and the privacy button. Its statics (MenuState) are the cross-scene selection
// state that the level selection, the board and the play controller read.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "state/menu_state.h"

namespace eng {
class IPrefs;
class Log;
}

class MenuScript : public eng::Behaviour, public MenuState {
 public:
  static constexpr int PAGE_MAIN = 0;
  static constexpr int PAGE_PROGRESS = 20;
  static constexpr int PAGE_HELP = 30;
  static constexpr int PAGE_SETTINGS = 40;  // the settings page is open
  static constexpr int PAGE_DAILY = 50;     // the daily puzzle page is open
  static constexpr int PAGE_STATS = 60;     // the statistics page is open
  // The focus priority of a page's leading control (the help page's Close, the newest saved game):
  // over the menu's buttons beside the page, such as the privacy button in the corner.
  static constexpr int kPageFocus = 2;

  // A saved-game slot counts while its year is a real one.
  static bool SlotInUse(eng::IPrefs& prefs, int slot);
  // The list's name of a saved game: "Level: " + difficulty + "-" + level, both from 1.
  static std::string SlotLabel(int diff, int level);
  // The scene a game of `SelStyle` is played in: "MainGame" for style 0, "MainGame1" for the others.
  static const char* PlayScene();

  // One slot as the saved-game list reads it; a slot holding no game of the game has year 0.
  struct SlotRow {
    int slot = 0;
    int date[6]{};  // year, month, day, hour, minute, second
    int diff = 0, level = 0;
  };
  // The five slots newest first, empty ones last; games saved in the same second keep their
  // slot order. A slot naming no level of the game is logged and counts as empty.
  static std::vector<SlotRow> ReadSlotRows(eng::IPrefs& prefs, eng::Log& log);
  // The slot a new game is saved into: the list's last row, an empty slot or else the oldest game.
  static int NewGameSlot(eng::IPrefs& prefs, eng::Log& log);

  int MainPage = PAGE_MAIN;
  float KeyBusyTime = 0.0f;
  float CheckRayTime = 0.0f;
  bool ChangeSettingFlag = false;
  bool LangZhFlag = false;
  int RecordLastCheck = 0;

  // The saved-game list: one row per saved game, newest first.
  static constexpr int PbProgressMax = 5;
  int ProgressIdx[10]{};
  int ProgressDateYY[10]{};
  int ProgressDateMM[10]{};
  int ProgressDateDD[10]{};
  int ProgressTimeHH[10]{};
  int ProgressTimeMM[10]{};
  int ProgressTimeSS[10]{};
  int ProgressRegSelDiff[10]{};
  int ProgressRegSelLevel[10]{};
  std::string ProgressStr0[10];
  std::string ProgressStr1[10];
  eng::GameObject* PbProgressObject[10]{};
  eng::GameObject* ProgressDialogObject = nullptr;

  // First frame: settings, pictures, buttons, selection reset and the saved-game list.
  void Start() override;
  // Every frame: privacy button, timers, Escape and the page taps.
  void Update() override;

  void OnButtonPlay(int res);
  void OnButtonContinue();
  void OnButtonHelp();
  void OnButtonReturn();
  void OnButtonSound(bool flag);
  void OnButtonStyle(int rei);
  void OnButtonPrivacy();

  // The sound buttons of the current state; the settings page calls it too.
  void SetSoundStatus();
  // Stores the settings changed since the menu loaded (none: nothing).
  void WriteSetting();

  int CheckProgressStatus();
  void InitProgressMenuObject();
  bool CheckDataMore(int rea1, int rea2) const;
  // Click handler of every saved-game row; resumes the row's game.
  void TaskProgressOnClick();

 private:
  void ReadSetting();
  void ChangeSprite();
  void InitMenuObject();
  void SetStyleStatus();
  void GotoLevel(int ret);
  void Checkray();
  bool Busy() const { return KeyBusyTime > 0.0f || MainPage != PAGE_MAIN; }
  void HidePages();
  void MakeRowTexts(int r);

  eng::GameObject* TitleObject = nullptr;
  eng::GameObject* HelpObject = nullptr;
  eng::GameObject* ContinueObject = nullptr;
  eng::GameObject* PrivacyObject = nullptr;
  eng::GameObject* StyleObjects[3]{};
  eng::GameObject* StyleSelectObject = nullptr;
  eng::GameObject* SoundOnObject = nullptr;
  eng::GameObject* SoundOffObject = nullptr;
  // Stands in for the UI's currently selected object: the row whose click runs.
  eng::GameObject* SelectedRow = nullptr;
  long long helpOpenedFrame_ = -1;  // the frame the help page opened in
};
