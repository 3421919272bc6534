#include "scenes/showcase_scene.h"

#include "engine/core/engine.h"

void RegisterShowcaseScene(eng::Engine& engine) {
  engine.registerScene("Showcase", [](eng::Scene&) {});
}
