#pragma once
// The one way tests step a real engine: a number of frames, one frame with its
// input events, or frames until what the game reports holds, within a limit of
// frames (never of wall-clock time), so a test reads the same on any machine.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "engine/core/engine.h"

namespace testkit {

// How a wait ended: the frames it took, or -1 when its limit came first. True when it was met.
struct Waited {
  int frames = -1;
  operator int() const { return frames; }
  explicit operator bool() const { return frames >= 0; }
  friend std::ostream& operator<<(std::ostream& out, const Waited& w) { return out << w.frames << " frames"; }
};

class FrameStepping : public ::testing::Test {
 public:
  // The longest any wait runs: a minute of game time at 60 frames a second.
  static constexpr int kFrameLimit = 3600;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  // Steps until `done` holds, asked before every frame.
  Waited FramesUntil(const std::function<bool()>& done, int limit = kFrameLimit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return {i};
      engine->step();
    }
    return {done() ? limit : -1};
  }
  eng::ScriptedInput& Input() { return static_cast<eng::ScriptedInput&>(engine->inputSource()); }
  // The frame's events, then one frame.
  void Step(std::initializer_list<eng::InputEvent> events) {
    for (const auto& e : events) Input().push(e);
    Input().nextFrame();
    engine->step();
  }

  std::unique_ptr<eng::Engine> engine;
};

}  // namespace testkit
