#pragma once
// A headless engine with the play screen over a stand-in board that records the
// messages it is sent, so the controller's steps can be watched frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/start_script.h"
#include "common/frame_stepping.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "effects/mirror_reflection.h"
#include "play/effect_player_script.h"
#include "play/free_look_cam.h"
#include "play/play_hint_level_mess.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "play/ui_script.h"
#include "scenes/game_scenes.h"
#include "scenes/main_game_scene.h"
#include "widgets/hud_widgets.h"

namespace playtest {

struct Sent {
  std::string name;
  std::string arg;
};

// Stands in for the board on "Scripts": records every message the controller sends.
class StubBoard : public eng::Behaviour {
 public:
  explicit StubBoard(std::vector<Sent>& journal) : journal_(journal) {
    for (const char* name : {"Start0", "StartContinue", "ViewTargetShape", "SeledObject", "SetHint", "SetReshuffle",
                             "ChangeMainStyle", "EditorLoad", "EditorSave"})
      OnMessage(name, [this, name](const eng::MessageArg& arg) { journal_.push_back({name, eng::ArgString(arg)}); });
  }

 private:
  std::vector<Sent>& journal_;
};

// Runs a function once inside the next frame's updates, as a button press would run.
class FrameHook : public eng::Behaviour {
 public:
  explicit FrameHook(std::function<void()> fn) : fn_(std::move(fn)) {}
  void Update() override {
    if (!fn_) return;
    auto fn = std::move(fn_);
    fn_ = nullptr;
    fn();
  }

 private:
  std::function<void()> fn_;
};

// Pointer events of the primary button in window pixels.
inline eng::InputEvent Down(eng::Vec2 at) { return {.type = eng::InputEvent::Type::MouseDown, .button = 0, .position = at}; }
inline eng::InputEvent Up(eng::Vec2 at) { return {.type = eng::InputEvent::Type::MouseUp, .button = 0, .position = at}; }
inline eng::InputEvent Move(eng::Vec2 at) { return {.type = eng::InputEvent::Type::MouseMove, .position = at}; }
inline eng::InputEvent Finger(eng::InputEvent::Type type, int id, eng::Vec2 at) {
  return {.type = type, .position = at, .fingerId = id};
}

inline void ResetAllStatics() { ResetGameStatics(); }

// A headless engine over `clock` (fixed 1/60 s frames when null).
inline std::unique_ptr<eng::Engine> MakeEngineOn(eng::Vec2 screen, std::unique_ptr<eng::IClock> clock,
                                                 std::uint64_t seed = 1, std::unique_ptr<eng::IPrefs> prefs = nullptr) {
  eng::EngineServices services;
  services.prefs = std::move(prefs);
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(std::getenv("PLAY_TEST_LOG") != nullptr);  // for a look at a failing run
  services.language = "English";
  services.assetDir = TRIPILE_ASSET_DIR;
  services.screenSize = screen;
  services.seed = seed;
  services.clock = std::move(clock);
  return std::make_unique<eng::Engine>(std::move(services));
}

inline std::unique_ptr<eng::Engine> MakeEngine(eng::Vec2 screen, float frameTime = 1.0f / 60.0f,
                                               std::uint64_t seed = 1) {
  return MakeEngineOn(screen, std::make_unique<eng::FixedClock>(frameTime), seed);
}

// Two pickable tiles: shape 0 at the origin (the camera's target) and shape 1 beside it.
inline void BuildStubTiles(eng::Scene& scene) {
  const struct {
    const char* name;
    eng::Vec3 at;
  } tiles[] = {{"MJ:0:0:18", {0.0f, 0.0f, 0.0f}}, {"MJ:1:1:18", {40.0f, 0.0f, 0.0f}}};
  for (const auto& t : tiles) {
    eng::GameObject* tile = scene.create(t.name);
    tile->setPosition(t.at);
    tile->addComponent<eng::BoxCollider>()->setSize(eng::Vec3(16.0f));
  }
}

// "Scripts" with the stand-in board, the camera target, the tray panel and two tiles, then the play screen.
inline void BuildStubPlayScene(eng::Scene& scene, std::vector<Sent>& journal) {
  scene.create("Scripts")->addComponent<StubBoard>(journal);
  scene.create("MastTargetObj");
  eng::GameObject* bottom = scene.create("BottomPanel", scene.create("UiPanel"));
  eng::GameObject* canvas = hud::MakeCanvas(scene, "Canvas", bottom, 0);
  for (int i = 0; i < 6; ++i) {
    eng::GameObject* slot = scene.create("TopSpace" + std::to_string(i), canvas);
    slot->setLocalPosition({-375.0f + 150.0f * i, -800.0f, 0.0f});
  }
  BuildStubTiles(scene);
  BuildPlayScreen(scene);
}

class PlayFixture : public testkit::FrameStepping {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override { ResetAllStatics(); }

  // Builds the engine and opens the stand-in play scene.
  void Open(eng::Vec2 screen = {540.0f, 960.0f}) {
    CreateEngine(screen);
    LoadStub();
  }
  // The engine with the game registered, before any scene is open.
  void CreateEngine(eng::Vec2 screen = {540.0f, 960.0f}) {
    engine = MakeEngine(screen);
    RegisterGame(*engine);
  }
  // Opens the stand-in play scene in the engine made by CreateEngine.
  void LoadStub() {
    // Stand-in clips, so the sounds are heard (by the null audio) whatever art is baked.
    for (const char* clip : {"Audio/paired", "Audio/dick", "Audio/reshuffle", "Audio/completed", "Audio/gameover",
                             "Audio/good", "Audio/fail", "Audio/start", "Audio/hint", "Audio/siii"})
      engine->resources().addAudio(clip, std::make_shared<eng::AudioClip>(eng::AudioClip{clip, "", nullptr}));
    engine->registerScene("PlayStub", [this](eng::Scene& s) { BuildStubPlayScene(s, sent); });
    engine->loadScene("PlayStub");
    play = engine->scene().findAll<PlayScript>().front();
  }

  // Runs the level start with the flights already over, until input is live.
  void RunToPlay() {
    MakeCube::FinalPathFlag = true;
    ASSERT_TRUE(FramesUntil([&] { return play->RunStep == 2102; }));
    // BusyTime and the start-up input delays run out.
    ASSERT_TRUE(FramesUntil([&] { return play->BusyTime <= 0.0f && play->CheckRayTime <= 0.0f; }));
  }

  // Where a world point shows on the screen through the play camera.
  eng::Vec2 ScreenOf(const std::string& object) {
    const eng::Vec3 s = play->_camPlayer->worldToScreenPoint(engine->find(object)->position());
    return {s.x, s.y};
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Sent& s : sent) n += s.name == name;
    return n;
  }
  std::vector<eng::NullAudio::Played>& Played() { return static_cast<eng::NullAudio&>(engine->audio()).played; }
  // The text widget at a path; null while it (or a parent) is hidden.
  eng::UiText* Text(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    return object ? object->getComponent<eng::UiText>() : nullptr;
  }
  // Presses a button of the scene inside the next frame (the frame runs).
  void ClickButton(const std::string& path) {
    eng::GameObject* object = engine->find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* button = object->getComponent<eng::UiButton>();
    ASSERT_NE(button, nullptr) << path;
    engine->scene().create("TestHook")->addComponent<FrameHook>([button] { button->onClick(); });
    engine->step();
  }

  PlayScript* play = nullptr;
  std::vector<Sent> sent;
};

}  // namespace playtest
