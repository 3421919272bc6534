// tripile: the command line, then the engine in a window or headless.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/replay_window.h"
#include "engine/core/engine.h"
#include "engine/input/sdl_gamepads.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/window.h"
#include "engine/prefs/sqlite_prefs.h"
#include "play/play_script.h"
#include "replay/level_result.h"
#include "replay/replay_playback.h"
#include "replay/replay_recording.h"
#include "scenes/game_scenes.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "app/web/page_test_bridge.h"
#endif

namespace {

#ifndef __EMSCRIPTEN__
// A quit goes on trying this long to save what a store held by another copy
// could not take yet. A page cannot wait: its store never waits for another.
constexpr double kSaveAtQuitSeconds = 15.0;
#else
constexpr double kSaveAtQuitSeconds = 0.0;
#endif

// A bad command line: exit status 2.
int UsageError(const std::string& what) {
  std::fprintf(stderr, "tripile: %s; try --help\n", what.c_str());
  return 2;
}

int RunError(const std::string& what) {
  std::fprintf(stderr, "tripile: %s\n", what.c_str());
  return 1;
}

// The window's events and the game controllers' as the engine's input; F11
// toggles fullscreen here, since it is the application's key, not the game's.
// Scripted events (the autoplayer's) join them, so a watched game plays itself too.
class WindowInput : public eng::ScriptedInput {
 public:
  WindowInput(eng::SdlWindow& window, eng::Log& log) : window_(window), pads_(eng::SdlGamepads::open(log)) {}
  std::vector<eng::InputEvent> poll() override {
    std::vector<eng::InputEvent> events = pads_ ? pads_->poll() : std::vector<eng::InputEvent>{};
    std::vector<eng::InputEvent> shown = window_.poll();
    for (const auto& e : shown)
      if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F11) window_.toggleFullscreen();
    events.insert(events.end(), shown.begin(), shown.end());
    std::vector<eng::InputEvent> scripted = eng::ScriptedInput::poll();
    events.insert(events.end(), scripted.begin(), scripted.end());
    return events;
  }

 private:
  eng::SdlWindow& window_;
  std::unique_ptr<eng::SdlGamepads> pads_;
};

// What a complete asset folder holds: the level texts and the baked art.
const std::vector<std::string> kAssetMarks{"LevelTab", "Cells"};

std::string JoinedWithOr(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " or ") + item;
  return text;
}

eng::Antialiasing AntialiasingOf(const std::string& name) {
  using A = eng::Antialiasing;
  if (name == "off") return A::Off;
  if (name == "fxaa") return A::Fxaa;
  if (name == "2x") return A::Samples2;
  if (name == "4x") return A::Samples4;
  return A::Auto;
}

// The window's events as input. In a browser that plays itself (the browser
// test) the autoplayer's taps go out through the page and come back as real ones.
std::unique_ptr<eng::IInputSource> MakeWindowInput(eng::SdlWindow& window, const AppOptions& options, eng::Log& log) {
#ifdef __EMSCRIPTEN__
  if (options.game.count("--autoplay")) return std::make_unique<PageTestBridge>(window);
#endif
  return std::make_unique<WindowInput>(window, log);
}

// A player's run: its window opens where the last one was left (else fitted to
// the screen), and is remembered. A run that sets the window itself (--size, a
// screenshot, a replay) gets exactly what it asks for and leaves the place alone,
// as does a browser, where the page sizes the game.
bool KeepsWindowPlace(const AppOptions& options, bool replay) {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return !options.sizeGiven && options.screenshot.empty() && !replay;
#endif
}

eng::WindowRequest GameWindowRequest(const eng::EngineServices& services, const AppOptions& options, bool replay) {
  eng::WindowRequest request{.title = "Tripile",
                             .width = static_cast<int>(services.screenSize.x),
                             .height = static_cast<int>(services.screenSize.y)};
#ifndef __EMSCRIPTEN__
  constexpr int kIconPixels = 64;  // the icon theme's picture the window shows
  request.exactSize = !KeepsWindowPlace(options, replay);
  if (!request.exactSize) request.remembered = eng::WindowPlace::Recall(*services.prefs);
  request.windowClass = TRIPILE_APP_ID;
  request.iconFile = eng::FindAppIcon(services.assetDir, "tripile", kIconPixels);
#endif
  return request;
}

// Window, GL renderer and sound, at the services' screen size; a real clock and the
// window's events, or for a replay the recorded ones with the window following them.
// The window, or null (with one log line) when none opens.
eng::SdlWindow* AddWindowServices(eng::EngineServices& services, const AppOptions& options, bool replay) {
  eng::Log& log = *services.log;
  std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(GameWindowRequest(services, options, replay), log);
  if (!window) return nullptr;
  // Frames go through a texture only when a screenshot will read the last one back.
  eng::GlRendererSettings settings{.antialiasing = AntialiasingOf(options.antialiasing),
                                   .keepsFrames = !options.screenshot.empty()};
#ifdef __EMSCRIPTEN__
  // A phone packs up to three pixels in a point: while that is more than it can draw in
  // time, frames are drawn with fewer, down to 1.5 a point, where text is still sharp.
  settings.lowestRenderScale = std::min(1.0f, 1.5f / static_cast<float>(emscripten_get_device_pixel_ratio()));
#endif
  std::unique_ptr<eng::GlRenderer> renderer = eng::GlRenderer::create(log, *window, settings);
  if (!renderer) return nullptr;
  eng::SdlWindow* shown = window.get();
  if (replay) {
    auto following = std::make_unique<ReplayWindow>(std::move(window), services.screenSize);
    services.input = following->input(std::move(services.input));
    services.window = std::move(following);
  } else {
    services.input = MakeWindowInput(*window, options, log);
    services.window = std::move(window);
    services.clock = std::make_unique<eng::RealClock>();
  }
  services.renderer = std::move(renderer);
  if (auto audio = eng::MixerAudio::open(log)) services.audio = std::move(audio);
  return shown;
}

