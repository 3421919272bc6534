#pragma once
// Bringing a progress file into the store: records and unlocks by the larger
// value, won daily days added, statistics merged by the store they came from
// and by game (so the same file brought in twice counts once), saved games
// into free slots unless the same game is here already, and settings only
// where this store has none. The plan says what will change before anything does.
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "menus/progress_file.h"

class ProgressImport {
 public:
  // What the import changes, for the player to see first.
  struct Counts {
    int records = 0;        // levels whose best score or win count rises
    int unlocks = 0;        // levels opened
    int savedGames = 0;     // saved games added
    int savedGamesNoRoom = 0;  // saved games left out: no free slot
    int dailyDays = 0;      // days whose daily puzzles are marked won
    int games = 0;          // finished games added to the statistics
    int settings = 0;       // settings taken (this store had none)
    int otherStatistics = 0;  // best times, points, streaks and recent results
    bool any() const;
  };
  struct Write {
    std::string key;
    bool text = false;
    int number = 0;
    std::string value;
    bool erase = false;
  };

  Counts counts;
  std::vector<Write> writes;

  static ProgressImport Plan(eng::IPrefs& prefs, const ProgressFile& file);
  // The plan's writes in one commit.
  void apply(eng::IPrefs& prefs) const;

 private:
  void planValue(eng::IPrefs& prefs, const ProgressFile::Entry& entry);
  void planStreak(eng::IPrefs& prefs, const ProgressFile& file);
  void planSavedGames(eng::IPrefs& prefs, const ProgressFile& file);
  void setInt(const std::string& key, int value) { writes.push_back({key, false, value, "", false}); }
  void setText(const std::string& key, const std::string& value) { writes.push_back({key, true, 0, value, false}); }
};
