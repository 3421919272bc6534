#pragma once
// A player's first move in the play scene: a tap where the game reports that a tap
// takes a tile of the lit pile. Only a game a tile has left is ever saved.
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "scenes/test_report.h"

namespace testkit {

// Waits (in frames) for the board to take taps, then taps tiles until one has left
// the board; false when none could be taken.
inline bool TakeATile(eng::Engine& engine) {
  auto& input = static_cast<eng::ScriptedInput&>(engine.inputSource());
  for (int frame = 0; frame < 60 * 20 && !TestReport::BoardReady(engine); ++frame) engine.step();
  const int before = MakeCube::TakenAmount;
  for (const TestReport::TileTarget& target : TestReport::TileTargets(engine)) {
    if (target.face == 0) continue;
    input.tap(target.at);
    for (int frame = 0; frame < 3; ++frame) engine.step();
    if (MakeCube::TakenAmount > before) return true;
  }
  return false;
}

}  // namespace testkit
