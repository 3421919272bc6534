#pragma once
// Today's puzzle from the calendar date alone, so every player on the same
// date meets the same level and the same deal without asking a server. The
// rule is written out in docs/daily.md; a change to it is a change to every
// player's puzzle of every day.
#include <cstdint>
#include <optional>
#include <string>

namespace levels {

// A calendar date; the game takes the local one.
struct DailyDate {
  int year = 2000, month = 1, day = 1;

  // 20270103 for 3 January 2027 (how the store keeps a day).
  int number() const { return year * 10000 + month * 100 + day; }
  static DailyDate FromNumber(int number) { return {number / 10000, number / 100 % 100, number % 100}; }
  // "2027-01-03".
  std::string text() const;
  // A real date of years 2000 to 9999 from "YYYY-MM-DD"; nullopt for anything else.
  static std::optional<DailyDate> Parse(const std::string& text);
  // The days since 1 January 1970 (for counting consecutive days).
  int dayIndex() const;
  static DailyDate FromDayIndex(int index);
  bool valid() const;
};

struct DailyPuzzle {
  int level = 0;           // from 0, below kDailyLevels
  std::uint64_t seed = 1;  // seeds the game's random source just before the deal
};

// The daily puzzle chooses among the first this many levels of each difficulty.
constexpr int kDailyLevels = 180;

// The puzzle of `date` at difficulty `diff` (0 easy, 1 hard).
DailyPuzzle DailyRule(const DailyDate& date, int diff);

}  // namespace levels
