#pragma once
// The largest packaged level, found by counting the tiles of every level file,
// and the steps that bring the game to its opening pose. Benchmarks measure the
// real board this way, whatever the level files hold today.
#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace bench {

struct PackagedLevel {
  int diff = 0;   // 0 easy, 1 hard
  int index = 0;  // from 0
  int tiles = 0;
  // "E-12", "H-136".
  std::string label() const;
};

// The level with the most tiles among the packaged level texts under `assetDir`;
// tiles is 0 when there are none.
PackagedLevel LargestLevel(const std::string& assetDir);

// The largest level of the build's own asset folder, counted once per process.
const PackagedLevel& LargestPackagedLevel();

// The services of a headless run of the game (fixed 1/60 s clock, memory prefs,
// the build's assets) at the given screen size.
eng::EngineServices HeadlessServices(eng::Vec2 screen = {540.0f, 960.0f}, std::uint64_t seed = 1);

// Registers the game and loads the level's play scene, as `--diff --level` would: by
// default with the mirror floor switched off (headless it draws nothing); with
// `autoplay`, played by the autoplayer as `--autoplay` would.
void OpenLevel(eng::Engine& engine, const PackagedLevel& level, bool mirrorFloor = false, bool autoplay = false);

// Steps until the tiles have landed and play is on, then lets the camera settle;
// false when that does not happen within a minute of game time.
bool StepToOpeningPose(eng::Engine& engine);

}  // namespace bench
