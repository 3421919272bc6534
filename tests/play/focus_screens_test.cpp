// The game in a real window under Xvfb played without a pointer: from the menu
// to a won first level with the keyboard's keys alone, and again with a game
// controller's buttons and sticks alone (an SDL virtual joystick plugged in
// while the game runs, read through SDL's game controller interface as a real
// pad is); and every menu screen, dialog, card and setting reached and pressed
// by the focus. Every step waits on what the game reports, never on the clock.
// The pictures are kept in the working folder for a look.
#include <SDL.h>

#include <string>

#include "ads/house_ad_client.h"
#include "ads/local_consent_service.h"
#include "common/focus_player.h"
#include "common/screen_luma.h"
#include "common/window_services.h"
#include "engine/input/sdl_gamepads.h"
#include "menus/game_settings.h"
#include "menus/level_challenge_script.h"
#include "menus/menu_script.h"
#include "scenes/menu_scenes.h"
#include "play/first_play_guide.h"
#include "play_fixture.h"

namespace playtest {
namespace {

using focustest::Press;

// The controllers SDL sees and the test's own scripted events; the window's events stay unread.
class PadInput : public eng::ScriptedInput {
 public:
  explicit PadInput(eng::Log& log) : pads_(eng::SdlGamepads::open(log)) {}
  std::vector<eng::InputEvent> poll() override {
    std::vector<eng::InputEvent> events = pads_ ? pads_->poll() : std::vector<eng::InputEvent>{};
    const std::vector<eng::InputEvent> scripted = eng::ScriptedInput::poll();
    events.insert(events.end(), scripted.begin(), scripted.end());
    return events;
  }
  bool ready() const { return pads_ != nullptr; }

 private:
  std::unique_ptr<eng::SdlGamepads> pads_;
};

// A controller plugged in by software: SDL's virtual joystick, known to SDL as a game controller.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Tripile test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  }
  ~VirtualPad() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  bool plugged() const { return joystick_ != nullptr; }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, float value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value * 32767.0f));
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

class FocusScreens : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllStatics(); }
  void TearDown() override {
    engine.reset();
    ResetAllStatics();
  }

  // The real game in a 540 × 960 window; with `pads`, SDL's game controllers are its input too.
  bool OpenWindow(bool pads = false, const std::string& language = "English") {
    auto services = screentest::WindowServices("Tripile focus", language);
    if (!services) return false;
    if (pads) {
      auto input = std::make_unique<PadInput>(*services->log);
      if (!input->ready()) return false;
      services->input = std::move(input);
    }
    engine = std::make_unique<eng::Engine>(std::move(*services));
    RegisterGame(*engine);
    return true;
  }
  eng::ScriptedInput& Input() { return static_cast<eng::ScriptedInput&>(engine->inputSource()); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  bool FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int i = 0; i < limit && !done(); ++i) engine->step();
    return done();
  }
  bool SceneShows(const std::string& name) {
    return FramesUntil([&] { return engine->sceneName() == name && !engine->loadPending(); }) && (Frames(3), true);
  }
  PlayScript* Play() {
    const auto plays = engine->scene().findAll<PlayScript>();
    return plays.empty() ? nullptr : plays.front();
  }
  bool PlayBegins() {
    return FramesUntil([&] { return Play() && Play()->RunStep == 2102 && Play()->PickReady(); });
  }
  std::string Focused() {
    const eng::FocusTarget* t = engine->ui().focusedTarget();
    const eng::GameObject* o = t && !t->source ? engine->scene().findById(t->key) : nullptr;
    return t && t->source ? "<tile>" : o ? o->name() : "";
  }
  bool Shown(const std::string& path) { return engine->find(path) != nullptr; }
  void Shot(const std::string& file) { ASSERT_TRUE(engine->renderer().screenshot(file)); }

  // The keyboard: a key down for `frames` frames, then up.
  void KeyPress(eng::Key key, int frames = 1) {
    Input().push({.type = eng::InputEvent::Type::KeyDown, .key = key});
    Input().nextFrame();
    Frames(frames);
    Input().push({.type = eng::InputEvent::Type::KeyUp, .key = key});
    Input().nextFrame();
    Frames(3);
  }
  void ByKeys(Press press) {
    const eng::Key keys[] = {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right,
                             eng::Key::Return, eng::Key::Tab, eng::Key::D};
    KeyPress(keys[static_cast<int>(press)], press == Press::Turn ? 20 : 1);
  }
  // The virtual controller: a button held for a frame, or the right stick pushed while the camera turns.
  void ByPad(VirtualPad& pad, Press press) {
    if (press == Press::Turn) {
      pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
      Frames(20);
      pad.axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
      Frames(3);
      return;
    }
    const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    pad.button(buttons[static_cast<int>(press)], true);
    Frames(1);
    pad.button(buttons[static_cast<int>(press)], false);
    Frames(3);
  }

  // Menu, Easy, the first level, played to a win, then Next: every press through `press`.
  void WinTheFirstLevelFromTheMenu(const std::function<void(Press)>& press, const std::string& prefix) {
    engine->loadScene("Menu");
    ASSERT_TRUE(SceneShows("Menu"));
    press(Press::Down);  // the first press shows the focus where it starts
    EXPECT_EQ(Focused(), "PbEasy");
    Shot(prefix + "_menu.png");
    press(Press::Take);
    ASSERT_TRUE(SceneShows("LevelChallenge"));
    EXPECT_EQ(Focused(), "Button");  // the first level's cell: the level played last
    press(Press::Take);
    ASSERT_TRUE(SceneShows("MainGame"));
    ASSERT_TRUE(PlayBegins());
    EXPECT_EQ(Focused(), "<tile>");
    Shot(prefix + "_play.png");
    focustest::FocusPlayer player(*engine, press, [&](int n) { Frames(n); });
    ASSERT_TRUE(player.PlayToTheEnd(3000));
    EXPECT_EQ(MakeCube::CardAmount, 0);
    EXPECT_EQ(engine->prefs().getInt("RunMaxLevel"), 1);
    ASSERT_TRUE(FramesUntil([&] { return Focused() == "ButtonNextDialog"; }, 600));
    Shot(prefix + "_won.png");
    press(Press::Take);
    ASSERT_TRUE(PlayBegins());
    EXPECT_EQ(MenuScript::SelLevelB, 1);  // on to E-2
  }

  std::unique_ptr<eng::Engine> engine;
};

