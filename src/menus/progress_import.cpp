#include "menus/progress_import.h"

#include <map>
#include <set>

#include "menus/game_statistics.h"
#include "menus/progress_keys.h"

namespace {

using Entry = ProgressFile::Entry;
using Merge = ProgressKeys::Merge;
using Kind = ProgressKeys::Kind;

// A saved game's values by slot key name; a name the game did not write is missing.
using SlotGame = std::map<std::string, Entry>;

SlotGame FileSlot(const ProgressFile& file, int slot) {
  SlotGame game;
  for (const Entry& e : file.entries) {
    const auto rule = ProgressKeys::Of(e.key);
    if (rule && rule->merge == Merge::Slot && rule->slot == slot) game[rule->slotName] = e;
  }
  return game;
}

SlotGame StoredSlot(eng::IPrefs& prefs, int slot) {
  SlotGame game;
  int count = 0;
  const char* const* names = ProgressKeys::SlotNames(count);
  for (int i = 0; i < count; ++i) {
    const std::string key = ProgressKeys::SlotKey(names[i], slot);
    if (!prefs.hasKey(key)) continue;
    const auto rule = ProgressKeys::Of(key);
    Entry e{key, rule->text, rule->text ? 0 : prefs.getInt(key), rule->text ? prefs.getString(key) : ""};
    game[names[i]] = e;
  }
  return game;
}

bool InUse(const SlotGame& game) {
  const auto year = game.find("RecordDateYY");
  return year != game.end() && !year->second.text && ProgressKeys::SlotYearInUse(year->second.number);
}

bool SameGame(const SlotGame& a, const SlotGame& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [name, e] : a) {
    const auto other = b.find(name);
    if (other == b.end() || other->second.text != e.text || other->second.number != e.number ||
        other->second.value != e.value)
      return false;
  }
  return true;
}

// The records' level ("RecordBest1_42" and "RecordCount1_42" are one level).
std::string LevelOfRecord(const std::string& key) { return key.substr(key.find_first_of("01")); }

}  // namespace

bool ProgressImport::Counts::any() const {
  return records || unlocks || savedGames || dailyDays || games || settings || otherStatistics;
}

ProgressImport ProgressImport::Plan(eng::IPrefs& prefs, const ProgressFile& file) {
  ProgressImport plan;
  std::set<std::string> levels;
  for (const Entry& e : file.entries) {
    const size_t before = plan.writes.size();
    plan.planValue(prefs, e);
    if (plan.writes.size() != before && ProgressKeys::Of(e.key)->kind == Kind::Record) levels.insert(LevelOfRecord(e.key));
  }
  plan.counts.records = static_cast<int>(levels.size());
  plan.planStreak(prefs, file);
  plan.planSavedGames(prefs, file);
  return plan;
}

void ProgressImport::planValue(eng::IPrefs& prefs, const Entry& e) {
  const ProgressKeys::Rule rule = *ProgressKeys::Of(e.key);
  const bool stored = prefs.hasKey(e.key);
  const int local = rule.text ? 0 : prefs.getInt(e.key);
  switch (rule.merge) {
    case Merge::TakeIfMissing:
      if (stored) return;
      setInt(e.key, e.number);
      ++counts.settings;
      return;
    case Merge::Max:
      if (e.number <= local) return;  // a missing value reads 0, and a 0 brings nothing
      setInt(e.key, e.number);
      if (rule.kind == Kind::Unlock) counts.unlocks += e.number - local;
      else if (!GameStatistics::OriginOfKey(e.key, GameStatistics::kPlayedPrefix).empty()) counts.games += e.number - local;
      else if (rule.kind == Kind::Statistic && GameStatistics::OriginOfKey(e.key, GameStatistics::kWonPrefix).empty())
        ++counts.otherStatistics;
      return;
    case Merge::MinPositive:
      if (e.number <= 0 || (local > 0 && e.number >= local)) return;
      setInt(e.key, e.number);
      ++counts.otherStatistics;
      return;
    case Merge::BitOr:
      if ((local | e.number) == local) return;
      setInt(e.key, local | e.number);
      ++counts.dailyDays;
      return;
    case Merge::Recent: {
      const std::string mine = prefs.getString(e.key);
      const std::string merged = GameStatistics::RecentText(
          GameStatistics::MergeRecent(GameStatistics::ParseRecent(mine), GameStatistics::ParseRecent(e.value)));
      if (merged == mine) return;
      setText(e.key, merged);
      ++counts.otherStatistics;
      return;
    }
    case Merge::Slot:    // planSavedGames
    case Merge::Streak:  // planStreak
    case Merge::Never:
      return;
  }
}

// The streak goes with the last game: the store whose last game ended later holds it.
void ProgressImport::planStreak(eng::IPrefs& prefs, const ProgressFile& file) {
  const Entry* streak = nullptr;
  const Entry* lastAt = nullptr;
  for (const Entry& e : file.entries) {
    if (e.key == GameStatistics::kStreakKey) streak = &e;
    if (e.key == GameStatistics::kLastAtKey) lastAt = &e;
  }
  if (!streak || !lastAt || lastAt->number <= prefs.getInt(GameStatistics::kLastAtKey)) return;
  setInt(GameStatistics::kLastAtKey, lastAt->number);
  if (streak->number != prefs.getInt(GameStatistics::kStreakKey)) {
    setInt(GameStatistics::kStreakKey, streak->number);
    ++counts.otherStatistics;
  }
}

// Each saved game of the file that is not here yet goes into a free slot, whole.
void ProgressImport::planSavedGames(eng::IPrefs& prefs, const ProgressFile& file) {
  SlotGame local[ProgressKeys::kSlots];
  for (int s = 0; s < ProgressKeys::kSlots; ++s) local[s] = StoredSlot(prefs, s);
  int firstAdded = -1;
  int count = 0;
  const char* const* names = ProgressKeys::SlotNames(count);
  for (int from = 0; from < ProgressKeys::kSlots; ++from) {
    const SlotGame game = FileSlot(file, from);
    if (!InUse(game)) continue;
    // The same slot number where it is free, so a fresh store gets the saved games as they were.
    bool here = false;
    int free = InUse(local[from]) ? -1 : from;
    for (int s = 0; s < ProgressKeys::kSlots; ++s) {
      if (InUse(local[s])) here = here || SameGame(local[s], game);
      else if (free < 0) free = s;
    }
    if (here) continue;
    if (free < 0) {
      ++counts.savedGamesNoRoom;
      continue;
    }
    for (int i = 0; i < count; ++i) {
      const std::string key = ProgressKeys::SlotKey(names[i], free);
      const auto it = game.find(names[i]);
      if (it == game.end()) writes.push_back({key, false, 0, "", true});
      else if (it->second.text) setText(key, it->second.value);
      else setInt(key, it->second.number);
    }
    local[free] = game;
    ++counts.savedGames;
    if (firstAdded < 0) firstAdded = free;
  }
  // The resume looks for the mark of a saved game before it reads one.
  if (firstAdded >= 0 && prefs.getInt(ProgressKeys::kLastSlotKey) < 90) setInt(ProgressKeys::kLastSlotKey, 90 + firstAdded);
}

void ProgressImport::apply(eng::IPrefs& prefs) const {
  for (const Write& w : writes) {
    if (w.erase) prefs.deleteKey(w.key);
    else if (w.text) prefs.setString(w.key, w.value);
    else prefs.setInt(w.key, w.number);
  }
  prefs.commit();
}
