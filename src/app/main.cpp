// tripile: the command line, then the engine in a window or headless.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/platform/asset_folder.h"
#include "engine/platform/window.h"
#include "scenes/game_scenes.h"

namespace {

// A bad command line: exit status 2.
int UsageError(const std::string& what) {
  std::fprintf(stderr, "tripile: %s; try --help\n", what.c_str());
  return 2;
}

int RunError(const std::string& what) {
  std::fprintf(stderr, "tripile: %s\n", what.c_str());
  return 1;
}

// The window's events as the engine's input; F11 toggles fullscreen here,
// since it is the application's key, not the game's. Scripted events (the
// autoplayer's) join the window's, so a watched game plays itself too.
class WindowInput : public eng::ScriptedInput {
 public:
  explicit WindowInput(eng::SdlWindow& window) : window_(window) {}
  std::vector<eng::InputEvent> poll() override {
    std::vector<eng::InputEvent> events = window_.poll();
    for (const auto& e : events)
      if (e.type == eng::InputEvent::Type::KeyDown && e.key == eng::Key::F11) window_.toggleFullscreen();
    std::vector<eng::InputEvent> scripted = eng::ScriptedInput::poll();
    events.insert(events.end(), scripted.begin(), scripted.end());
    return events;
  }

 private:
  eng::SdlWindow& window_;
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

// Window, GL renderer, real clock and sound; false (with one log line) when no window opens.
bool AddWindowServices(eng::EngineServices& services, const AppOptions& options) {
  eng::Log& log = *services.log;
  std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open("Tripile", options.width, options.height, log);
  if (!window) return false;
  // Frames go through a texture only when a screenshot will read the last one back.
  std::unique_ptr<eng::GlRenderer> renderer = eng::GlRenderer::create(
      log, *window, {.antialiasing = AntialiasingOf(options.antialiasing), .keepsFrames = !options.screenshot.empty()});
  if (!renderer) return false;
  services.input = std::make_unique<WindowInput>(*window);
  services.renderer = std::move(renderer);
  services.window = std::move(window);
  services.clock = std::make_unique<eng::RealClock>();
  if (auto audio = eng::MixerAudio::open(log)) services.audio = std::move(audio);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<GameOptionSpec> gameOptions = GameOptionSpecs();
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

  const eng::AssetFolder assets = eng::FindAssetFolder(options.assetDir, kAssetMarks);
  if (assets.path.empty())
    return RunError("no game assets in " + JoinedWithOr(assets.tried) + "; give their folder with --assets DIR");
  const std::string dataDir = options.dataDir.empty() ? eng::DefaultDataDir() : options.dataDir;
  if (!eng::MakeDirs(dataDir)) return RunError("cannot create the data folder " + dataDir);
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->openFile(dataDir + "/tripile.log");
  services.prefs = eng::SqlitePrefs::open(dataDir + "/prefs.sqlite", *services.log);
  services.assetDir = assets.path;
  services.seed = options.seed.value_or(services.seed);
  services.language = options.language;
  services.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
  if (options.headless) {
    services.clock = std::make_unique<eng::FixedClock>(1.0f / 60.0f);
  } else if (!AddWindowServices(services, options)) {
    return RunError("cannot open a window with OpenGL 3.3 (see the log)");
  }

  eng::Engine engine(std::move(services));
  RegisterGame(engine);
  const std::string gameError = ApplyGameOptions(engine, options.game);
  if (!gameError.empty()) return UsageError(gameError);
  const std::string scene = options.scene.empty() ? DefaultSceneName(engine) : options.scene;
  if (!engine.hasScene(scene)) return UsageError("no scene named '" + scene + "'");
  engine.loadScene(scene);
  engine.run(options.frames);
  if (!options.screenshot.empty() && !engine.renderer().screenshot(options.screenshot))
    return RunError("cannot write the screenshot " + options.screenshot);
  return 0;
}
