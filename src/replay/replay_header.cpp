#include "replay/replay_header.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>

#include "ads/local_consent_service.h"
#include "engine/core/engine.h"
#include "engine/input/replay_text.h"
#include "engine/input/replay_writer.h"
#include "engine/prefs/prefs.h"
#include "board/make_cube.h"
#include "menus/game_settings.h"
#include "menus/game_statistics.h"
#include "menus/menu_script.h"
#include "menus/mirror_setting.h"
#include "menus/progress_keys.h"
#include "play/first_play_guide.h"

namespace {

using eng::ReplayText;

std::string Slot(const char* name, int slot) { return name + std::to_string(slot); }

std::string DateText(const eng::LocalDateTime& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                d.second);
  return text;
}

std::optional<eng::LocalDateTime> ParseDate(const std::string& text) {
  eng::LocalDateTime d{};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute, &d.second,
                  &tail) != 6)
    return std::nullopt;
  const bool valid = d.year >= 1970 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                     d.day <= 31 && d.hour >= 0 && d.hour <= 23 && d.minute >= 0 && d.minute <= 59 &&
                     d.second >= 0 && d.second <= 60;
  return valid ? std::optional(d) : std::nullopt;
}

std::optional<int> ParseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const bool negative = text[0] == '-';
  const auto count = ReplayText::ParseCount(negative ? text.substr(1) : text);
  if (!count || *count > 2147483647LL + (negative ? 1 : 0)) return std::nullopt;
  return static_cast<int>(negative ? -*count : *count);
}

// The first word of a value and what follows it.
std::pair<std::string, std::string> SplitFirst(const std::string& value) {
  const auto space = value.find_first_of(" \t");
  if (space == std::string::npos) return {value, ""};
  const auto rest = value.find_first_not_of(" \t", space);
  return {value.substr(0, space), rest == std::string::npos ? "" : value.substr(rest)};
}

// Reads header lines into a header, keeping the first fault.
class HeaderReader {
 public:
  HeaderReader(ReplayHeader& header, const std::vector<GameOptionInfo>& known) : header_(header), known_(known) {}

