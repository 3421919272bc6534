#include "engine/core/engine.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "engine/ads/null_ad_client.h"
#include "engine/ads/null_consent_service.h"
#include "engine/core/number_text.h"
#include "engine/platform/frame_loop.h"
#include "engine/render/components.h"

namespace eng {

namespace {

// Each try to save at quit waits this long for a store another copy holds.
constexpr int kSaveTryMs = 100;

// A service given by the caller, else the headless default.
template <class Interface, class Default>
std::unique_ptr<Interface> OrDefault(std::unique_ptr<Interface> given) {
  if (given) return given;
  return std::make_unique<Default>();
}

}  // namespace

Engine::Engine(EngineServices services)
    : log_(OrDefault<Log, Log>(std::move(services.log))),
      clock_(OrDefault<IClock, FixedClock>(std::move(services.clock))),
      inputSource_(OrDefault<IInputSource, ScriptedInput>(std::move(services.input))),
      prefs_(OrDefault<IPrefs, MemoryPrefs>(std::move(services.prefs))),
      audio_(OrDefault<IAudio, NullAudio>(std::move(services.audio))),
      window_(std::move(services.window)),
      renderer_(OrDefault<IRenderer, NullRenderer>(std::move(services.renderer))),
      ads_(OrDefault<IAdClient, NullAdClient>(std::move(services.ads))),
      consent_(OrDefault<IConsentService, NullConsentService>(std::move(services.consent))),
      resources_(std::make_unique<ResourceRegistry>(*log_, services.assetDir)),
      random_(services.seed),
      screen_(services.screenSize),
      language_(services.language.empty() ? SystemLanguage() : services.language),
      dataDir_(services.dataDir),
      scene_(std::make_unique<Scene>(*this, "")),
      saveAtQuitSeconds_(services.saveAtQuitSeconds) {}

Engine::~Engine() {
  shutdown();
  // Released by hand because members die in reverse order: physics_, declared after scene_, would
  // otherwise be gone before the scene's objects.
  scene_.reset();
}

void Engine::setAdClient(std::unique_ptr<IAdClient> client) {
  // The previous client is destroyed here, so a reference taken earlier from ads() no longer
  // holds.
  ads_ = OrDefault<IAdClient, NullAdClient>(std::move(client));
}

void Engine::setConsentService(std::unique_ptr<IConsentService> service) {
  consent_ = OrDefault<IConsentService, NullConsentService>(std::move(service));
}

// --- scenes ---

void Engine::registerScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    log_->line("Scene not found: " + name);
    return;
  }
  // A later request in the same frame overwrites this one, so the last name wins. An unknown name
  // returns above and leaves an earlier request standing.
  pendingScene_ = name;
  if (!inFrame_ && !loading_) applyPendingLoad();
}

void Engine::applyPendingLoad() {
  loading_ = true;
  // A builder that asks for another scene gets it after it has finished.
  while (pendingScene_ && (!sceneReady_ || sceneReady_(*pendingScene_))) {
    const std::string name = std::exchange(pendingScene_, std::nullopt).value();
    auto next = std::make_unique<Scene>(*this, name);
    scene_->handOverSurvivors(*next);
    std::unique_ptr<Scene> old = std::exchange(scene_, std::move(next));
    old.reset();
    const SceneBuilder builder = builders_.at(name);
    builder(*scene_);
  }
  loading_ = false;
}

// --- the loop ---

template <class Fn>
void Engine::withLoadsDeferred(Fn&& fn) {
  // Only the outermost call applies the load: setPaused called from inside step leaves it to step.
  const bool outer = !inFrame_;
  inFrame_ = true;
  fn();
  if (!outer) return;
  inFrame_ = false;
  if (pendingScene_) applyPendingLoad();
}

void Engine::handleSystemEvents(const std::vector<InputEvent>& events) {
  for (const auto& e : events) {
    switch (e.type) {
      case InputEvent::Type::Pause: setPaused(true); break;
      case InputEvent::Type::Resume: setPaused(false); break;
      case InputEvent::Type::Quit: quit(); break;
      case InputEvent::Type::Resize: setScreenSize(Vec2(e.width, e.height)); break;
      default: break;
    }
  }
}

