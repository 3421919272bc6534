#include "menus/daily_days.h"

#include <algorithm>
#include <cstring>

#include "levels/daily_rule.h"

std::string DailyDays::Key(int date) { return kPrefix + std::to_string(date); }

int DailyDays::DateOfKey(const std::string& key) {
  const size_t prefix = std::strlen(kPrefix);
  if (key.size() != prefix + 8 || key.compare(0, prefix, kPrefix) != 0) return 0;
  int date = 0;
  for (size_t i = prefix; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    date = date * 10 + (key[i] - '0');
  }
  return levels::DailyDate::FromNumber(date).valid() ? date : 0;
}

eng::IntChange DailyDays::MarkWon(int date, int diff) {
  const int mark = diff != 0 ? kHardWon : kEasyWon;
  return {Key(date), [mark](int marks) { return (marks & (kEasyWon | kHardWon)) | mark; }};
}

std::map<int, int> DailyDays::WonDays(eng::IPrefs& prefs) {
  std::map<int, int> won;
  for (const std::string& key : prefs.keys()) {
    const int date = DateOfKey(key);
    if (date == 0) continue;
    const int marks = prefs.getInt(key) & (kEasyWon | kHardWon);
    if (marks != 0) won[date] = marks;
  }
  return won;
}

DailyDays::Streaks DailyDays::CountStreaks(const std::map<int, int>& won, int today) {
  Streaks streaks;
  int run = 0, last = 0;
  for (const auto& day : won) {
    const int index = levels::DailyDate::FromNumber(day.first).dayIndex();
    run = run > 0 && index == last + 1 ? run + 1 : 1;
    last = index;
    streaks.best = std::max(streaks.best, run);
  }
  const int todayIndex = levels::DailyDate::FromNumber(today).dayIndex();
  // The run that ends on the last won day is still going if that day is today or yesterday.
  if (!won.empty() && (last == todayIndex || last == todayIndex - 1)) streaks.current = run;
  return streaks;
}