  bool read(const std::vector<eng::Replay::HeaderLine>& lines) {
    for (const auto& l : lines) {
      line_ = l.line;
      if (!readLine(l.key, l.value)) return false;
    }
    for (const char* key : {"game", "seed", "size", "language", "date", "scene"})
      if (!seen_.count(key)) return fail(std::string("the header has no \"") + key + "\" line");
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  bool readLine(const std::string& key, const std::string& value) {
    using Reader = std::function<bool(const std::string&)>;
    const std::map<std::string, Reader> readers{
        {"game", [this](const std::string& v) { return readGame(v); }},
        {"seed", [this](const std::string& v) { return readSeed(v); }},
        {"size", [this](const std::string& v) { return readSize(v); }},
        {"language", [this](const std::string& v) { return readText(v, header_.language); }},
        {"date", [this](const std::string& v) { return readDate(v); }},
        {"scene", [this](const std::string& v) { return readText(v, header_.scene); }},
        {"option", [this](const std::string& v) { return readOption(v); }},
        {"int", [this](const std::string& v) { return readPref(v, false); }},
        {"text", [this](const std::string& v) { return readPref(v, true); }},
        {"resource", [this](const std::string& v) { return readResource(v); }},
    };
    const auto reader = readers.find(key);
    if (reader == readers.end()) return failAt("unknown header line \"" + key + "\"");
    const bool repeatable = key == "option" || key == "int" || key == "text" || key == "resource";
    if (!repeatable && !seen_.insert(key).second) return failAt("a second \"" + key + "\" line");
    return reader->second(value);
  }

  bool readGame(const std::string& v) {
    header_.game = v;
    if (v == TRIPILE_VERSION) return true;
    return fail("a replay of Tripile " + v + "; this is Tripile " + TRIPILE_VERSION +
                ", which may play it differently");
  }
  bool readSeed(const std::string& v) {
    const auto seed = ReplayText::ParseCount(v);
    if (!seed) return failAt("the seed must be a whole number");
    header_.seed = static_cast<std::uint64_t>(*seed);
    return true;
  }
  bool readSize(const std::string& v) {
    const auto [w, h] = SplitFirst(v);
    const auto width = ParseInt(w), height = ParseInt(h);
    if (!width || !height || *width < 64 || *height < 64 || *width > 8192 || *height > 8192)
      return failAt("the size must be WIDTH HEIGHT in pixels, 64 to 8192");
    header_.size = eng::Vec2(*width, *height);
    return true;
  }
  bool readDate(const std::string& v) {
    const auto date = ParseDate(v);
    if (!date) return failAt("the date must be YYYY-MM-DD HH:MM:SS");
    header_.date = *date;
    return true;
  }
  bool readText(const std::string& v, std::string& out) {
    const auto text = ReplayText::Unescape(v);
    if (!text || text->empty()) return failAt("a damaged or empty value");
    out = *text;
    return true;
  }
  bool readOption(const std::string& v) {
    const auto [name, rest] = SplitFirst(v);
    const GameOptionInfo* option = FindGameOption(known_, name);
    if (!option) return failAt("the option " + name + " is not one of this game's");
    const auto value = ReplayText::Unescape(rest);
    if (!value || option->takesValue == value->empty()) return failAt("a damaged value of " + name);
    header_.options[name] = *value;
    return true;
  }
  bool readPref(const std::string& v, bool text) {
    const auto [key, rest] = SplitFirst(v);
    ReplayHeader::Pref pref;
    pref.key = key;
    pref.text = text;
    if (key.empty()) return failAt("a preference line without its key");
    if (text) {
      const auto value = ReplayText::Unescape(rest);
      if (!value) return failAt("a damaged text of " + key);
      pref.value = *value;
    } else {
      const auto number = ParseInt(rest);
      if (!number) return failAt("the value of " + key + " must be a whole number");
      pref.number = *number;
    }
    header_.prefs.push_back(pref);
    return true;
  }
  bool readResource(const std::string& v) {
    const auto [name, rest] = SplitFirst(v);
    const auto text = ReplayText::Unescape(rest);
    if (name.empty() || !text) return failAt("a damaged resource line");
    header_.resources.emplace_back(name, *text);
    return true;
  }

  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool failAt(const std::string& message) { return fail("line " + std::to_string(line_) + ": " + message); }

  ReplayHeader& header_;
  const std::vector<GameOptionInfo>& known_;
  std::set<std::string> seen_;
  int line_ = 0;
  std::string error_;
};

}  // namespace

std::vector<ReplayHeader::PrefKey> ReplayHeader::PrefKeys() {
  std::vector<PrefKey> keys{{"SelSoundFlag"}, {"SelStyle"}, {MirrorSetting::kKey}, {"RunMaxLevel"}, {"RunMaxLevel1"},
                            {LocalConsentService::kAnswerKey}, {LocalConsentService::kTextVersionKey},
                            {"RecordLastCheck"}, {GameSettings::kVolumeKey}, {GameSettings::kLanguageKey},
                            {GameSettings::kScriptKey}, {GameSettings::kTapViewKey}, {GameSettings::kColourBlindKey},
                            {GameSettings::kDimCoveredKey}, {GameSettings::kReducedMotionKey}, {FirstPlayGuide::kKey},
                            {GameStatistics::kOriginKey, true}, {GameStatistics::kRecentKey, true},
                            {GameStatistics::kStreakKey}, {GameStatistics::kBestStreakKey}, {GameStatistics::kLastAtKey}};
  for (int diff = 0; diff < 2; ++diff) {
    keys.push_back({Slot("CurrentLevel", diff)});
    keys.push_back({Slot("SelPage", diff)});
    keys.push_back({Slot(GameStatistics::kFastestPrefix, diff)});
    keys.push_back({Slot(GameStatistics::kMostPointsPrefix, diff)});
    for (int level = 0; level < MenuScript::DefMaxLevelB[diff]; ++level) {
      const std::string suffix = std::to_string(diff) + "_" + std::to_string(level);
      keys.push_back({"RecordBest" + suffix});
      keys.push_back({"RecordCount" + suffix});
    }
  }
  // A saved game: its date, level and counts, and its board and tray records.
  for (int slot = 0; slot < MenuScript::PbProgressMax; ++slot) {
    for (const char* name : {"RecordDateYY", "RecordDateMM", "RecordDateDD", "RecordTimeHH", "RecordTimeMM",
                             "RecordTimeSS", "RecordSelLevel", "RecordSelDiff", "RecordLastScore", "RecordHintCount",
                             "RecordReshuffleCount", MakeCube::kUndoCountKey, MakeCube::kPlayTimeKey})
      keys.push_back({Slot(name, slot)});
    for (const char* name : {"RecordProgressVal", "RecordProgressSid", "RecordProgressTab", "RemarkSpaceTabBuf",
                             MakeCube::kTakenOrderKey, MakeCube::kTrayTilesKey})
      keys.push_back({Slot(name, slot), true});
  }
  return keys;
}