// The replay's result line last on stdout; a run that ended otherwise than recorded is a fault.
int ReportReplay(const ReplayPlayback& playback, const std::string& file, bool ranToTheEnd) {
  const std::string result = LevelResult::Text();
  const std::string& recorded = playback.recordedResult();
  int status = 0;
  if (ranToTheEnd && !recorded.empty() && recorded != result) {
    std::fprintf(stderr, "tripile: the replay %s was recorded ending '%s' but played back '%s'\n", file.c_str(),
                 recorded.c_str(), result.c_str());
    status = 1;
  }
  std::printf("%s\n", LevelResult::Line().c_str());
  std::fflush(stdout);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<GameOptionInfo> gameOptions = KnownGameOptions();
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), gameOptions);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText(gameOptions).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("tripile %s\n", TRIPILE_VERSION);
    return 0;
  }
  if (!options.headless)
    if (const std::string missing = eng::SdlWindow::MissingDisplay(); !missing.empty()) return RunError(missing);

  const eng::AssetFolder assets = eng::FindAssetFolder(options.assetDir, kAssetMarks);
  if (assets.path.empty())
    return RunError("no game assets in " + JoinedWithOr(assets.tried) + "; give their folder with --assets DIR");
  const std::string dataDir = options.dataDir.empty() ? eng::DefaultDataDir() : options.dataDir;
  if (!eng::MakeDirs(dataDir)) return RunError("cannot create the data folder " + dataDir);
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.saveAtQuitSeconds = kSaveAtQuitSeconds;
#ifndef __EMSCRIPTEN__
  // In a browser the console is the log; a file would be mirrored to storage at every commit.
  services.log->openFile(dataDir + "/tripile.log");
#endif
  services.assetDir = assets.path;
  services.dataDir = dataDir;
  std::string error;
  // A replay brings its own store, seed, language, screen, input and frame times.
  std::unique_ptr<ReplayPlayback> playback;
  if (!options.replayFile.empty()) {
    playback = ReplayPlayback::Open(options.replayFile, error);
    if (!playback) return RunError("cannot play the replay " + options.replayFile + ": " + error);
    playback->fill(services, !options.headless);
  } else {
    services.prefs = eng::SqlitePrefs::open(dataDir + "/prefs.sqlite", *services.log, {}, PlayScript::KeepsHighest);
    // Every launch deals games of its own unless --seed pins them (tests, tools, bug reports).
    services.seed = options.seed.value_or(eng::Random::FreshSeed());
    services.language = options.language;
    services.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  }
  eng::SdlWindow* window = nullptr;
  if (options.headless) {
    if (!services.clock) services.clock = std::make_unique<eng::FixedClock>(1.0f / 60.0f);
  } else if (!(window = AddWindowServices(services, options, playback != nullptr))) {
    return RunError("cannot open a window with OpenGL 3.3 (see the log)");
  }
  std::unique_ptr<ReplayRecording> recording;
  if (!options.recordFile.empty()) {
    recording = ReplayRecording::Create(options.recordFile, error);
    if (!recording) return RunError("cannot write the replay " + options.recordFile + ": " + error);
    recording->wrap(services);
  }

  const std::uint64_t seed = services.seed;
  eng::Engine engine(std::move(services));
#ifdef __EMSCRIPTEN__
  if (auto* bridge = dynamic_cast<PageTestBridge*>(&engine.inputSource())) bridge->expose(engine);
  // The play scenes read the levels and draw the tiles, which the page fetches after the menu's assets.
  engine.holdSceneLoads([](const std::string& scene) {
    return (scene != "MainGame" && scene != "MainGame1") || eng::AssetPacksArrived();
  });
#endif
  RegisterGame(engine);
  long long frames = options.frames;
  if (playback) {
    if (const std::string startError = playback->begin(engine); !startError.empty())
      return RunError("cannot play the replay " + options.replayFile + ": " + startError);
    frames = frames > 0 ? std::min(frames, playback->frames()) : playback->frames();
  } else {
    const std::string gameError = ApplyGameOptions(engine, options.game, options.gameWords);
    if (!gameError.empty()) return UsageError(gameError);
    const std::string scene = options.scene.empty() ? DefaultSceneName(engine, options.game) : options.scene;
    if (!engine.hasScene(scene)) return UsageError("no scene named '" + scene + "'");
    if (recording) recording->begin(engine, scene, options.game);
    engine.loadScene(scene);
  }
  // The seed of the run, so that a game seen can be dealt again with --seed.
  engine.log().line("seed " + std::to_string(seed));
  // A replay of no frames runs none (run(0) would run without end).
  if (!playback || frames > 0) engine.run(frames);
  // The next run opens the window where this one leaves it.
  if (window && KeepsWindowPlace(options, playback != nullptr)) window->place().remember(engine.prefs());
  if (!options.screenshot.empty() && !engine.renderer().screenshot(options.screenshot))
    return RunError("cannot write the screenshot " + options.screenshot);
  if (playback) return ReportReplay(*playback, options.replayFile, engine.time().frameCount == playback->frames());
  if (recording && !recording->finish()) return RunError("cannot write the replay " + options.recordFile);
  return engine.exitStatus();
}
