// Makes the golden replays (make golden): plays every scenario headless as a
// recorded run, as a player would, and writes NAME.replay and NAME.events
// (the run's game events and its result line) into the folder given. The
// golden test then replays each file with the game and diffs its events.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/focus_player.h"
#include "levels/table_name.h"
#include "play/play_fixture.h"
#include "play/test_level.h"
#include "replay/level_result.h"
#include "replay/replay_recording.h"
#include "scenario_driver.h"

namespace {

using replaytest::ScenarioDriver;
using Options = std::map<std::string, std::string>;

// The scenarios' fixed start: a fixed date, seed and language make the files the same on every run.
constexpr eng::LocalDateTime kDate{2026, 4, 9, 18, 20, 45};
constexpr std::uint64_t kSeed = 5;

struct Scenario {
  std::string name;
  std::string scene;
  Options options;
  bool testLevels = true;  // E-1 and H-1 are the small two-pile test level, carried in the header
  std::function<void(eng::IPrefs&)> store;
  std::function<void(ScenarioDriver&)> play;
};

// E-1 and H-1 as the test level of two piles (21 and 12 tiles).
std::vector<std::pair<std::string, std::string>> TestLevelTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (int diff = 0; diff < 2; ++diff) {
    const std::string folder = diff ? "LevelTab/MjH_" : "LevelTab/MjE_";
    const std::string& name = TableName::LevelName(diff, 0);
    texts.emplace_back(folder + "level/" + name + "_level",
                       playtest::ShapeRecord(0, 10000) + playtest::ShapeRecord(1, 17000) +
                           "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,");
    texts.emplace_back(folder + "shape/" + name + "_shape", playtest::Pile(21) + playtest::Pile(12));
  }
  return texts;
}

std::unique_ptr<eng::Engine> MakeEngine(std::unique_ptr<eng::IPrefs> prefs, ReplayRecording* recording) {
  playtest::ResetAllStatics();
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  services.assetDir = TRIPILE_ASSET_DIR;
  services.prefs = std::move(prefs);
  services.seed = kSeed;
  services.language = "English";
  services.screenSize = {540.0f, 960.0f};
  if (recording) recording->wrap(services);
  auto engine = std::make_unique<eng::Engine>(std::move(services));
  engine->setNow([] { return kDate; });
  RegisterGame(*engine);
  return engine;
}

// A store holding a game of the test level E-1 saved after four takes (slot 4), and an earlier win.
void SavedGame(eng::IPrefs& store) {
  auto engine = MakeEngine(nullptr, nullptr);
  for (const auto& [name, text] : TestLevelTexts()) engine->resources().addText(name, text);
  ApplyGameOptions(*engine, {{"--diff", "0"}, {"--level", "0"}, {"--ads", "none"}});
  engine->loadScene("MainGame");
  ScenarioDriver d(*engine);
  for (int i = 0; i < 4; ++i) d.TapTile([](const auto& t) { return t.face != 0; });
  d.Frames(60);
  d.Key(eng::Key::Escape);
  d.TapButton("ButtonSaveLeave");
  d.Frames(30);
  ReplayHeader carried;
  carried.capturePrefs(engine->prefs());
  carried.applyPrefs(store);
  store.setInt("RecordBest0_0", 40);
  store.setInt("RecordCount0_0", 1);
}

// The opening over and a few frames of play.
bool TakeFaces(ScenarioDriver& d, int count) {
  for (int i = 0; i < count; ++i)
    if (!d.TapTile([](const auto& t) { return t.face != 0; })) return false;
  return true;
}

// One press without a pointer, every other one from the keyboard and from a game controller.
void PressKeyOrPad(ScenarioDriver& d, focustest::Press press, int& count) {
  using eng::InputEvent;
  using Type = InputEvent::Type;
  const bool pad = ++count % 2 == 0;
  const int held = press == focustest::Press::Turn ? 20 : 1;
  InputEvent down, up;
  if (pad) {
    const eng::PadButton buttons[] = {eng::PadButton::DpadUp,   eng::PadButton::DpadDown, eng::PadButton::DpadLeft,
                                      eng::PadButton::DpadRight, eng::PadButton::A,        eng::PadButton::RightShoulder,
                                      eng::PadButton::X};
    down = {.type = Type::PadDown, .pad = buttons[static_cast<int>(press)]};
    up = {.type = Type::PadUp, .pad = down.pad};
    if (press == focustest::Press::Turn) {
      down = {.type = Type::PadAxis, .axis = eng::PadAxis::RightX, .value = 0.8f};
      up = {.type = Type::PadAxis, .axis = eng::PadAxis::RightX, .value = 0.0f};
    }
  } else {
    const eng::Key keys[] = {eng::Key::Up, eng::Key::Down, eng::Key::Left, eng::Key::Right,
                             eng::Key::Return, eng::Key::Tab, eng::Key::D};
    down = {.type = Type::KeyDown, .key = keys[static_cast<int>(press)]};
    up = {.type = Type::KeyUp, .key = down.key};
  }
  d.Step({down});
  d.Frames(held - 1);
  d.Step({up});
  d.Frames(2);
}

const Options kEasy{{"--diff", "0"}, {"--level", "0"}, {"--ads", "none"}};
const Options kHard{{"--diff", "1"}, {"--level", "0"}, {"--ads", "none"}};

