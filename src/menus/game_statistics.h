#pragma once
// The player's statistics: games played and won per difficulty, the streaks
// of wins, the fastest win and the most points per difficulty, and the last
// results. Each finished game is counted once, by changes that go into the
// same transaction as the game's record.
//
// Played and won are counted per store of origin ("StatPlayed0@" + origin),
// so a store brought in from another machine merges by taking the larger
// count of each origin: bringing it in twice counts its games once.
#include <string>
#include <vector>

#include "engine/platform/system.h"
#include "engine/prefs/prefs.h"

class GameStatistics {
 public:
  static constexpr const char* kOriginKey = "StatOrigin";  // this store's own id: 16 hex digits
  static constexpr const char* kPlayedPrefix = "StatPlayed";  // + diff + "@" + origin
  static constexpr const char* kWonPrefix = "StatWon";        // + diff + "@" + origin
  static constexpr const char* kFastestPrefix = "StatFastest";      // + diff: seconds of the fastest win
  static constexpr const char* kMostPointsPrefix = "StatMostPoints";  // + diff
  static constexpr const char* kStreakKey = "StatStreak";             // wins in a row up to the last game
  static constexpr const char* kBestStreakKey = "StatBestStreak";
  static constexpr const char* kLastAtKey = "StatLastAt";  // when the last game ended (seconds from 2000)
  static constexpr const char* kRecentKey = "StatRecent";  // the last results, oldest first
  static constexpr int kRecent = 30;
  static constexpr int kOriginDigits = 16;

  enum class Outcome { Won, Lost, GaveUp };

  // A game as it ends.
  struct Game {
    int diff = 0;
    Outcome outcome = Outcome::Won;
    int seconds = 0;
    int score = 0;
  };
  // One of the last results, with the game's identity (origin + "-" + its number there).
  struct Result {
    std::string id;
    int diff = 0;
    Outcome outcome = Outcome::Won;
    int seconds = 0;
    int score = 0;
    int at = 0;
  };
  struct PerDifficulty {
    int played = 0, won = 0;
    int fastest = 0;  // seconds; 0: no win yet
    int mostPoints = 0;
  };
  struct Summary {
    PerDifficulty diff[2];
    int streak = 0, bestStreak = 0;
    std::vector<Result> recent;
  };

  // The changes that count `game`, ended at `at`. Its entry among the last
  // results (and the store's origin, the first time) is written to the store
  // now, so the transaction that applies the changes commits it with them.
  static std::vector<eng::IntChange> Count(eng::IPrefs& prefs, const Game& game, int at);
  static Summary Read(eng::IPrefs& prefs);

  // Seconds from 2000-01-01 00:00 to `t`, by the calendar alone.
  static int SecondsOf(const eng::LocalDateTime& t);
  // The origin of a per-origin key ("StatPlayed1@0123456789abcdef" -> its digits; prefix and diff checked), or "".
  static std::string OriginOfKey(const std::string& key, const char* prefix);
  // The last results in and out of their stored text; a damaged entry is dropped.
  static std::vector<Result> ParseRecent(const std::string& text);
  static std::string RecentText(const std::vector<Result>& results);
  // Both lists' results once each (by identity), in the order they ended, the last kRecent of them.
  static std::vector<Result> MergeRecent(const std::vector<Result>& a, const std::vector<Result>& b);

 private:
  static std::string Origin(eng::IPrefs& prefs);
};
