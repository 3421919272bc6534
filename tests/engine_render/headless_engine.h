#pragma once
// A quiet headless engine for the render tests: null renderer, fixed clock.
#include <memory>

#include "engine/core/engine.h"

namespace render_test {

inline std::unique_ptr<eng::Engine> HeadlessEngine() {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.language = "English";
  return std::make_unique<eng::Engine>(std::move(services));
}

}  // namespace render_test
