#pragma once
// The level-selection controller: a grid of 20 levels a page of the difficulty
// chosen in the menu, with locks, best scores and the last level marked.
// Its statics tell the play controller which levels are open.
#include <string>

#include "engine/core/object.h"

namespace eng {
class UiText;
class IPrefs;
}  // namespace eng

class LevelChallengeScript : public eng::Behaviour {
 public:
  static int RunMaxLevel;
  static int RecordScore[501];
  static int RecordCount[501];

  // Restores the program-start values of the statics.
  static void ResetStatics();
  // Marks a level played from elsewhere as the last one, so this screen opens on its page.
  static void RememberLevel(eng::IPrefs& prefs, int diff, int level);

  static constexpr int DefMaxX = 4;
  static constexpr int DefMaxY = 5;

  eng::GameObject* ChildCellObjects[30]{};
  eng::UiText* ChildCellNameStr[30]{};
  eng::UiText* ChildCellValueStr[30]{};
  eng::GameObject* ChildUnLockObjects[30]{};
  eng::GameObject* ChildLockObjects[30]{};
  eng::GameObject* MenuPanel = nullptr;
  int SelDiff = 0;
  int DefMaxLevelB = 180;
  int SelPageMax = 1;
  int SelPage = 0;
  int SelLevel = 0;
  int SelLevelOld = 0;
  float KeyBusyTime = 0.0f;
  float StepCount = 0.0f;
  int RunStep = 0;
  std::string Langauge;

  // First frame: records, cells, last level and page from the store.
  void Start() override;
  // Every frame: the lock, the page drawing and the way back to the menu.
  void Update() override;
  // Every GUI pass: Escape goes back to the menu.
  void OnGUI() override;

  void OnButtonItem(int rei);
  void OnButtonLeft();
  void OnButtonRight();
  void OnButtonLeftFast();
  void OnButtonRightFast();
  void OnButtonHome();
  void OnButtonRandom();

  // Draws the page: numbers, marks, locks and best scores.
  void SetItemNameVal();

 private:
  void ReadRecord();
  void InitGuiObject();
  int ReadCurrentLevel(int ret);
  void WriteCurrentLevel(int ret, int rel);
  int ReadSelPage(int ret);
  void WriteSelPage(int ret);
  void TurnPage(int page, bool right);
  void ShowExtras(int i, int level);

  eng::UiText* WinCountStr[30]{};
  eng::UiText* PageStr = nullptr;
};
