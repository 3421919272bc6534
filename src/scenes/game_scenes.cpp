#include "scenes/game_scenes.h"

#include "ads/start_script.h"
#include "board/board_resources.h"
#include "board/make_cube.h"
#include "effects/mirror_reflection.h"
#include "menus/daily_page.h"
#include "menus/game_settings.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "menus/mid_script.h"
#include "menus/settings_page.h"
#include "menus/stats_page.h"
#include "menus/store_notice.h"
#include "play/effect_player_script.h"
#include "play/free_look_cam.h"
#include "play/play_hint_level_mess.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "play/ui_script.h"
#include "scenes/main_game_scene.h"
#include "scenes/menu_scenes.h"
#include "scenes/showcase_scene.h"

void RegisterGame(eng::Engine& engine) {
  RegisterBoardResources(engine);
  RegisterShowcaseScene(engine);
  RegisterMainGameScenes(engine);
  RegisterMenuScenes(engine);
  GameSettings::Apply(engine);
  StoreNotice::AddTo(engine);
}

void ResetGameStatics() {
  PlayScript::ResetStatics();
  MenuScript::ResetStatics();
  StartScript::ResetStatics();
  LevelChallengeScript::ResetStatics();
  MidScript::ResetStatics();
  MakeCube::ResetStatics();
  FreeLookCam::ResetStatics();
  ProtectCameraFromWallClip::ResetStatics();
  ShapeFramer::ResetStatics();
  PlayHintLevelMess::ResetStatics();
  SpecialEffectsScript::ResetStatics();
  UI_Script::ResetStatics();
  MirrorReflection::ResetStatics();
  SettingsPage::ResetStatics();
  DailyPage::ResetStatics();
  StatsPage::ResetStatics();
}
