#pragma once
// The game in a real 540 × 960 window with the GL renderer: quiet, in English,
// on the fixed clock, so a screen test or a benchmark sees the same frames on
// every run. Null where there is no display or no usable GL.
#include <memory>
#include <string>

#include "common/window_services.h"
#include "scenes/game_scenes.h"

namespace screentest {

// Over `prefs` when given (a store a test has prepared), else over memory.
inline std::unique_ptr<eng::Engine> GameInAWindow(const std::string& title, std::unique_ptr<eng::IPrefs> prefs = nullptr) {
  auto services = WindowServices(title, "English");
  if (!services) return nullptr;
  services->prefs = std::move(prefs);
  auto engine = std::make_unique<eng::Engine>(std::move(*services));
  RegisterGame(*engine);
  return engine;
}

}  // namespace screentest
