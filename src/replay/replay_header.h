#pragma once
// What a replay's run starts from, as its header keeps it: the game's version,
// the seed, the screen, the language, the local date, the first scene, the
// game's options (level, style, ads), the preference values the game reads
// (settings, open levels, records, saved games, the consent answer) and any
// text resources that replace packaged ones (the tests' own levels).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/replay.h"
#include "engine/platform/system.h"
#include "scenes/game_option_info.h"

namespace eng {
class Engine;
class IPrefs;
class ReplayWriter;
}  // namespace eng

class ReplayHeader {
 public:
  // A preference key the game reads, and whether it holds text (else a whole number).
  struct PrefKey {
    std::string key;
    bool text = false;
  };
  // A stored preference value at the start of the run.
  struct Pref {
    std::string key;
    bool text = false;
    int number = 0;
    std::string value;
  };

  std::string game = TRIPILE_VERSION;
  std::uint64_t seed = 1;
  eng::Vec2 size{540.0f, 960.0f};
  std::string language = "English";
  eng::LocalDateTime date{2000, 1, 1, 0, 0, 0};
  std::string scene;
  std::map<std::string, std::string> options;  // game options by name, "" for flags
  std::vector<Pref> prefs;
  std::vector<std::pair<std::string, std::string>> resources;  // name, text

  // Every preference key the game reads by name: what a replay must start from.
  static std::vector<PrefKey> PrefKeys();
  // Whether a replay's header carries `key` when the store holds it: one of
  // PrefKeys() or any progress key (the daily days, the statistics per origin).
  static bool Carries(const std::string& key);
  // Takes the values the store holds for PrefKeys().
  void capturePrefs(eng::IPrefs& store);
  // Writes them into a (fresh) store.
  void applyPrefs(eng::IPrefs& store) const;

  void write(eng::ReplayWriter& writer) const;
  // The header of a replay; nullopt with `error` (what and on which line) when it is
  // damaged, of another version, or names an option this game does not know.
  static std::optional<ReplayHeader> Read(const std::vector<eng::Replay::HeaderLine>& lines,
                                          const std::vector<GameOptionInfo>& knownOptions, std::string& error);

  // Before the first scene: the resources registered, the local date pinned to the
  // header's advanced by the run's own time (never the wall clock), the random source
  // seeded. The recorded run and its replays do the same, so they play the same game.
  void startRun(eng::Engine& engine) const;
  // A date and time `seconds` later, by the calendar alone (no time zone, no wall clock).
  static eng::LocalDateTime DateAfter(const eng::LocalDateTime& start, double seconds);
};
