#pragma once
// The game in a real 540 × 960 window with the GL renderer: quiet, in English,
// on the fixed clock, so a screen test or a benchmark sees the same frames on
// every run. Null where there is no display or no usable GL.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "scenes/game_scenes.h"

namespace screentest {

inline std::unique_ptr<eng::Engine> GameInAWindow(const std::string& title) {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.language = "English";
  auto window = eng::SdlWindow::open(title, 540, 960, *services.log);
  if (!window) return nullptr;
  auto renderer = eng::GlRenderer::create(*services.log, *window);
  if (!renderer) return nullptr;
  services.renderer = std::move(renderer);
  services.window = std::move(window);
  auto engine = std::make_unique<eng::Engine>(std::move(services));
  RegisterGame(*engine);
  return engine;
}

}  // namespace screentest
