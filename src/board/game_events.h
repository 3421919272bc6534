#pragma once
// The game's event lines in the log: one per thing that happens to the game
// (a tile taken, a match, a bonus, a win or a loss, a record written, a game
// saved), as "event FRAME WHAT key=value ...". The golden replays compare
// them, so their form stays: add fields at the end, never rename.
#include <string_view>

namespace eng {
class Engine;
}

class GameEvents {
 public:
  // Logs "event " + this frame's number + " " + what.
  static void Log(eng::Engine& engine, std::string_view what);
};
