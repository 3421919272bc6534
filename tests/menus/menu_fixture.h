#pragma once
// A headless engine with the whole game registered, a fixed clock and date, and
// taps on buttons at their place on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ads/start_script.h"
#include "common/frame_stepping.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/prefs/sqlite_prefs.h"
#include "engine/ui/ui.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "menus/settings_page.h"
#include "menus/mid_script.h"
#include "effects/mirror_reflection.h"
#include "play/effect_player_script.h"
#include "play/free_look_cam.h"
#include "play/play_hint_level_mess.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "play/ui_script.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_scenes.h"

namespace menutest {

inline void ResetAllStatics() { ResetGameStatics(); }

class MenuFixture : public testkit::FrameStepping {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();
    ResetAllStatics();
  }

  // The engine with the game registered and no scene open yet; its preference
  // store is the SQLite file `storeFile`, or in memory when that is empty.
  void CreateEngine(const std::string& language = "English", const std::string& storeFile = "") {
    eng::EngineServices services;
    services.log = std::make_unique<eng::Log>();
    services.log->setEchoToStderr(std::getenv("MENU_TEST_LOG") != nullptr);  // for a look at a failing run
    if (!storeFile.empty()) services.prefs = eng::SqlitePrefs::open(storeFile, *services.log);
    services.language = language;
    services.assetDir = TRIPILE_ASSET_DIR;
    services.screenSize = {540.0f, 960.0f};
    services.seed = 11;
    services.saveAtQuitSeconds = saveAtQuitSeconds;
    engine = std::make_unique<eng::Engine>(std::move(services));
    engine->setNow([this] { return now; });
    RegisterGame(*engine);
  }
  // Opens a scene and runs its first frame.
  void Open(const std::string& scene) {
    if (!engine) CreateEngine();
    engine->loadScene(scene);
    Frames(1);
  }

  double saveAtQuitSeconds = 0.0;  // for the engines CreateEngine makes from now on

  eng::IPrefs& Prefs() { return engine->prefs(); }
  eng::GameObject* Find(const std::string& path) { return engine->find(path); }
  bool Shown(const std::string& path) { return Find(path) != nullptr; }

  // Where the middle of a UI object is on the screen, in pixels.
  eng::Vec2 ScreenCentre(const std::string& path) {
    eng::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (!object) return eng::Vec2(-1.0f);
    const eng::Vec4 r = object->getComponent<eng::UiRect>()->screenRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  // A finger press and release on the button at `path` (two frames).
  void Tap(const std::string& path) {
    Input().tap(ScreenCentre(path));
    Frames(2);
  }
  // Escape down in one frame and up in the next (two frames).
  void Escape() {
    Input().key(eng::Key::Escape);
    Frames(2);
  }
  std::string Text(const std::string& path) {
    eng::GameObject* object = Find(path);
    auto* text = object ? object->getComponent<eng::UiText>() : nullptr;
    return text ? text->text : "<none>";
  }
  template <class T>
  T* Controller() {
    auto all = engine->scene().findAll<T>();
    return all.empty() ? nullptr : all.front();
  }
  bool Logged(const std::string& line) const { return engine->log().contains(line); }

  // Writes a saved-game slot's date, difficulty and level as the board does.
  void StoreSlot(int slot, eng::LocalDateTime at, int diff, int level) {
    const std::string s = std::to_string(slot);
    Prefs().setInt("RecordDateYY" + s, at.year);
    Prefs().setInt("RecordDateMM" + s, at.month);
    Prefs().setInt("RecordDateDD" + s, at.day);
    Prefs().setInt("RecordTimeHH" + s, at.hour);
    Prefs().setInt("RecordTimeMM" + s, at.minute);
    Prefs().setInt("RecordTimeSS" + s, at.second);
    Prefs().setInt("RecordSelDiff" + s, diff);
    Prefs().setInt("RecordSelLevel" + s, level);
  }

  eng::LocalDateTime now{2026, 2, 3, 9, 5, 7};
};

}  // namespace menutest
