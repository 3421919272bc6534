#include "play_session.h"

#include <SDL.h>

#include "board/make_cube.h"
#include "engine/input/input.h"
#include "play/play_script.h"
#include "scenes/game_scenes.h"

namespace {

constexpr int kPlayStep = 2102;

}  // namespace

std::unique_ptr<PlaySession> PlaySession::Open(const Settings& settings, std::string& error) {
  std::unique_ptr<PlaySession> session(new PlaySession);
  session->level_ = bench::LargestPackagedLevel();
  session->size_ = settings.size;
  if (session->level_.tiles == 0) {
    error = std::string("no packaged levels under ") + TRIPILE_ASSET_DIR;
    return nullptr;
  }
  eng::EngineServices services = bench::HeadlessServices(settings.size, settings.seed);
  eng::Log& log = *services.log;
  std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::open(
      "Tripile frames", static_cast<int>(settings.size.x), static_cast<int>(settings.size.y), log);
  if (!window) {
    error = "no OpenGL window (run under xvfb-run)";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(0);
  std::unique_ptr<eng::GlRenderer> gl = eng::GlRenderer::create(
      log, *window, {.antialiasing = settings.antialiasing, .keepsFrames = settings.keepsFrames, .retainsViews = settings.retainsViews});
  if (!gl) {
    error = "the GL renderer did not start";
    return nullptr;
  }
  services.renderer = std::move(gl);
  services.window = std::move(window);
  session->engine_ = std::make_unique<eng::Engine>(std::move(services));
  eng::Engine& engine = *session->engine_;
  bench::OpenLevel(engine, session->level_, settings.mirrorFloor, /*autoplay=*/true);
  return session;
}

PlaySession::~PlaySession() = default;

void PlaySession::step() {
  SDL_PumpEvents();
  engine_->step();
}

bool PlaySession::inPlay() const {
  const auto plays = engine_->scene().findAll<PlayScript>();
  return !plays.empty() && plays.front()->RunStep == kPlayStep && MakeCube::FinalPathFlag;
}

void PlaySession::changeStyle() {
  if (auto* input = dynamic_cast<eng::ScriptedInput*>(&engine_->inputSource())) input->key(eng::Key::Q);
}

std::vector<std::string> PlaySession::takeEvents() {
  std::vector<std::string> events;
  eng::Log& log = engine_->log();
  for (const std::string& line : log.history())
    if (line.rfind("event ", 0) == 0) events.push_back(line);
  log.clearHistory();
  return events;
}
