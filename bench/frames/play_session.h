#pragma once
// The largest packaged level played by the autoplayer in a real window (the GL
// renderer on whatever GL the display has), one fixed 1/60 s frame a step and
// a fixed seed: the same game, tap for tap, in every run. Every frame is drawn,
// the opening's too, so the GL holds what it holds for a player.
#include <memory>
#include <string>
#include <vector>

#include "bench_level.h"
#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"

class PlaySession {
 public:
  struct Settings {
    eng::Vec2 size{540.0f, 960.0f};
    bool mirrorFloor = true;  // the game's default
    eng::Antialiasing antialiasing = eng::Antialiasing::Auto;
    bool keepsFrames = false;  // for a screenshot of the last frame
    bool retainsViews = true;  // the renderer's default
    std::uint64_t seed = 1;
  };

  // Null, with the reason in `error`, when there is no level or no GL window.
  static std::unique_ptr<PlaySession> Open(const Settings& settings, std::string& error);
  ~PlaySession();

  // One frame of the game (update, every camera, the UI, the swap).
  void step();
  // Play is on: the tiles have landed and taps take them.
  bool inPlay() const;
  // The autoplayer has seen the level end and lingered on its end card.
  bool finished() const { return engine_->quitRequested(); }
  // The style key, pressed and let go as a player would.
  void changeStyle();
  // The game's event lines ("event FRAME what ...") logged since the last call.
  std::vector<std::string> takeEvents();

  eng::Engine& engine() { return *engine_; }
  const bench::PackagedLevel& level() const { return level_; }
  eng::Vec2 size() const { return size_; }
  int drawCalls() const { return engine_->renderer().stats().drawCalls; }

 private:
  PlaySession() = default;

  bench::PackagedLevel level_;
  eng::Vec2 size_{0.0f};
  std::unique_ptr<eng::Engine> engine_;
};