TEST_F(FocusScreens, KeyboardOnlyWinsTheFirstLevelFromTheMenu) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  WinTheFirstLevelFromTheMenu([&](Press p) { ByKeys(p); }, "focus_keys");
  EXPECT_EQ(engine->input().lastDevice(), eng::InputDevice::Keyboard);
}

TEST_F(FocusScreens, GameControllerWinsTheFirstLevelFromTheMenu) {
  if (!OpenWindow(true)) GTEST_SKIP() << "no window or no game controller support";
  engine->loadScene("Menu");
  Frames(2);
  VirtualPad pad;  // plugged in while the game runs
  ASSERT_TRUE(pad.plugged()) << SDL_GetError();
  ASSERT_TRUE(FramesUntil([&] { return engine->input().padCount() == 1; }, 60));
  EXPECT_TRUE(engine->log().contains("Game controller connected: Tripile test pad"));
  WinTheFirstLevelFromTheMenu([&](Press p) { ByPad(pad, p); }, "focus_pad");
  EXPECT_EQ(engine->input().lastDevice(), eng::InputDevice::Gamepad);
  // B backs out, as Escape does: the pause dialog over the level.
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  Frames(1);
  pad.button(SDL_CONTROLLER_BUTTON_B, false);
  Frames(3);
  EXPECT_TRUE(Play()->DialogOpen());
  EXPECT_EQ(Focused(), "ButtonResume");
}

