#pragma once
// Plays a headless run as a player would, through the scripted input: taps
// on the tiles and buttons the game reports, keys, drags, the wheel, window
// resizes, and the autoplayer for the rest of a level.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "play/autoplayer.h"
#include "scenes/test_report.h"

namespace replaytest {

class ScenarioDriver {
 public:
  static constexpr int kLookFrames = 30;

  explicit ScenarioDriver(eng::Engine& engine) : engine_(engine) {}

  eng::Engine& engine() { return engine_; }
  bool ok() const { return ok_; }
  // Marks the scenario failed with a message; the maker then writes nothing for it.
  void fail(const std::string& what) {
    if (ok_) std::fprintf(stderr, "scenario failed: %s (frame %lld)\n", what.c_str(), engine_.time().frameCount);
    ok_ = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) engine_.step();
  }
  bool Until(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 0; i < limit && !engine_.quitRequested(); ++i) {
      if (done()) return true;
      engine_.step();
    }
    return done();
  }
  // One frame with these events.
  void Step(std::initializer_list<eng::InputEvent> events) {
    for (const eng::InputEvent& e : events) input().push(e);
    input().nextFrame();
    engine_.step();
  }
  void Tap(eng::Vec2 at) {
    Step({Pointer(eng::InputEvent::Type::MouseDown, at)});
    Step({Pointer(eng::InputEvent::Type::MouseUp, at)});
  }
  void Key(eng::Key key) {
    Step({{.type = eng::InputEvent::Type::KeyDown, .key = key}});
    Step({{.type = eng::InputEvent::Type::KeyUp, .key = key}});
  }
  void Wheel(float steps) { Step({{.type = eng::InputEvent::Type::Wheel, .wheel = steps}}); }
  void Resize(int width, int height) {
    eng::InputEvent e{eng::InputEvent::Type::Resize};
    e.width = width;
    e.height = height;
    Step({e});
  }
  // Press at `from`, move by `by` over `frames` frames, release.
  void Drag(eng::Vec2 from, eng::Vec2 by, int frames) {
    Step({Pointer(eng::InputEvent::Type::MouseDown, from)});
    for (int i = 1; i <= frames; ++i) Step({Pointer(eng::InputEvent::Type::MouseMove, from + by * (float(i) / frames))});
    Step({Pointer(eng::InputEvent::Type::MouseUp, from + by)});
  }

  // Waits for a live button of that object name, looks at it for half a second (screens
  // ignore presses while they open) and taps its middle.
  bool TapButton(const std::string& name, int limit = 1200) {
    const eng::UiButton* button = nullptr;
    Until([&] { return FindButton(name) != nullptr; }, limit);
    Frames(kLookFrames);
    button = FindButton(name);
    if (!button) {
      std::string live;
      for (const eng::UiButton* b : TestReport::LiveButtons(engine_)) live += " " + b->gameObject()->name();
      fail("no button " + name + " in " + engine_.sceneName() + " among" + live);
      return false;
    }
    const eng::Vec4 r = button->gameObject()->getComponent<eng::UiRect>()->screenRect();
    Tap({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    return true;
  }
  bool WaitForBoard(int limit = 1200) {
    if (Until([&] { return TestReport::BoardReady(engine_); }, limit)) return true;
    fail("the board never took taps");
    return false;
  }
  // Taps the first tile the game reports that `wanted` accepts.
  bool TapTile(const std::function<bool(const TestReport::TileTarget&)>& wanted) {
    if (!WaitForBoard()) return false;
    for (const TestReport::TileTarget& t : TestReport::TileTargets(engine_)) {
      if (!wanted(t)) continue;
      Tap(t.at);
      return true;
    }
    fail("no tile to tap");
    return false;
  }
  std::optional<TestReport::TileTarget> AnyTile(const std::function<bool(const TestReport::TileTarget&)>& wanted) {
    for (const TestReport::TileTarget& t : TestReport::TileTargets(engine_))
      if (wanted(t)) return t;
    return std::nullopt;
  }
  // The autoplayer plays the level out with `policy`; the run ends when it reports.
  void PlayOut(Autoplayer::Policy policy = autoplay::ChooseMove, int limit = 60 * 60 * 10) {
    eng::GameObject* driver = engine_.scene().create("Autoplayer");
    driver->setSurvivesLoads(true);
    driver->addComponent<Autoplayer>(7, std::move(policy));
    Frames(limit);
  }

 private:
  static eng::InputEvent Pointer(eng::InputEvent::Type type, eng::Vec2 at) {
    return {.type = type, .button = 0, .position = at};
  }
  eng::ScriptedInput& input() { return static_cast<eng::ScriptedInput&>(engine_.inputSource()); }
  const eng::UiButton* FindButton(const std::string& name) {
    for (const eng::UiButton* b : TestReport::LiveButtons(engine_))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }

  eng::Engine& engine_;
  bool ok_ = true;
};

}  // namespace replaytest
