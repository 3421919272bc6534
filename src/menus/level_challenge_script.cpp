#include "menus/level_challenge_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "menus/menu_script.h"

int LevelChallengeScript::RunMaxLevel = 0;
int LevelChallengeScript::RecordScore[501] = {};
int LevelChallengeScript::RecordCount[501] = {};

void LevelChallengeScript::ResetStatics() {
  RunMaxLevel = 0;
  std::fill(std::begin(RecordScore), std::end(RecordScore), 0);
  std::fill(std::begin(RecordCount), std::end(RecordCount), 0);
}

namespace {

constexpr int kPageCells = LevelChallengeScript::DefMaxX * LevelChallengeScript::DefMaxY;
constexpr int kRecordLevels = 180;

eng::UiText* TextOf(eng::GameObject* object) { return object ? object->getComponent<eng::UiText>() : nullptr; }

void SetActive(eng::GameObject* object, bool on) {
  if (object) object->setActive(on);
}

}  // namespace

// First frame of every load: the grid is read again from the store.
void LevelChallengeScript::Start() {
  MenuScript::SelDaily = 0;  // a level chosen here is the level itself, never a daily puzzle
  SelDiff = MenuScript::SelDiff;
  DefMaxLevelB = MenuScript::DefMaxLevelB[SelDiff == 0 ? 0 : 1];
  SelPageMax = std::max(1, (DefMaxLevelB + kPageCells - 1) / kPageCells);
  std::fill(std::begin(RecordScore), std::end(RecordScore), 0);
  std::fill(std::begin(RecordCount), std::end(RecordCount), 0);
  StepCount = 0.1f;
  Langauge = engine().systemLanguage();
  engine().log().line("Lang = " + Langauge);
  ReadRecord();
  InitGuiObject();
  SelLevelOld = ReadCurrentLevel(SelDiff);
  // No level picked here yet: the page of the next level to play, not the first one.
  const bool picked = engine().prefs().hasKey("SelPage" + std::to_string(SelDiff));
  SelPage = picked ? ReadSelPage(SelDiff) : std::min(RunMaxLevel, DefMaxLevelB - 1) / kPageCells;
  if (SelPage < 0 || SelPage >= SelPageMax) SelPage = 0;
  RunStep = 1000;
}

// Every frame; the lock runs down twice, so a lock of 3.2 lasts about 1.6 s.
void LevelChallengeScript::Update() {
  const float dt = engine().time().deltaTime;
  if (KeyBusyTime > 0.0f) KeyBusyTime -= dt;
  if (StepCount >= 0.0f) StepCount -= dt;
  switch (RunStep) {
    case 1000:
      SetItemNameVal();
      StepCount = 0.1f;
      RunStep = 1001;
      break;
    case 1001:
      if (StepCount <= 0.0f) {
        StepCount = -1.0f;
        RunStep = 1002;
      }
      break;
    case 9900:
      RunStep = 9999;
      engine().loadScene("Menu");
      break;
    default:
      break;
  }
  if (KeyBusyTime >= 0.0f) KeyBusyTime -= dt;
}

void LevelChallengeScript::OnGUI() {
  if (engine().input().getKeyDown(eng::Key::Escape)) RunStep = 9900;
}

void LevelChallengeScript::RememberLevel(eng::IPrefs& prefs, int diff, int level) {
  prefs.setInt("CurrentLevel" + std::to_string(diff), level);
  prefs.setInt("SelPage" + std::to_string(diff), level / kPageCells);
}

void LevelChallengeScript::ReadRecord() {
  eng::IPrefs& prefs = engine().prefs();
  const int v = prefs.getInt(SelDiff == 0 ? "RunMaxLevel" : "RunMaxLevel1");
  RunMaxLevel = v;
  MenuScript::RunMaxSubLevelB = v;
  const std::string d = std::to_string(SelDiff);
  for (int i = 0; i < kRecordLevels; ++i) {
    const std::string level = d + "_" + std::to_string(i);
    RecordScore[i] = std::max(0, prefs.getInt("RecordBest" + level));
    const int count = prefs.getInt("RecordCount" + level);
    RecordCount[i] = count >= 1000 ? 999 : count;
  }
  if (RunMaxLevel < 0) RunMaxLevel = 0;
}

void LevelChallengeScript::InitGuiObject() {
  MenuPanel = engine().find("UiPanel");
  SetActive(engine().find(SelDiff != 0 ? "UiPanel/Canvas/ImageLevelA" : "UiPanel/Canvas/ImageLevelB"), false);
  for (int i = 0; i < kPageCells; ++i) {
    const std::string cell = "UiPanel/Canvas/LvCell" + std::to_string(i);
    ChildCellObjects[i] = engine().find(cell);
    ChildCellNameStr[i] = TextOf(engine().find(cell + "/StrName"));
    ChildCellValueStr[i] = TextOf(engine().find(cell + "/StrVal"));
    ChildUnLockObjects[i] = engine().find(cell + "/Button");
    ChildLockObjects[i] = engine().find(cell + "/ImageLock");
    WinCountStr[i] = TextOf(engine().find(cell + "/StrWins"));
    if (!ChildCellObjects[i]) engine().log().line("Level cell missing: " + cell);
    for (eng::UiText* text : {ChildCellNameStr[i], ChildCellValueStr[i]})
      if (text) text->text = "";
  }
  PageStr = TextOf(engine().find("UiPanel/Canvas/PageText"));
}

