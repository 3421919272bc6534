#pragma once
// The days on which a daily puzzle was won, as the store keeps them: one key
// per day ("DailyWon20270103"), 1 for the easy puzzle won, 2 for the hard, 3
// for both. The streaks are worked out from the days themselves, so days
// brought in from another machine count at once.
#include <map>
#include <string>

#include "engine/prefs/prefs.h"

class DailyDays {
 public:
  static constexpr const char* kPrefix = "DailyWon";
  static constexpr int kEasyWon = 1, kHardWon = 2;

  struct Streaks {
    int current = 0;  // days in a row up to today (or up to yesterday while today is still open)
    int best = 0;
  };

  static std::string Key(int date);
  // The date of a day's key ("DailyWon20270103" -> 20270103); 0 for any other key.
  static int DateOfKey(const std::string& key);
  // The mark of a win at `diff`, to go into the transaction that counts the game.
  static eng::IntChange MarkWon(int date, int diff);
  // Every won day: date -> its marks.
  static std::map<int, int> WonDays(eng::IPrefs& prefs);
  static Streaks CountStreaks(const std::map<int, int>& won, int today);
};
