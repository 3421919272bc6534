#include "scenes/game_scenes.h"

#include "ads/start_script.h"
#include "board/board_resources.h"
#include "board/make_cube.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "scenes/main_game_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/showcase_scene.h"

void RegisterGame(eng::Engine& engine) {
  RegisterBoardResources(engine);
  RegisterShowcaseScene(engine);
  RegisterMainGameScenes(engine);
  RegisterMenuScenes(engine);
}

void ResetGameStatics() {
  PlayScript::ResetStatics();
  MenuScript::ResetStatics();
  StartScript::ResetStatics();
  LevelChallengeScript::ResetStatics();
  MakeCube::ResetStatics();
  FreeLookCam::ResetStatics();
  ProtectCameraFromWallClip::ResetStatics();
}