// Every screen without a pointer: the first run's consent dialog, the menu's help, settings (each of
// its rows, the About page among them) and saved games, level selection and its pager, the play screen's buttons, the pause and
// question dialogs, an advertisement's card, a saved game resumed, and the win dialog.
TEST_F(FocusScreens, EveryMenuScreenDialogCardAndSettingByTheFocus) {
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  engine->setAdClient(std::make_unique<HouseAdClient>(*engine));
  engine->setConsentService(std::make_unique<LocalConsentService>(*engine));
  engine->prefs().setInt(FirstPlayGuide::kKey, 1);
  auto press = [&](Press p) { ByKeys(p); };
  auto walk = [&](const std::string& path) { return focustest::WalkFocusTo(*engine, path, press); };
  auto menu = [&] { return engine->scene().findAll<MenuScript>().front(); };
  auto menuIdle = [&] { return FramesUntil([&] { return menu()->KeyBusyTime <= 0.0f; }, 200); };

  // The first run asks about advertisements: Allow, by the focus.
  engine->loadScene(kFirstSceneName);
  ASSERT_TRUE(FramesUntil([&] { return Shown("ConsentDialog/Card/PbAllow"); }, 600));
  press(Press::Down);
  EXPECT_EQ(Focused(), "PbAllow");
  Shot("focus_walk_consent.png");
  press(Press::Take);
  EXPECT_FALSE(Shown("ConsentDialog"));
  ASSERT_TRUE(SceneShows("Menu"));

  // Help: open, close.
  ASSERT_TRUE(walk("MenuGroup/Canvas/PbHelp"));
  press(Press::Take);
  ASSERT_TRUE(Shown("MenuGroup/Canvas/HelpImage"));
  EXPECT_EQ(Focused(), "PbHelpClose");
  ASSERT_TRUE(menuIdle());
  press(Press::Take);
  EXPECT_FALSE(Shown("MenuGroup/Canvas/HelpImage"));

  // Settings: every row's control, and the language switched there and back.
  const std::string page = "MenuGroup/Settings/Canvas/";
  ASSERT_TRUE(menuIdle());
  ASSERT_TRUE(walk("MenuGroup/Canvas/PbSettings"));
  press(Press::Take);
  ASSERT_TRUE(Shown(page + "PbDone"));
  ASSERT_TRUE(walk(page + "RowSound/PbSoundOn"));
  press(Press::Take);
  EXPECT_FALSE(MenuScript::SelSoundFlag);
  EXPECT_EQ(Focused(), "PbSoundOff");  // the switch's other state, where it was
  press(Press::Take);
  EXPECT_TRUE(MenuScript::SelSoundFlag);
  ASSERT_TRUE(walk(page + "RowVolume/Slider"));
  press(Press::Left);
  press(Press::Left);
  EXPECT_EQ(GameSettings::Volume(engine->prefs()), 80);
  for (const char* row : {"RowMirror/PbMirrorOn", "RowTapView/PbTapViewOn"}) {
    ASSERT_TRUE(walk(page + row)) << row;
    press(Press::Take);
  }
  EXPECT_FALSE(GameSettings::TapResetsView(engine->prefs()));
  ASSERT_TRUE(walk(page + "RowLanguage/PbLangSimplified"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("Menu"));
  ASSERT_TRUE(Shown(page + "PbDone"));  // the page open again, in Simplified Chinese
  EXPECT_TRUE(StartScript::LangHansFlag);
  Shot("focus_walk_settings_zh_hans.png");
  ASSERT_TRUE(walk(page + "RowLanguage/PbLangEnglish"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("Menu"));
  EXPECT_FALSE(StartScript::LangZhFlag);
  ASSERT_TRUE(walk(page + "RowPrivacy/PbPrivacyChange"));
  press(Press::Take);
  ASSERT_TRUE(FramesUntil([&] { return Shown("ConsentDialog/Card/PbAllow"); }, 300));
  ASSERT_TRUE(walk("ConsentDialog/Card/PbAllow"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("Menu"));  // an answer allowing ads loads the menu again
  if (!Shown(page + "PbDone")) {
    ASSERT_TRUE(walk("MenuGroup/Canvas/PbSettings"));
    press(Press::Take);
  }
  ASSERT_TRUE(walk(page + "RowAbout/PbAbout"));
  press(Press::Take);
  ASSERT_TRUE(Shown("MenuGroup/About"));
  EXPECT_EQ(Focused(), "PbAboutDone");
  press(Press::Take);
  EXPECT_FALSE(Shown("MenuGroup/About"));
  ASSERT_TRUE(walk(page + "PbDone"));
  press(Press::Take);
  EXPECT_FALSE(Shown(page + "PbDone"));

  // Level selection: the pager, then home again.
  ASSERT_TRUE(menuIdle());
  ASSERT_TRUE(walk("MenuGroup/Canvas/PbEasy"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("LevelChallenge"));
  ASSERT_TRUE(walk("UiPanel/Canvas/PbRight"));
  press(Press::Take);
  EXPECT_EQ(engine->scene().findAll<LevelChallengeScript>().front()->SelPage, 1);
  ASSERT_TRUE(FramesUntil([&] { return engine->scene().findAll<LevelChallengeScript>().front()->KeyBusyTime <= 0.0f; }));
  ASSERT_TRUE(walk("UiPanel/Canvas/PbLeft"));
  press(Press::Take);
  EXPECT_EQ(engine->scene().findAll<LevelChallengeScript>().front()->SelPage, 0);
  ASSERT_TRUE(FramesUntil([&] { return engine->scene().findAll<LevelChallengeScript>().front()->KeyBusyTime <= 0.0f; }));
  ASSERT_TRUE(walk("UiPanel/Canvas/PbHome"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("Menu"));

  // The first level: a hint and a tile by the focus, the pause and question dialogs, then save and leave.
  ASSERT_TRUE(menuIdle());
  ASSERT_TRUE(walk("MenuGroup/Canvas/PbEasy"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("LevelChallenge"));
  press(Press::Take);  // the first level's cell has the focus
  ASSERT_TRUE(SceneShows("MainGame"));
  ASSERT_TRUE(PlayBegins());
  ASSERT_TRUE(walk("UiPanel/MenuPanel/Canvas/ButtonHint"));
  press(Press::Take);
  EXPECT_EQ(PlayScript::HintCount, 4);
  press(Press::Down);  // back down onto the pile
  ASSERT_TRUE(FramesUntil([&] { return Focused() == "<tile>"; }, 10) || (press(Press::Down), Focused() == "<tile>"));
  ASSERT_TRUE(FramesUntil([&] { return Play()->PickReady(); }));
  press(Press::Take);
  ASSERT_TRUE(FramesUntil([&] { return MakeCube::TakenAmount == 1; }, 120));
  KeyPress(eng::Key::Escape);
  ASSERT_TRUE(Play()->DialogOpen());
  EXPECT_EQ(Focused(), "ButtonResume");
  ASSERT_TRUE(walk("UiPanel/PausePanel/Canvas/ButtonRestart"));
  press(Press::Take);
  ASSERT_TRUE(Shown("UiPanel/ConfirmPanel"));
  EXPECT_EQ(Focused(), "ButtonKeepPlaying");
  Shot("focus_walk_confirm.png");
  press(Press::Take);
  EXPECT_FALSE(Play()->DialogOpen());
  KeyPress(eng::Key::Escape);
  ASSERT_TRUE(walk("UiPanel/PausePanel/Canvas/ButtonSaveLeave"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("Menu"));

  // Between levels the house advertisement's card: its close button, once its count is over.
  if (FramesUntil([&] { return Shown("AdCard/Card/PbClose"); }, 60 * 12)) {
    EXPECT_EQ(Focused(), "PbClose");
    Shot("focus_walk_card.png");
    press(Press::Take);
    EXPECT_FALSE(Shown("AdCard"));
  } else {
    ADD_FAILURE() << "no advertisement's card between levels";
  }

  // The saved game, resumed from the list, then won.
  ASSERT_TRUE(menuIdle());
  ASSERT_TRUE(walk("MenuGroup/Canvas/PbContinue"));
  press(Press::Take);
  ASSERT_TRUE(Shown("MenuGroup/Canvas/Progress"));
  ASSERT_TRUE(menuIdle());
  EXPECT_EQ(Focused(), "PbProgress0");
  Shot("focus_walk_saved_games.png");
  press(Press::Take);
  ASSERT_TRUE(SceneShows("MainGame"));
  ASSERT_TRUE(PlayBegins());
  EXPECT_EQ(MakeCube::TakenAmount, 1);
  focustest::FocusPlayer player(*engine, press, [&](int n) { Frames(n); });
  ASSERT_TRUE(player.PlayToTheEnd(3000));
  ASSERT_TRUE(FramesUntil([&] { return Focused() == "ButtonNextDialog"; }, 600));
  ASSERT_TRUE(walk("UiPanel/FinalPanel/Canvas/ButtonLevelsDialog"));
  press(Press::Take);
  ASSERT_TRUE(SceneShows("LevelChallenge"));
}

}  // namespace
}  // namespace playtest
