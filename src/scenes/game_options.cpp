#include "engine/core/engine.h"
#include "scenes/game_scenes.h"

std::vector<GameOptionSpec> GameOptionSpecs() { return {}; }

std::string ApplyGameOptions(eng::Engine& engine, const std::map<std::string, std::string>& options) {
  return "";
}

// The showcase until the game's own first scene is registered.
std::string DefaultSceneName(const eng::Engine& engine) {
  return engine.hasScene("Start") ? "Start" : "Showcase";
}
