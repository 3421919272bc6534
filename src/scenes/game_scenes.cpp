#include "scenes/game_scenes.h"

#include "board/board_resources.h"
#include "menus/store_notice.h"
#include "scenes/main_game_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/showcase_scene.h"

void RegisterGame(eng::Engine& engine) {
  RegisterBoardResources(engine);
  RegisterShowcaseScene(engine);
  RegisterMainGameScenes(engine);
  RegisterMenuScenes(engine);
  StoreNotice::AddTo(engine);
}
