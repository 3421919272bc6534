#pragma once
// The game in a real 540 × 960 window with the GL renderer: quiet, in English,
// on the fixed clock, so a screen test or a benchmark sees the same frames on
// every run. Null where there is no display or no usable GL.
#include <memory>
#include <string>

#include "common/window_services.h"
#include "scenes/game_scenes.h"

namespace screentest {

inline std::unique_ptr<eng::Engine> GameInAWindow(const std::string& title) {
  auto services = WindowServices(title, "English");
  if (!services) return nullptr;
  auto engine = std::make_unique<eng::Engine>(std::move(*services));
  RegisterGame(*engine);
  return engine;
}

}  // namespace screentest
