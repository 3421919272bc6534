// The menu's saved-game list: scan of the five slots, rows newest first, resume.
#include <algorithm>
#include <cstdio>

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

// Newer first: by year, month, day, hour, minute and second.
bool Newer(const MenuScript::SlotRow& a, const MenuScript::SlotRow& b) {
  return std::lexicographical_compare(std::begin(b.date), std::end(b.date), std::begin(a.date), std::end(a.date));
}

}  // namespace

bool MenuScript::SlotInUse(eng::IPrefs& prefs, int slot) {
  const int year = prefs.getInt(SlotKey("RecordDateYY", slot));
  return year >= 2020 && year <= 2299;
}

std::string MenuScript::SlotLabel(int diff, int level) {
  return "Level: " + std::to_string(diff + 1) + "-" + std::to_string(level + 1);
}

// A slot whose level is not one of the game's can never be resumed: it is
// skipped like an empty one, with a log line.
std::vector<MenuScript::SlotRow> MenuScript::ReadSlotRows(eng::IPrefs& prefs, eng::Log& log) {
  std::vector<SlotRow> rows(PbProgressMax);
  for (int s = 0; s < PbProgressMax; ++s) {
    SlotRow& row = rows[s];
    row.slot = s;
    const char* fields[6] = {"RecordDateYY", "RecordDateMM", "RecordDateDD", "RecordTimeHH", "RecordTimeMM", "RecordTimeSS"};
    for (int f = 0; f < 6; ++f) row.date[f] = prefs.getInt(SlotKey(fields[f], s));
    row.diff = prefs.getInt(SlotKey("RecordSelDiff", s));
    row.level = prefs.getInt(SlotKey("RecordSelLevel", s));
    if (!SlotInUse(prefs, s)) {
      row.date[0] = 0;
    } else if (!TableName::InCatalogue(row.diff, row.level)) {
      log.line("Saved game " + std::to_string(s) + " names no level of the game (difficulty " +
               std::to_string(row.diff) + ", level " + std::to_string(row.level) + "); skipped");
      row.date[0] = 0;
    }
  }
  std::stable_sort(rows.begin(), rows.end(), Newer);
  return rows;
}

int MenuScript::NewGameSlot(eng::IPrefs& prefs, eng::Log& log) { return ReadSlotRows(prefs, log).back().slot; }

void MenuScript::MakeRowTexts(int r) {
  ProgressStr0[r] = SlotLabel(ProgressRegSelDiff[r], ProgressRegSelLevel[r]);
  char date[64];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d  %02d:%02d:%02d", ProgressDateMM[r], ProgressDateDD[r],
                ProgressDateYY[r], ProgressTimeHH[r], ProgressTimeMM[r], ProgressTimeSS[r]);
  ProgressStr1[r] = date;
}

// Scans the slots, sorts them newest first and picks the slot for the next new game.
int MenuScript::CheckProgressStatus() {
  const std::vector<SlotRow> rows = ReadSlotRows(engine().prefs(), engine().log());
  int count = 0;
  for (int r = 0; r < PbProgressMax; ++r) {
    const SlotRow& row = rows[r];
    ProgressIdx[r] = row.slot;
    int* dates[6] = {ProgressDateYY, ProgressDateMM, ProgressDateDD, ProgressTimeHH, ProgressTimeMM, ProgressTimeSS};
    for (int f = 0; f < 6; ++f) dates[f][r] = row.date[f];
    ProgressRegSelDiff[r] = row.diff;
    ProgressRegSelLevel[r] = row.level;
    count += row.date[0] != 0;
    MakeRowTexts(r);
  }
  MinProgressIdx = rows.back().slot;
  engine().log().line("MinProgressIdx " + std::to_string(MinProgressIdx));
  return count;
}

bool MenuScript::CheckDataMore(int rea1, int rea2) const {
  const auto row = [this](int r) {
    return SlotRow{ProgressIdx[r],
                   {ProgressDateYY[r], ProgressDateMM[r], ProgressDateDD[r], ProgressTimeHH[r], ProgressTimeMM[r],
                    ProgressTimeSS[r]}};
  };
  return Newer(row(rea1), row(rea2));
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
