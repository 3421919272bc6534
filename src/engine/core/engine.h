#pragma once
// The engine: owns the services and the current scene and runs the frame loop.
// Headless mode is only a choice of services (null renderer, fixed clock,
// scripted input, memory or file prefs); the game never knows which.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_client.h"
#include "engine/ads/consent_service.h"
#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/system.h"
#include "engine/platform/text_fonts.h"
#include "engine/platform/window.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui.h"

namespace eng {

struct EngineServices {
  std::unique_ptr<Log> log;                  // required
  std::unique_ptr<IClock> clock;             // FixedClock when null
  std::unique_ptr<IInputSource> input;       // ScriptedInput when null
  std::unique_ptr<IPrefs> prefs;             // MemoryPrefs when null
  std::unique_ptr<IAudio> audio;             // NullAudio when null
  std::unique_ptr<IRenderer> renderer;       // NullRenderer when null
  std::unique_ptr<IWindow> window;           // none when headless
  std::unique_ptr<IAdClient> ads;            // NullAdClient when null
  std::unique_ptr<IConsentService> consent;  // NullConsentService when null
  std::string assetDir;                      // FindAssetFolder's; only code-made resources when empty
  std::string dataDir;                       // the player's data folder, for files the player takes; none when empty
  std::uint64_t seed = 1;
  std::string language;                      // system language name; taken from the locale when empty
  Vec2 screenSize{540.0f, 960.0f};           // used when there is no window
  // How long a quit goes on trying to save what the store could not save yet
  // (another running copy holds it), drawing frames meanwhile.
  double saveAtQuitSeconds = 0.0;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
 public:
  explicit Engine(EngineServices services);
  ~Engine();

  Log& log() { return *log_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  IInputSource& inputSource() { return *inputSource_; }
  Random& random() { return random_; }
  IPrefs& prefs() { return *prefs_; }
  IAudio& audio() { return *audio_; }
  IRenderer& renderer() { return *renderer_; }
  ResourceRegistry& resources() { return *resources_; }
  Physics& physics() { return physics_; }
  UiSystem& ui() { return ui_; }
  IWindow* window() { return window_.get(); }
  IAdClient& ads() { return *ads_; }
  IConsentService& consent() { return *consent_; }
  // Services that need the engine itself are made after it and handed over here.
  void setAdClient(std::unique_ptr<IAdClient> client);
  void setConsentService(std::unique_ptr<IConsentService> service);

  Vec2 screenSize() const { return screen_; }
  void setScreenSize(const Vec2& size) { screen_ = size; }
  const std::string& systemLanguage() const { return language_; }
  // The player's data folder ("" when the run has none).
  const std::string& dataDir() const { return dataDir_; }
  void setSystemLanguage(std::string name) { language_ = std::move(name); }
  // The script Chinese text is drawn in (the game's language chooses it).
  HanScript hanScript() const { return hanScript_; }
  void setHanScript(HanScript script) { hanScript_ = script; }
  // Local date and time; tests may pin it.
  LocalDateTime now() const { return nowOverride_ ? nowOverride_() : LocalNow(); }
  void setNow(std::function<LocalDateTime()> fn) { nowOverride_ = std::move(fn); }

  // --- scenes ---
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
  // Loads at the end of the current frame (at once when no frame runs).
  void loadScene(const std::string& name);
  // A scene for which `ready` says no (a browser page still fetching what it
  // draws) stays pending, the scene before it running on, and is tried again at
  // the end of each frame. Every scene is ready by default.
  void holdSceneLoads(std::function<bool(const std::string& scene)> ready) { sceneReady_ = std::move(ready); }
  Scene& scene() { return *scene_; }
  // A load was asked for and happens at the end of this frame.
  bool loadPending() const { return pendingScene_.has_value(); }
  const std::string& sceneName() const { return scene_->name(); }
  GameObject* find(std::string_view nameOrPath) { return scene_->find(nameOrPath); }

  // --- the loop ---
  // One frame: events, UI, Start, Update, LateUpdate, render, GUI, end of frame
  // (destructions, prefs commit, pending scene load).
  void step();
  // Runs until quit() or `maxFrames` frames (0: no limit). In a browser each
  // frame is an animation-frame callback and this call never returns.
  void run(long long maxFrames = 0);
  // Ends the run after this frame; the program exits with the highest status asked for.
  void quit(int exitStatus = 0) {
    quitRequested_ = true;
    exitStatus_ = std::max(exitStatus_, exitStatus);
  }
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }
  // Application pause or resume (window minimised or focus lost, and back).
  void setPaused(bool paused);
  // Sends quit to the behaviours and commits the prefs, trying again for
  // saveAtQuitSeconds while the store cannot save; the destructor calls it once.
  void shutdown();
  // A quit is waiting for the store to save (frames go on, game time stands still).
  bool savingAtQuit() const { return savingAtQuit_; }

 private:
  friend class Scene;
  std::uint64_t nextObjectId() { return ++lastObjectId_; }
  void handleSystemEvents(const std::vector<InputEvent>& events);
  // Everything of a frame after the events: time, UI, behaviours, render, GUI,
  // end of frame. A closing frame takes no input and stops game time.
  void runFrame(const std::vector<InputEvent>& events, bool closing);
  // Tries to save again until the store can, saveAtQuitSeconds pass or the
  // player closes the window once more.
  void finishSaving();
  // A closing frame; true when the player asked to quit again.
  bool closingFrame();
  void simulateParticles();
  // Runs fn with scene loads deferred, then applies a load it asked for (unless a frame runs).
  template <class Fn>
  void withLoadsDeferred(Fn&& fn);
  void applyPendingLoad();

  std::unique_ptr<Log> log_;
  std::unique_ptr<IClock> clock_;
  std::unique_ptr<IInputSource> inputSource_;
  std::unique_ptr<IPrefs> prefs_;
  std::unique_ptr<IAudio> audio_;
  // The window before the renderer, so the renderer goes first and frees its
  // GL objects, glyph pages and texture copies while the GL context still exists.
  std::unique_ptr<IWindow> window_;
  std::unique_ptr<IRenderer> renderer_;
  std::unique_ptr<IAdClient> ads_;
  std::unique_ptr<IConsentService> consent_;
  std::unique_ptr<ResourceRegistry> resources_;
  Time time_;
  Input input_;
  Random random_;
  UiSystem ui_;
  Vec2 screen_;
  std::string language_;
  std::string dataDir_;
  HanScript hanScript_ = HanScript::Traditional;
  std::function<LocalDateTime()> nowOverride_;

  std::map<std::string, SceneBuilder> builders_;
  std::unique_ptr<Scene> scene_;
  Physics physics_{*this};
  std::optional<std::string> pendingScene_;
  std::function<bool(const std::string&)> sceneReady_;
  bool inFrame_ = false;    // a frame or a broadcast runs: loads wait
  bool loading_ = false;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool shutDown_ = false;
  bool savingAtQuit_ = false;
  double saveAtQuitSeconds_ = 0.0;
  int exitStatus_ = 0;
  std::uint64_t lastObjectId_ = 0;
};

}  // namespace eng
