#include "menus/game_statistics.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <set>

namespace {

using Outcome = GameStatistics::Outcome;

constexpr char kOutcomeLetters[] = "WLG";  // by Outcome
// A stored list longer than this is damaged: nothing of it is read.
constexpr size_t kRecentTextLimit = 4096;

int Raise(int n) { return n < INT_MAX ? n + 1 : n; }

bool IsHexDigits(const std::string& text) {
  return text.size() == GameStatistics::kOriginDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A whole number 0 to INT_MAX from the whole of `text`.
bool ReadWhole(const std::string& text, int& out) {
  if (text.empty() || text.size() > 10) return false;
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > INT_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    const size_t end = text.find(at, from);
    parts.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) return parts;
    from = end + 1;
  }
}

// A game's identity: an origin, a dash and its number there.
bool IsGameId(const std::string& id) {
  int number = 0;
  return id.size() > GameStatistics::kOriginDigits + 1 && id[GameStatistics::kOriginDigits] == '-' &&
         IsHexDigits(id.substr(0, GameStatistics::kOriginDigits)) &&
         ReadWhole(id.substr(GameStatistics::kOriginDigits + 1), number);
}

std::optional<GameStatistics::Result> ParseResult(const std::string& entry) {
  const std::vector<std::string> f = Split(entry, ',');
  GameStatistics::Result r;
  if (f.size() != 6 || !IsGameId(f[0]) || f[2].size() != 1) return std::nullopt;
  r.id = f[0];
  const char* letter = std::strchr(kOutcomeLetters, f[2][0]);
  if (!letter || !*letter || !ReadWhole(f[1], r.diff) || r.diff > 1 || !ReadWhole(f[3], r.seconds) ||
      !ReadWhole(f[4], r.score) || !ReadWhole(f[5], r.at))
    return std::nullopt;
  r.outcome = static_cast<Outcome>(letter - kOutcomeLetters);
  return r;
}

}  // namespace

std::string GameStatistics::Origin(eng::IPrefs& prefs) {
  std::string origin = prefs.getString(kOriginKey);
  if (IsHexDigits(origin)) return origin;
  // From the system's entropy, never the game's random source: counting a game must not change the next deal.
  std::random_device entropy;
  const std::uint64_t value = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy() ^
                              static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  static const char digits[] = "0123456789abcdef";
  origin.clear();
  for (int i = 0; i < kOriginDigits; ++i) origin += digits[(value >> (4 * i)) & 15];
  prefs.setString(kOriginKey, origin);
  return origin;
}

std::vector<eng::IntChange> GameStatistics::Count(eng::IPrefs& prefs, const Game& game, int at) {
  const std::string origin = Origin(prefs);
  const std::string d = std::to_string(game.diff);
  const int number = prefs.getInt(kPlayedPrefix + std::string("0@") + origin) +
                     prefs.getInt(kPlayedPrefix + std::string("1@") + origin) + 1;
  std::vector<Result> recent = ParseRecent(prefs.getString(kRecentKey));
  recent.push_back({origin + "-" + std::to_string(number), game.diff, game.outcome, std::max(0, game.seconds),
                    std::max(0, game.score), at});
  if (recent.size() > static_cast<size_t>(kRecent)) recent.erase(recent.begin(), recent.end() - kRecent);
  prefs.setString(kRecentKey, RecentText(recent));

  const bool won = game.outcome == Outcome::Won;
  const int seconds = std::max(1, game.seconds), score = game.score;
  // Each change depends on its own key's stored value alone (the store may apply it again after
  // a failed save): the best streak takes the streak this game makes of the one read now.
  const int streak = won ? Raise(std::max(0, prefs.getInt(kStreakKey))) : 0;
  std::vector<eng::IntChange> changes{
      {kPlayedPrefix + d + "@" + origin, Raise},
      {kStreakKey, [won](int s) { return won ? Raise(std::max(0, s)) : 0; }},
      {kBestStreakKey, [streak](int best) { return std::max(best, streak); }},
      {kLastAtKey, [at](int last) { return std::max(last, at); }}};
  if (won) {
    changes.push_back({kWonPrefix + d + "@" + origin, Raise});
    changes.push_back({kFastestPrefix + d, [seconds](int f) { return f <= 0 || seconds < f ? seconds : f; }});
    changes.push_back({kMostPointsPrefix + d, [score](int most) { return std::max(most, score); }});
  }
  return changes;
}

