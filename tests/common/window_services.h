#pragma once
// Engine services for a screen test: a window (540 × 960 unless told) with the
// GL renderer, scripted input, a fixed clock and a memory store, and a quiet log;
// the frames go through a texture so a screenshot can read the last one back.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/window.h"

namespace screentest {

// The services, or nothing where no window with OpenGL opens (no display).
inline std::unique_ptr<eng::EngineServices> WindowServices(const std::string& title, const std::string& language,
                                                           eng::Vec2 size = {540.0f, 960.0f}) {
  auto services = std::make_unique<eng::EngineServices>();
  services->log = std::make_unique<eng::Log>();
  services->log->setEchoToStderr(false);
  services->language = language;
  services->assetDir = TRIPILE_ASSET_DIR;
  auto window = eng::SdlWindow::open(title, static_cast<int>(size.x), static_cast<int>(size.y), *services->log);
  if (!window) return nullptr;
  auto renderer = eng::GlRenderer::create(*services->log, *window, {.keepsFrames = true});
  if (!renderer) return nullptr;
  services->renderer = std::move(renderer);
  services->window = std::move(window);
  return services;
}

}  // namespace screentest