void Engine::simulateParticles() {
  const auto& systems = scene_->particleSystems();
  for (size_t i = 0; i < systems.size(); ++i) {
    ParticleSystem* p = systems[i];
    GameObject* o = p->gameObject();
    if (p->enabled() && !o->destroyed() && o->activeInHierarchy()) p->simulate(time_.deltaTime, random_);
  }
}

void Engine::step() {
  withLoadsDeferred([this] {
    const std::vector<InputEvent> events = inputSource_->poll();
    handleSystemEvents(events);
    runFrame(events, false);
  });
}

void Engine::runFrame(const std::vector<InputEvent>& events, bool closing) {
  if (window_) screen_ = window_->size();
  input_.beginFrame(closing ? std::vector<InputEvent>{} : events);

  const float raw = clock_->tick();
  time_.unscaledDeltaTime = raw;
  time_.deltaTime = closing ? 0.0f : raw * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realtimeSinceStartup += raw;
  ++time_.frameCount;
  // The services answer between frames, as remote ones would; real time, not game time.
  if (!closing) {
    consent_->update(raw);
    ads_->update(raw);
  }

  ui_.layout(*scene_, screen_);
  ui_.dispatch(*scene_, input_, time_.deltaTime);
  ui_.navigate(*scene_, input_, time_.unscaledDeltaTime);
  if (input_.getKeyDown(Key::Escape) && UiSystem::takeBack(*scene_)) input_.swallowKey(Key::Escape);
  scene_->startPending();
  scene_->update();
  scene_->lateUpdate();
  ui_.settleFocus(*scene_);
  simulateParticles();
  renderer_->render(*scene_, screen_);
  scene_->gui();
  renderer_->present();
  scene_->endOfFrame(time_.deltaTime);
  if (prefs_->dirty()) prefs_->commit();
}

void Engine::run(long long maxFrames) {
  RunFrameLoop(
      [this, maxFrames, frame = 0LL]() mutable {
        if (quitRequested_ || (maxFrames > 0 && frame >= maxFrames)) return false;
        step();
        ++frame;
        return true;
      },
      [this](bool paused) { setPaused(paused); }, [this] { renderer_->forgetGpu(); });
}

void Engine::setPaused(bool paused) {
  paused_ = paused;
  withLoadsDeferred([&] {
    scene_->broadcastPause(paused);
    ads_->reportAppState(paused ? AppState::Background : AppState::Foreground);
  });
  // Committed now instead of at a frame's end, since a paused application may not get another
  // frame.
  prefs_->commit();
}

void Engine::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // No scene loads once quitting: the run is over.
  const bool wasInFrame = std::exchange(inFrame_, true);
  scene_->broadcastQuit();
  prefs_->commit();
  finishSaving();
  inFrame_ = wasInFrame;
  pendingScene_.reset();
}

void Engine::finishSaving() {
  if (saveAtQuitSeconds_ <= 0.0 || !prefs_->dirty()) return;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(saveAtQuitSeconds_));
  // Tenths of a second are plenty for the log.
  const auto seconds = [](Clock::duration d) {
    return ShortestText(std::round(std::chrono::duration<double>(d).count() * 10.0) / 10.0);
  };
  log_->line("Quit waits up to " + seconds(deadline - start) + " s for the last changes to be saved");
  savingAtQuit_ = true;
  bool closedAgain = false;
  for (;;) {
    const Clock::time_point tried = Clock::now();
    if (prefs_->commitWaiting(kSaveTryMs) || Clock::now() >= deadline) break;
    if ((closedAgain = closingFrame())) break;
    std::this_thread::sleep_until(tried + std::chrono::milliseconds(kSaveTryMs));
  }
  savingAtQuit_ = false;
  const std::string waited = seconds(Clock::now() - start);
  if (!prefs_->dirty()) log_->line("Quit saved everything after " + waited + " s");
  else log_->line("Quit stops waiting for the save after " + waited + " s" + (closedAgain ? ", closed again" : ""));
}

bool Engine::closingFrame() {
  bool quitAgain = false;
  for (const InputEvent& e : inputSource_->poll()) {
    if (e.type == InputEvent::Type::Quit) quitAgain = true;
    if (e.type == InputEvent::Type::Resize) setScreenSize(Vec2(e.width, e.height));
  }
  runFrame({}, true);
  return quitAgain;
}

}  // namespace eng
