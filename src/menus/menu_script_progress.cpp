// The menu's saved-game list: scan of the five slots, rows newest first, resume.
#include <cstdio>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "levels/table_name.h"
#include "menus/menu_script.h"

namespace {

std::string SlotKey(const char* name, int slot) { return name + std::to_string(slot); }

void SetRowText(eng::GameObject* row, const char* child, const std::string& text) {
  eng::GameObject* object = row->findChild(child);
  auto* label = object ? object->getComponent<eng::UiText>() : nullptr;
  if (label) label->text = text;
}

}  // namespace

bool MenuScript::SlotInUse(eng::IPrefs& prefs, int slot) {
  const int year = prefs.getInt(SlotKey("RecordDateYY", slot));
  return year >= 2020 && year <= 2299;
}

std::string MenuScript::SlotLabel(int diff, int level) {
  return "Level: " + std::to_string(diff + 1) + "-" + std::to_string(level + 1);
}

void MenuScript::ReadSlot(int s) {
  eng::IPrefs& prefs = engine().prefs();
  ProgressDateYY[s] = prefs.getInt(SlotKey("RecordDateYY", s));
  ProgressDateMM[s] = prefs.getInt(SlotKey("RecordDateMM", s));
  ProgressDateDD[s] = prefs.getInt(SlotKey("RecordDateDD", s));
  ProgressTimeHH[s] = prefs.getInt(SlotKey("RecordTimeHH", s));
  ProgressTimeMM[s] = prefs.getInt(SlotKey("RecordTimeMM", s));
  ProgressTimeSS[s] = prefs.getInt(SlotKey("RecordTimeSS", s));
}

// A slot whose level is not one of the game's can never be resumed: it is
// skipped like an empty one, with a log line.
bool MenuScript::ReadSlotLevel(int s) {
  const int diff = engine().prefs().getInt(SlotKey("RecordSelDiff", s));
  const int level = engine().prefs().getInt(SlotKey("RecordSelLevel", s));
  if (!TableName::InCatalogue(diff, level)) {
    engine().log().line("Saved game " + std::to_string(s) + " names no level of the game (difficulty " +
                        std::to_string(diff) + ", level " + std::to_string(level) + "); skipped");
    return false;
  }
  ProgressRegSelDiff[s] = diff;
  ProgressRegSelLevel[s] = level;
  return true;
}

void MenuScript::SwapRows(int a, int b) {
  for (int* rows : {ProgressIdx, ProgressRegSelDiff, ProgressRegSelLevel, ProgressDateYY, ProgressDateMM,
                    ProgressDateDD, ProgressTimeHH, ProgressTimeMM, ProgressTimeSS})
    std::swap(rows[a], rows[b]);
}

void MenuScript::MakeRowTexts(int r) {
  ProgressStr0[r] = SlotLabel(ProgressRegSelDiff[r], ProgressRegSelLevel[r]);
  char date[64];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d  %02d:%02d:%02d", ProgressDateMM[r], ProgressDateDD[r],
                ProgressDateYY[r], ProgressTimeHH[r], ProgressTimeMM[r], ProgressTimeSS[r]);
  ProgressStr1[r] = date;
}

// Scans the slots, sorts them newest first and picks the slot for the next new game.
int MenuScript::CheckProgressStatus() {
  int count = 0;
  for (int r = 0; r < PbProgressMax; ++r) ProgressIdx[r] = r;
  for (int s = 0; s < PbProgressMax; ++s) {
    ReadSlot(s);
    if (SlotInUse(engine().prefs(), s) && ReadSlotLevel(s)) ++count;
    else ProgressDateYY[s] = 0;
  }
  bool swapped = true;
  for (int pass = 0; pass < 20 && swapped; ++pass) {
    swapped = false;
    for (int j = 0; j < PbProgressMax - 1; ++j)
      if (CheckDataMore(j + 1, j)) {
        SwapRows(j, j + 1);
        swapped = true;
      }
  }
  for (int r = 0; r < PbProgressMax; ++r) MakeRowTexts(r);
  MinProgressIdx = ProgressIdx[PbProgressMax - 1];
  engine().log().line("MinProgressIdx " + std::to_string(MinProgressIdx));
  return count;
}

bool MenuScript::CheckDataMore(int rea1, int rea2) const {
  const int* fields[] = {ProgressDateYY, ProgressDateMM, ProgressDateDD, ProgressTimeHH, ProgressTimeMM, ProgressTimeSS};
  for (const int* field : fields)
    if (field[rea1] != field[rea2]) return field[rea1] > field[rea2];
  return false;
}

// One row per saved game under the first row's place, 145 units apart.
void MenuScript::InitProgressMenuObject() {
  eng::GameObject* origin = engine().find("MenuGroup/Canvas/Progress/PbOrgLoc");
  const float y0 = origin ? origin->localPosition().y : 0.0f;
  eng::GameObject* panel = engine().find("MenuGroup/Canvas/Progress");
  for (int r = 0; r < PbProgressMax && panel; ++r) {
    if (ProgressDateYY[r] < 2020) continue;
    eng::GameObject* row = engine().scene().instantiate("Menu/Progress/PbProgressObject");
    if (!row) break;
    PbProgressObject[r] = row;
    row->setName("PbProgress" + std::to_string(r));
    row->setParent(panel, false);
    row->setLocalPosition({0.0f, y0 - 145.0f * r, 0.0f});
    if (auto* button = row->getComponent<eng::UiButton>()) {
      button->onClick = [this, row] {
        SelectedRow = row;
        TaskProgressOnClick();
      };
      // The keyboard's and pads' focus opens the list on its newest game.
      button->focusPriority = r == 0 ? kPageFocus : 0;
    }
    SetRowText(row, "TextMess", ProgressStr0[r]);
    SetRowText(row, "TextDate", ProgressStr1[r]);
  }
  ProgressDialogObject = panel;
  if (panel) panel->setActive(false);
}

void MenuScript::TaskProgressOnClick() {
  if (KeyBusyTime > 0.0f) return;
  const std::string name = SelectedRow ? SelectedRow->name() : "";
  if (name.size() != 11 || name.front() != 'P' || name.back() < '0' || name.back() > '4') return;
  const int d = name.back() - '0';
  SelProgress = ProgressIdx[d];
  SelDiff = ProgressRegSelDiff[d];
  KeyBusyTime = 2.0f;
  SelLevelB = ProgressRegSelLevel[d];
  SelContinue = true;
  engine().log().line("SelProgress " + std::to_string(SelProgress));
  ScenePage = 1;
  engine().loadScene(PlayScene());
}
