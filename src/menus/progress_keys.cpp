#include "menus/progress_keys.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "board/make_cube.h"
#include "menus/daily_days.h"
#include "menus/game_settings.h"
#include "menus/game_statistics.h"
#include "menus/level_challenge_script.h"
#include "menus/mirror_setting.h"

namespace {

using Rule = ProgressKeys::Rule;
using Kind = ProgressKeys::Kind;
using Merge = ProgressKeys::Merge;

constexpr int kLevels = 180;
constexpr int kPages = (kLevels + LevelChallengeScript::DefMaxX * LevelChallengeScript::DefMaxY - 1) /
                       (LevelChallengeScript::DefMaxX * LevelChallengeScript::DefMaxY);
constexpr int kPlentyPoints = 100000000;

Rule Int(Kind kind, Merge merge, int low, int high) {
  Rule rule;
  rule.kind = kind;
  rule.merge = merge;
  rule.low = low;
  rule.high = high;
  return rule;
}

Rule Text(Kind kind, Merge merge, std::size_t maxLength) {
  Rule rule;
  rule.kind = kind;
  rule.merge = merge;
  rule.text = true;
  rule.maxLength = maxLength;
  return rule;
}

// `key` is `prefix` followed by a number from 0 to `last` (without leading zeros); the number, or -1.
int NumberAfter(const std::string& key, const std::string& prefix, int last) {
  if (key.size() <= prefix.size() || key.size() > prefix.size() + 4 || key.compare(0, prefix.size(), prefix) != 0)
    return -1;
  const std::string digits = key.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0') return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n <= last ? n : -1;
}

// "RecordBest1_42": a record of difficulty 1, level 42.
bool IsRecordKey(const std::string& key, const char* name) {
  for (int diff = 0; diff < 2; ++diff)
    if (NumberAfter(key, name + std::to_string(diff) + "_", kLevels - 1) >= 0) return true;
  return false;
}

struct SlotField {
  const char* name;
  Rule rule;
};

const SlotField* SlotFields(int& count) {
  static const SlotField fields[] = {
      {"RecordDateYY", Int(Kind::SavedGame, Merge::Slot, 0, 9999)},
      {"RecordDateMM", Int(Kind::SavedGame, Merge::Slot, 0, 12)},
      {"RecordDateDD", Int(Kind::SavedGame, Merge::Slot, 0, 31)},
      {"RecordTimeHH", Int(Kind::SavedGame, Merge::Slot, 0, 23)},
      {"RecordTimeMM", Int(Kind::SavedGame, Merge::Slot, 0, 59)},
      {"RecordTimeSS", Int(Kind::SavedGame, Merge::Slot, 0, 60)},
      {"RecordSelLevel", Int(Kind::SavedGame, Merge::Slot, 0, kLevels - 1)},
      {"RecordSelDiff", Int(Kind::SavedGame, Merge::Slot, 0, 1)},
      {"RecordLastScore", Int(Kind::SavedGame, Merge::Slot, 0, kPlentyPoints)},
      {"RecordHintCount", Int(Kind::SavedGame, Merge::Slot, 0, 99)},
      {"RecordReshuffleCount", Int(Kind::SavedGame, Merge::Slot, 0, 99)},
      {MakeCube::kUndoCountKey, Int(Kind::SavedGame, Merge::Slot, 0, 99)},
      {MakeCube::kPlayTimeKey, Int(Kind::SavedGame, Merge::Slot, 0, kPlentyPoints)},
      {"RecordProgressVal", Text(Kind::SavedGame, Merge::Slot, MakeCube::RemarkCubeMax)},
      {"RecordProgressSid", Text(Kind::SavedGame, Merge::Slot, MakeCube::RemarkCubeMax)},
      {"RecordProgressTab", Text(Kind::SavedGame, Merge::Slot, MakeCube::RemarkCubeMax)},
      {"RemarkSpaceTabBuf", Text(Kind::SavedGame, Merge::Slot, MakeCube::RemarkSpaceMax)},
      {MakeCube::kTakenOrderKey, Text(Kind::SavedGame, Merge::Slot, 6 * MakeCube::RemarkCubeMax)},
      {MakeCube::kTrayTilesKey, Text(Kind::SavedGame, Merge::Slot, 6 * MakeCube::RemarkCubeMax)},
  };
  count = static_cast<int>(std::size(fields));
  return fields;
}

std::optional<Rule> SettingRule(const std::string& key) {
  const struct {
    const char* key;
    int high;
  } settings[] = {{"SelSoundFlag", 1},           {"SelStyle", 2},
                  {MirrorSetting::kKey, 1},      {GameSettings::kVolumeKey, 100},
                  {GameSettings::kLanguageKey, 2}, {GameSettings::kTapViewKey, 1},
                  {GameSettings::kColourBlindKey, 1}, {GameSettings::kDimCoveredKey, 1},
                  {GameSettings::kReducedMotionKey, 1}, {GameSettings::kScriptKey, 1},
                  {"CurrentLevel0", kLevels - 1}, {"CurrentLevel1", kLevels - 1},
                  {"SelPage0", kPages - 1},      {"SelPage1", kPages - 1}};
  for (const auto& s : settings)
    if (key == s.key) return Int(Kind::Setting, Merge::TakeIfMissing, 0, s.high);
  return std::nullopt;
}

std::optional<Rule> StatisticRule(const std::string& key) {
  using S = GameStatistics;
  if (key == S::kOriginKey) return Text(Kind::Statistic, Merge::Never, S::kOriginDigits);
  if (!S::OriginOfKey(key, S::kPlayedPrefix).empty() || !S::OriginOfKey(key, S::kWonPrefix).empty())
    return Int(Kind::Statistic, Merge::Max, 0, INT_MAX);
  if (NumberAfter(key, S::kFastestPrefix, 1) >= 0) return Int(Kind::Statistic, Merge::MinPositive, 0, INT_MAX);
  if (NumberAfter(key, S::kMostPointsPrefix, 1) >= 0) return Int(Kind::Statistic, Merge::Max, 0, INT_MAX);
  if (key == S::kBestStreakKey) return Int(Kind::Statistic, Merge::Max, 0, INT_MAX);
  if (key == S::kStreakKey || key == S::kLastAtKey) return Int(Kind::Statistic, Merge::Streak, 0, INT_MAX);
  if (key == S::kRecentKey) return Text(Kind::Statistic, Merge::Recent, 4096);
  return std::nullopt;
}

}  // namespace