std::string GameStatistics::OriginOfKey(const std::string& key, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (key.size() != n + 2 + kOriginDigits || key.compare(0, n, prefix) != 0) return "";
  if ((key[n] != '0' && key[n] != '1') || key[n + 1] != '@') return "";
  const std::string origin = key.substr(n + 2);
  return IsHexDigits(origin) ? origin : "";
}

GameStatistics::Summary GameStatistics::Read(eng::IPrefs& prefs) {
  Summary s;
  for (const std::string& key : prefs.keys()) {
    const bool played = !OriginOfKey(key, kPlayedPrefix).empty();
    if (!played && OriginOfKey(key, kWonPrefix).empty()) continue;
    PerDifficulty& per = s.diff[key[std::strlen(played ? kPlayedPrefix : kWonPrefix)] - '0'];
    int& total = played ? per.played : per.won;
    total = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(total) + std::max(0, prefs.getInt(key))));
  }
  for (int d = 0; d < 2; ++d) {
    s.diff[d].fastest = std::max(0, prefs.getInt(kFastestPrefix + std::to_string(d)));
    s.diff[d].mostPoints = std::max(0, prefs.getInt(kMostPointsPrefix + std::to_string(d)));
  }
  s.streak = std::max(0, prefs.getInt(kStreakKey));
  s.bestStreak = std::max(s.streak, prefs.getInt(kBestStreakKey));
  s.recent = ParseRecent(prefs.getString(kRecentKey));
  return s;
}

int GameStatistics::SecondsOf(const eng::LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days day{year{t.year} / static_cast<unsigned>(t.month) / static_cast<unsigned>(t.day)};
  const sys_days start{year{2000} / 1 / 1};
  const long long seconds = (day - start).count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
  return static_cast<int>(std::clamp<long long>(seconds, 0, INT_MAX));
}

std::vector<GameStatistics::Result> GameStatistics::ParseRecent(const std::string& text) {
  std::vector<Result> results;
  if (text.empty() || text.size() > kRecentTextLimit) return results;
  for (const std::string& entry : Split(text, ';'))
    if (auto r = ParseResult(entry)) results.push_back(*r);
  if (results.size() > static_cast<size_t>(kRecent)) results.erase(results.begin(), results.end() - kRecent);
  return results;
}

std::string GameStatistics::RecentText(const std::vector<Result>& results) {
  std::string text;
  for (const Result& r : results) {
    if (!text.empty()) text += ';';
    text += r.id + "," + std::to_string(r.diff) + "," + kOutcomeLetters[static_cast<int>(r.outcome)] + "," +
            std::to_string(r.seconds) + "," + std::to_string(r.score) + "," + std::to_string(r.at);
  }
  return text;
}

std::vector<GameStatistics::Result> GameStatistics::MergeRecent(const std::vector<Result>& a,
                                                               const std::vector<Result>& b) {
  std::vector<Result> all;
  std::set<std::string> seen;
  for (const auto* list : {&a, &b})
    for (const Result& r : *list)
      if (seen.insert(r.id).second) all.push_back(r);
  // By the time they ended; a tie keeps the identity's order, so both stores agree.
  std::stable_sort(all.begin(), all.end(), [](const Result& x, const Result& y) {
    return x.at != y.at ? x.at < y.at : x.id < y.id;
  });
  if (all.size() > static_cast<size_t>(kRecent)) all.erase(all.begin(), all.end() - kRecent);
  return all;
}