std::vector<Scenario> Scenarios() {
  return {
      {"easy_win", "MainGame", kEasy, true, nullptr, [](ScenarioDriver& d) { d.PlayOut(); }},
      {"easy_loss", "MainGame", kEasy, true, nullptr, [](ScenarioDriver& d) { d.PlayOut(playtest::Spread); }},
      {"hard_win", "MainGame", kHard, true, nullptr, [](ScenarioDriver& d) { d.PlayOut(); }},
      {"packaged_easy_win", "MainGame", {{"--diff", "0"}, {"--level", "1"}, {"--ads", "none"}}, false, nullptr,
       [](ScenarioDriver& d) { d.PlayOut(); }},
      {"packaged_hard_loss", "MainGame", {{"--diff", "1"}, {"--level", "0"}, {"--ads", "none"}}, false, nullptr,
       [](ScenarioDriver& d) { d.PlayOut(playtest::Spread); }},
      {"hint", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 1);
         d.TapButton("ButtonHint");
         d.Frames(20);
         d.PlayOut();
       }},
      {"reshuffle", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 2);
         d.TapButton("ButtonReshuffle");
         d.Frames(90);
         d.PlayOut();
       }},
      {"style_switch", "MainGame1", {{"--diff", "0"}, {"--level", "0"}, {"--style", "1"}, {"--ads", "none"}}, true,
       nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 1);
         d.Key(eng::Key::Q);
         d.Frames(20);
         TakeFaces(d, 1);
         d.Key(eng::Key::Q);
         d.PlayOut();
       }},
      {"shape_switches", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 2);
         d.TapTile([](const auto& t) { return t.face == 0; });  // a blank tile lights the other pile
         d.Frames(30);
         TakeFaces(d, 1);
         d.TapTile([](const auto& t) { return t.face == 0; });  // and back
         d.Frames(30);
         d.PlayOut();
       }},
      {"window_resize", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 2);
         d.Resize(900, 600);
         d.Frames(30);
         TakeFaces(d, 2);
         d.Resize(720, 1280);
         d.Frames(30);
         d.PlayOut();
       }},
      {"drag_and_zoom", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         if (!d.WaitForBoard()) return;
         // A drag that starts on a tile turns the camera and takes nothing.
         if (const auto tile = d.AnyTile([](const auto& t) { return t.face != 0; }))
           d.Drag(tile->at, {160.0f, -40.0f}, 12);
         d.Frames(30);
         d.Wheel(1.0f);
         d.Key(eng::Key::PageUp);
         d.Frames(30);
         d.PlayOut();
       }},
      {"save_and_leave", "MainGame", kEasy, true, nullptr,
       [](ScenarioDriver& d) {
         TakeFaces(d, 4);
         d.Frames(60);
         d.Key(eng::Key::Escape);
         d.TapButton("ButtonSaveLeave");
         d.Frames(60);
       }},
      {"resume_saved_game", "Menu", {{"--ads", "none"}}, true, SavedGame,
       [](ScenarioDriver& d) {
         d.TapButton("PbContinue");
         d.TapButton("PbProgress0");
         d.PlayOut();
       }},
      {"keys_and_pad_to_a_win", "Menu", {{"--ads", "none"}}, true, nullptr,
       [](ScenarioDriver& d) {
         int presses = 0;
         auto press = [&](focustest::Press p) { PressKeyOrPad(d, p, presses); };
         d.Frames(ScenarioDriver::kLookFrames);
         press(focustest::Press::Down);  // shows the focus on Easy
         press(focustest::Press::Take);
         d.Until([&] { return d.engine().sceneName() == "LevelChallenge"; });
         d.Frames(ScenarioDriver::kLookFrames);
         press(focustest::Press::Take);  // the first level's cell
         if (!d.WaitForBoard()) return;
         focustest::FocusPlayer player(d.engine(), press, [&](int n) { d.Frames(n); });
         if (!player.PlayToTheEnd(3000)) d.fail("the keys and the pad did not win the level");
       }},
      {"menus_to_a_win", "StartAtt", {{"--ads", "house"}}, true, nullptr,
       [](ScenarioDriver& d) {
         d.TapButton("PbAllow");
         d.TapButton("PbEasy");
         d.TapButton("Button");  // the first cell of the level selection: E-1
         d.PlayOut(autoplay::ChooseMove, 60 * 60);
       }},
  };
}

bool Make(const Scenario& s, const std::filesystem::path& dir) {
  const std::string replayPath = (dir / (s.name + ".replay")).string();
  std::string error;
  std::unique_ptr<ReplayRecording> recording = ReplayRecording::Create(replayPath, error);
  if (!recording) {
    std::fprintf(stderr, "%s: %s\n", replayPath.c_str(), error.c_str());
    return false;
  }
  auto prefs = std::make_unique<eng::MemoryPrefs>();
  if (s.store) s.store(*prefs);
  auto engine = MakeEngine(std::move(prefs), recording.get());
  if (s.testLevels)
    for (const auto& [name, text] : TestLevelTexts()) recording->addResource(name, text);
  if (const std::string bad = ApplyGameOptions(*engine, s.options); !bad.empty()) {
    std::fprintf(stderr, "%s: %s\n", s.name.c_str(), bad.c_str());
    return false;
  }
  recording->begin(*engine, s.scene, s.options);
  engine->loadScene(s.scene);
  ScenarioDriver driver(*engine);
  s.play(driver);
  engine->shutdown();
  std::ofstream events(dir / (s.name + ".events"));
  for (const std::string& line : engine->log().history())
    if (line.rfind("event ", 0) == 0) events << line << "\n";
  events << LevelResult::Line() << "\n";
  const bool written = recording->finish();
  std::printf("%-22s %6lld frames  %s\n", s.name.c_str(), engine->time().frameCount, LevelResult::Line().c_str());
  return driver.ok() && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  bool ok = true;
  for (const Scenario& s : Scenarios()) ok = Make(s, argv[1]) && ok;
  return ok ? 0 : 1;
}