const char* const* ProgressKeys::SlotNames(int& count) {
  static const char* names[32];
  const SlotField* fields = SlotFields(count);
  for (int i = 0; i < count; ++i) names[i] = fields[i].name;
  return names;
}

std::optional<ProgressKeys::Rule> ProgressKeys::Of(const std::string& key) {
  if (auto rule = SettingRule(key)) return rule;
  if (IsRecordKey(key, "RecordBest")) return Int(Kind::Record, Merge::Max, 0, kPlentyPoints);
  if (IsRecordKey(key, "RecordCount")) return Int(Kind::Record, Merge::Max, 0, 999999);
  if (key == "RunMaxLevel" || key == "RunMaxLevel1") return Int(Kind::Unlock, Merge::Max, 0, kLevels);
  if (key == kLastSlotKey) return Int(Kind::SavedGame, Merge::Never, 0, 90 + kSlots - 1);
  int count = 0;
  const SlotField* fields = SlotFields(count);
  for (int i = 0; i < count; ++i) {
    const int slot = NumberAfter(key, fields[i].name, kSlots - 1);
    if (slot < 0 || key.size() != std::strlen(fields[i].name) + 1) continue;
    Rule rule = fields[i].rule;
    rule.slot = slot;
    rule.slotName = fields[i].name;
    return rule;
  }
  if (DailyDays::DateOfKey(key) != 0) return Int(Kind::DailyDay, Merge::BitOr, 0, DailyDays::kEasyWon | DailyDays::kHardWon);
  return StatisticRule(key);
}

bool ProgressKeys::IntFits(const Rule& rule, int value) { return !rule.text && value >= rule.low && value <= rule.high; }

// Texts are the saved game's digits and lists, the statistics' entries and
// the origin: printable ASCII without spaces.
bool ProgressKeys::TextFits(const Rule& rule, const std::string& value) {
  return rule.text && value.size() <= rule.maxLength &&
         std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 127; });
}
