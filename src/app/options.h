#pragma once
// The command line of `tripile`: the engine's options and the game's own,
// parsed into one small record so that the rules can be tested without a run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenes/game_option_info.h"

struct AppOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  long long frames = 0;  // 0: until quit (--frames itself takes 1 or more)
  std::string screenshot;
  std::string scene;     // empty: the game's default
  std::optional<std::uint64_t> seed;
  std::string language;  // empty: the system's
  std::string dataDir;   // empty: the user's data folder
  std::string assetDir;  // empty: found beside the program
  int width = 540, height = 960;  // window (or headless screen) size in pixels
  std::string antialiasing = "auto";  // auto, off, fxaa, 2x or 4x
  bool sizeGiven = false;
  std::string recordFile;  // --record: write a replay of this run
  std::string replayFile;  // --replay: play a replay back
  std::map<std::string, std::string> game;  // game options by name; "" for flags
  std::map<std::string, std::vector<std::string>> gameWords;  // the words that followed such a flag
};

struct ParsedOptions {
  AppOptions options;
  std::string error;  // empty when the command line is good
};

// Parses argv[1..]; `--name value` and `--name=value` are both accepted.
ParsedOptions ParseOptions(const std::vector<std::string>& args, const std::vector<GameOptionInfo>& gameOptions);

// The text of --help.
std::string UsageText(const std::vector<GameOptionInfo>& gameOptions);