void LevelChallengeScript::SetItemNameVal() {
  for (int i = 0; i < kPageCells; ++i) {
    const int level = SelPage * kPageCells + i;
    eng::UiText* name = ChildCellNameStr[i];
    eng::UiText* value = ChildCellValueStr[i];
    if (value) value->text = "";
    if (name) {
      name->text = std::to_string(level + 1);
      name->color = level == SelLevelOld ? eng::Color(0.0f, 0.7f, 0.71f, 0.9f) : eng::Color(0.9f, 0.9f, 0.9f, 1.0f);
    }
    const bool locked = level > RunMaxLevel;
    SetActive(ChildUnLockObjects[i], !locked);
    // The keyboard's and pads' focus starts on the level played last.
    if (auto* button = ChildUnLockObjects[i] ? ChildUnLockObjects[i]->getComponent<eng::UiButton>() : nullptr)
      button->focusPriority = level == SelLevelOld ? 1 : 0;
    SetActive(ChildLockObjects[i], locked);
    if (!locked && value && RecordScore[level] > 1) value->text = std::to_string(RecordScore[level]);
    ShowExtras(i, level);
  }
  if (PageStr) PageStr->text = std::to_string(SelPage + 1) + " / " + std::to_string(SelPageMax);
}

// The win count under an open level's score; empty on locked levels and unplayed ones.
void LevelChallengeScript::ShowExtras(int i, int level) {
  if (!WinCountStr[i]) return;
  const int wins = level < kRecordLevels && level <= RunMaxLevel ? RecordCount[level] : 0;
  WinCountStr[i]->text = wins > 0 ? "\xE2\x98\x85 " + std::to_string(wins) : "";
}

void LevelChallengeScript::OnButtonItem(int rei) {
  if (KeyBusyTime > 0.0f) return;
  SelLevel = rei + SelPage * kPageCells;
  KeyBusyTime = 3.2f;
  engine().log().line("sel locked ??" + std::to_string(rei) + " " + std::to_string(RunMaxLevel) + " " +
                      std::to_string(SelPage));
  if (SelLevel >= DefMaxLevelB) {
    engine().log().line("sel Out Range!");
    return;
  }
  if (SelLevel > RunMaxLevel) {
    engine().log().line("sel locked!");
    return;
  }
  WriteSelPage(SelDiff);
  MenuScript::SelLevelB = SelLevel;
  WriteCurrentLevel(SelDiff, SelLevel);
  engine().loadScene(MenuScript::PlayScene());
}

void LevelChallengeScript::TurnPage(int page, bool right) {
  KeyBusyTime = 0.2f;
  SelPage = page;
  RunStep = 1000;
  const std::string shown = std::to_string(SelPage);
  engine().log().line(right ? "sel right" + shown + " " + std::to_string(SelPageMax) : "sel Left" + shown);
}

void LevelChallengeScript::OnButtonLeft() {
  if (KeyBusyTime > 0.0f) return;
  TurnPage(SelPage == 0 ? SelPageMax - 1 : SelPage - 1, false);
}

void LevelChallengeScript::OnButtonRight() {
  if (KeyBusyTime > 0.0f) return;
  TurnPage(SelPage >= SelPageMax - 1 ? 0 : SelPage + 1, true);
}

void LevelChallengeScript::OnButtonLeftFast() {
  if (KeyBusyTime > 0.0f) return;
  TurnPage(SelPage < 6 ? 0 : SelPage - 5, false);
}

void LevelChallengeScript::OnButtonRightFast() {
  if (KeyBusyTime > 0.0f) return;
  TurnPage(SelPage >= SelPageMax - 5 ? SelPageMax - 1 : SelPage + 5, true);
}

void LevelChallengeScript::OnButtonHome() {
  if (KeyBusyTime > 0.0f) return;
  RunStep = 9900;
  KeyBusyTime = 1.5f;
  engine().log().line("sel home" + std::to_string(SelPage));
}

// Any level of the difficulty, locked ones too, always in "MainGame".
void LevelChallengeScript::OnButtonRandom() {
  if (KeyBusyTime > 0.0f) return;
  KeyBusyTime = 1.2f;
  SelLevel = engine().random().range(0, DefMaxLevelB);
  engine().log().line("sel random" + std::to_string(SelPage));
  MenuScript::SelLevelB = SelLevel;
  WriteCurrentLevel(SelDiff, SelLevel);
  engine().loadScene("MainGame");
}

int LevelChallengeScript::ReadCurrentLevel(int ret) {
  return engine().prefs().getInt("CurrentLevel" + std::to_string(ret));
}

void LevelChallengeScript::WriteCurrentLevel(int ret, int rel) {
  engine().prefs().setInt("CurrentLevel" + std::to_string(ret), rel);
}

int LevelChallengeScript::ReadSelPage(int ret) { return engine().prefs().getInt("SelPage" + std::to_string(ret)); }

void LevelChallengeScript::WriteSelPage(int ret) {
  engine().prefs().setInt("SelPage" + std::to_string(ret), SelPage);
}
