#include "scenes/game_scenes.h"

#include "scenes/showcase_scene.h"

void RegisterGame(eng::Engine& engine) {
  RegisterShowcaseScene(engine);
}
