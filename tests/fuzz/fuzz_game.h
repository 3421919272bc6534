#pragma once
// One headless game for every input of a fuzzer: building it costs more than a run.
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "scenes/game_scenes.h"

inline eng::Engine& FuzzGame() {
  static std::unique_ptr<eng::Engine> engine = [] {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(std::getenv("FUZZ_LOG") != nullptr);  // for a look at one input
    services.language = "English";
    auto made = std::make_unique<eng::Engine>(std::move(services));
    RegisterGame(*made);
    return made;
  }();
  return *engine;
}
