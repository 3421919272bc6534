#pragma once
// The game's own command-line options as the scenes declare them and the
// command line and the replays check them.
#include <string>
#include <vector>

// An option the game adds (`--diff 1`, `--autoplay`), checked by the game itself later.
struct GameOptionInfo {
  std::string name;  // with the dashes: "--diff"
  bool takesValue = true;
  std::string valueName;    // shown in --help after the name ("N"); empty for a flag
  std::string description;  // one line of --help
  // Words a flag may be followed by, all of them or none, named for --help ("LEVEL_FILE").
  std::vector<std::string> words = {};
  // The game ends the run by itself when this is given (--autoplay), so a headless run needs no --frames.
  bool endsRun = false;
};

// The game's option of that name ("--diff"), or null.
inline const GameOptionInfo* FindGameOption(const std::vector<GameOptionInfo>& known, const std::string& name) {
  for (const GameOptionInfo& option : known)
    if (option.name == name) return &option;
  return nullptr;
}