bool ReplayHeader::Carries(const std::string& key) {
  if (ProgressKeys::Of(key)) return true;
  for (const PrefKey& k : PrefKeys())
    if (k.key == key) return true;
  return false;
}

void ReplayHeader::capturePrefs(eng::IPrefs& store) {
  prefs.clear();
  std::vector<PrefKey> keys = PrefKeys();
  std::set<std::string> named;
  for (const PrefKey& k : keys) named.insert(k.key);
  // The keys only the store can name: the won days, the statistics of each origin.
  for (const std::string& key : store.keys())
    if (const auto rule = ProgressKeys::Of(key); rule && !named.count(key)) keys.push_back({key, rule->text});
  for (const PrefKey& k : keys) {
    if (!store.hasKey(k.key)) continue;
    Pref pref;
    pref.key = k.key;
    pref.text = k.text;
    if (k.text) pref.value = store.getString(k.key);
    else pref.number = store.getInt(k.key);
    prefs.push_back(pref);
  }
}

void ReplayHeader::applyPrefs(eng::IPrefs& store) const {
  for (const Pref& p : prefs) {
    if (p.text) store.setString(p.key, p.value);
    else store.setInt(p.key, p.number);
  }
  store.commit();
}

void ReplayHeader::write(eng::ReplayWriter& writer) const {
  writer.header("game", game);
  writer.header("seed", std::to_string(seed));
  writer.header("size", std::to_string(static_cast<int>(size.x)) + " " + std::to_string(static_cast<int>(size.y)));
  writer.header("language", ReplayText::Escape(language));
  writer.header("date", DateText(date));
  writer.header("scene", ReplayText::Escape(scene));
  for (const auto& [name, value] : options)
    writer.header("option", value.empty() ? name : name + " " + ReplayText::Escape(value));
  for (const Pref& p : prefs)
    writer.header(p.text ? "text" : "int", p.key + " " + (p.text ? ReplayText::Escape(p.value) : std::to_string(p.number)));
  for (const auto& [name, text] : resources) writer.header("resource", name + " " + ReplayText::Escape(text));
}

std::optional<ReplayHeader> ReplayHeader::Read(const std::vector<eng::Replay::HeaderLine>& lines,
                                               const std::vector<GameOptionInfo>& knownOptions, std::string& error) {
  ReplayHeader header;
  HeaderReader reader(header, knownOptions);
  if (!reader.read(lines)) {
    error = reader.error();
    return std::nullopt;
  }
  return header;
}

void ReplayHeader::startRun(eng::Engine& engine) const {
  for (const auto& [name, text] : resources) engine.resources().addText(name, text);
  const eng::LocalDateTime start = date;
  engine.setNow([&engine, start] { return DateAfter(start, engine.time().realtimeSinceStartup); });
  engine.random().seed(seed);
}

eng::LocalDateTime ReplayHeader::DateAfter(const eng::LocalDateTime& start, double seconds) {
  using namespace std::chrono;
  const sys_days day{year{start.year} / month{static_cast<unsigned>(start.month)} / static_cast<unsigned>(start.day)};
  const sys_seconds at = day + hours{start.hour} + minutes{start.minute} +
                         std::chrono::seconds{start.second + static_cast<long long>(seconds)};
  const sys_days newDay = floor<days>(at);
  const year_month_day ymd{newDay};
  const hh_mm_ss<std::chrono::seconds> time{at - newDay};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count())};
}
