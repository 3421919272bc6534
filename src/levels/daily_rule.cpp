#include "levels/daily_rule.h"

#include <chrono>
#include <cstdio>

#include "engine/core/hash.h"

namespace levels {

std::string DailyDate::text() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

bool DailyDate::valid() const {
  if (year < 2000 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  using namespace std::chrono;
  return year_month_day{std::chrono::year{year} / month / day}.ok();
}

std::optional<DailyDate> DailyDate::Parse(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  const auto digits = [&text](size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const DailyDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
  return date.valid() ? std::optional(date) : std::nullopt;
}

int DailyDate::dayIndex() const {
  using namespace std::chrono;
  const sys_days days{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
  return static_cast<int>(days.time_since_epoch().count());
}

DailyDate DailyDate::FromDayIndex(int index) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{days{index}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// FNV-1a of "YYYY-MM-DD:easy" (or ":hard"), finished by SplitMix64: its value
// modulo the level count is the level; the same mix once more, its top 31 bits
// plus one, the seed.
DailyPuzzle DailyRule(const DailyDate& date, int diff) {
  const std::uint64_t first = eng::Mix64(eng::Fnv1a64(date.text() + (diff != 0 ? ":hard" : ":easy")));
  const std::uint64_t second = eng::Mix64(first ^ 0x9e3779b97f4a7c15ull);
  return {static_cast<int>(first % kDailyLevels), (second >> 33) + 1};
}

}  // namespace levels
