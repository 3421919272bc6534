// Frame input as the play screen reads it: presses and releases in their own
// frames, the motion axes, keys, and touches acting as the pointer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"

namespace {

using eng::InputEvent;
using eng::Key;
using eng::TouchPhase;
using eng::Vec2;
using Type = InputEvent::Type;

InputEvent Mouse(Type type, Vec2 at, int button = 0) { return {.type = type, .button = button, .position = at}; }
InputEvent Finger(Type type, int id, Vec2 at) { return {.type = type, .position = at, .fingerId = id}; }
InputEvent KeyEvent(Type type, Key key) { return {.type = type, .key = key}; }
InputEvent Wheel(float steps) { return {.type = Type::Wheel, .wheel = steps}; }

// What the primary button and the pointer look like after one frame.
struct PointerFrame {
  std::vector<InputEvent> events;
  bool down, held, up;
  Vec2 position;
  float mouseX, mouseY;
};

void ExpectFrames(const std::vector<PointerFrame>& frames) {
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const PointerFrame& f = frames[i];
    input.beginFrame(f.events);
    EXPECT_EQ(input.getMouseButtonDown(0), f.down);
    EXPECT_EQ(input.getMouseButton(0), f.held);
    EXPECT_EQ(input.getMouseButtonUp(0), f.up);
    EXPECT_EQ(input.mousePosition(), f.position);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), f.mouseX);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), f.mouseY);
  }
}

TEST(Input, MousePressDragRelease) {
  ExpectFrames({
      {{Mouse(Type::MouseMove, {100, 200})}, false, false, false, {100, 200}, 10.0f, 20.0f},
      {{Mouse(Type::MouseDown, {100, 200})}, true, true, false, {100, 200}, 0, 0},
      {{Mouse(Type::MouseMove, {120, 190}), Mouse(Type::MouseMove, {130, 180})}, false, true, false, {130, 180}, 3.0f, -2.0f},
      {{}, false, true, false, {130, 180}, 0, 0},
      {{Mouse(Type::MouseUp, {130, 180})}, false, false, true, {130, 180}, 0, 0},
      {{}, false, false, false, {130, 180}, 0, 0},
  });
}

TEST(Input, PressAndReleaseInOneFrame) {
  ExpectFrames({
      {{Mouse(Type::MouseDown, {5, 6}), Mouse(Type::MouseUp, {5, 6})}, true, false, true, {5, 6}, 0, 0},
      {{}, false, false, false, {5, 6}, 0, 0},
  });
}

TEST(Input, OtherButtonsAreSeparateAndBadButtonsAreIgnored) {
  eng::Input input;
  input.beginFrame({Mouse(Type::MouseDown, {1, 1}, 1), Mouse(Type::MouseDown, {1, 1}, 7)});
  EXPECT_TRUE(input.getMouseButtonDown(1));
  EXPECT_FALSE(input.getMouseButtonDown(0));
  EXPECT_FALSE(input.getMouseButton(2));
  EXPECT_FALSE(input.getMouseButton(7));
  EXPECT_FALSE(input.getMouseButtonDown(-1));
}

TEST(Input, WheelAxisLastsOneFrame) {
  eng::Input input;
  input.beginFrame({Wheel(1), Wheel(2)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.3f);
  input.beginFrame({Wheel(-1)});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), -0.1f);
  input.beginFrame({});
  EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 0.0f);
}

TEST(Input, KeyPressedThisFrameVersusHeld) {
  struct KeyFrame {
    std::vector<InputEvent> events;
    bool down, held;
  };
  const std::vector<KeyFrame> frames = {
      {{KeyEvent(Type::KeyDown, Key::Q)}, true, true},
      {{}, false, true},
      {{KeyEvent(Type::KeyDown, Key::Q)}, false, true},  // auto-repeat
      {{KeyEvent(Type::KeyUp, Key::Q)}, false, false},
      {{KeyEvent(Type::KeyDown, Key::Q), KeyEvent(Type::KeyUp, Key::Q)}, true, false},
      {{KeyEvent(Type::KeyDown, Key::Q)}, true, true},
      {{KeyEvent(Type::Pause, Key::None)}, false, false},  // out of focus, the release is never heard
  };
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    input.beginFrame(frames[i].events);
    EXPECT_EQ(input.getKeyDown(Key::Q), frames[i].down);
    EXPECT_EQ(input.getKey(Key::Q), frames[i].held);
    EXPECT_FALSE(input.getKey(Key::PageUp));
  }
}

// A press's way, however its events are grouped into frames: where it landed, its motion
// this frame, where it has come to since it landed and the farthest it has been.
struct PressFrame {
  std::vector<InputEvent> events;
  Vec2 pressedAt, held, travel, reach;  // held, travel and reach in pixels
};

void ExpectPressFrames(const std::vector<PressFrame>& frames) {
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const PressFrame& f = frames[i];
    input.beginFrame(f.events);
    EXPECT_EQ(input.pressPosition(), f.pressedAt);
    EXPECT_EQ(input.heldMotion(), f.held * eng::Input::kAxisScale);
    EXPECT_EQ(input.pressTravel(), f.travel * eng::Input::kAxisScale);
    EXPECT_EQ(input.pressReach(), f.reach * eng::Input::kAxisScale);
  }
}

TEST(InputPress, MotionAndReleaseInTheSameFrameAreThePressesWay) {
  ExpectPressFrames({
      {{Mouse(Type::MouseMove, {90, 90}), Mouse(Type::MouseDown, {100, 100}), Mouse(Type::MouseMove, {110, 104})},
       {100, 100}, {10, 4}, {10, 4}, {10, 4}},
      {{Mouse(Type::MouseMove, {130, 100}), Mouse(Type::MouseMove, {100, 100}), Mouse(Type::MouseUp, {96, 100})},
       {100, 100}, {-14, -4}, {-4, 0}, {30, 4}},
      {{Mouse(Type::MouseMove, {200, 200})}, {100, 100}, {0, 0}, {-4, 0}, {30, 4}},
  });
}

TEST(InputPress, PressMotionAndReleaseInOneFrame) {
  ExpectPressFrames({
      {{Mouse(Type::MouseDown, {10, 10}), Mouse(Type::MouseMove, {30, 10}), Mouse(Type::MouseUp, {40, 5})},
       {10, 10}, {30, -5}, {30, -5}, {30, 5}},
  });
}

TEST(InputPress, AFingersLastMoveInItsReleaseCounts) {
  ExpectPressFrames({
      {{Finger(Type::FingerDown, 1, {50, 50})}, {50, 50}, {0, 0}, {0, 0}, {0, 0}},
      {{Finger(Type::FingerUp, 1, {62, 50})}, {50, 50}, {12, 0}, {12, 0}, {12, 0}},
  });
}

// Jumps of the pointer are no motion: a press landing, the first move after the window
// lost focus, a mouse moving while a finger is the pointer.
TEST(InputPress, JumpsAreNoMotion) {
  ExpectFrames({
      {{Mouse(Type::MouseDown, {100, 100})}, true, true, false, {100, 100}, 0, 0},
      {{InputEvent{.type = Type::Pause}}, false, true, false, {100, 100}, 0, 0},
      {{InputEvent{.type = Type::Resume}, Mouse(Type::MouseMove, {400, 300})}, false, true, false, {400, 300}, 0, 0},
      {{Mouse(Type::MouseMove, {410, 300})}, false, true, false, {410, 300}, 1.0f, 0},
      {{Mouse(Type::MouseUp, {410, 300})}, false, false, true, {410, 300}, 0, 0},
      {{Finger(Type::FingerDown, 1, {20, 20})}, true, true, false, {20, 20}, 0, 0},
      {{Mouse(Type::MouseMove, {500, 500}), Finger(Type::FingerMove, 1, {25, 20})}, false, true, false, {25, 20}, 0.5f, 0},
  });
}

TEST(InputTouch, OneFingerTapPressesAndReleasesTheButton) {
  ExpectFrames({
      {{Finger(Type::FingerDown, 5, {50, 60})}, true, true, false, {50, 60}, 0, 0},
      {{Finger(Type::FingerUp, 5, {50, 60})}, false, false, true, {50, 60}, 0, 0},
      {{}, false, false, false, {50, 60}, 0, 0},
  });
}

TEST(InputTouch, OneFingerMotionFeedsTheAxes) {
  ExpectFrames({
      {{Finger(Type::FingerDown, 1, {50, 60})}, true, true, false, {50, 60}, 0, 0},
      {{Finger(Type::FingerMove, 1, {70, 90})}, false, true, false, {70, 90}, 2.0f, 3.0f},
      {{}, false, true, false, {70, 90}, 0, 0},
  });
}

TEST(InputTouch, SecondFingerDoesNotMoveThePointer) {
  ExpectFrames({
      {{Finger(Type::FingerDown, 1, {10, 10})}, true, true, false, {10, 10}, 0, 0},
      {{Finger(Type::FingerDown, 2, {300, 300})}, false, true, false, {10, 10}, 0, 0},
      {{Finger(Type::FingerMove, 2, {350, 320})}, false, true, false, {10, 10}, 0, 0},
      {{Finger(Type::FingerMove, 1, {20, 15}), Finger(Type::FingerMove, 2, {400, 400})}, false, true, false, {20, 15}, 1.0f, 0.5f},
      {{Finger(Type::FingerUp, 2, {400, 400})}, false, true, false, {20, 15}, 0, 0},
      {{Finger(Type::FingerUp, 1, {20, 15})}, false, false, true, {20, 15}, 0, 0},
  });
}

TEST(InputTouch, FingerLeftBehindNeverBecomesThePointer) {
  ExpectFrames({
      {{Finger(Type::FingerDown, 1, {10, 10}), Finger(Type::FingerDown, 2, {90, 90})}, true, true, false, {10, 10}, 0, 0},
      {{Finger(Type::FingerUp, 1, {10, 10})}, false, false, true, {10, 10}, 0, 0},
      {{Finger(Type::FingerMove, 2, {95, 99})}, false, false, false, {10, 10}, 0, 0},
      {{Finger(Type::FingerDown, 3, {40, 40})}, true, true, false, {40, 40}, 0, 0},
  });
}

TEST(InputTouch, TouchesListEveryFingerWithItsPhase) {
  struct TouchFrame {
    std::vector<InputEvent> events;
    std::vector<std::pair<int, TouchPhase>> touches;  // finger id and phase, in order
  };
  const std::vector<TouchFrame> frames = {
      {{Finger(Type::FingerDown, 4, {10, 10})}, {{4, TouchPhase::Began}}},
      {{Finger(Type::FingerDown, 9, {50, 50})}, {{4, TouchPhase::Stationary}, {9, TouchPhase::Began}}},
      {{Finger(Type::FingerMove, 4, {12, 14})}, {{4, TouchPhase::Moved}, {9, TouchPhase::Stationary}}},
      {{Finger(Type::FingerUp, 9, {50, 50})}, {{4, TouchPhase::Stationary}, {9, TouchPhase::Ended}}},
      {{}, {{4, TouchPhase::Stationary}}},
      {{Finger(Type::FingerUp, 4, {12, 14})}, {{4, TouchPhase::Ended}}},
      {{}, {}},
  };
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    input.beginFrame(frames[i].events);
    ASSERT_EQ(input.touchCount(), static_cast<int>(frames[i].touches.size()));
    for (int t = 0; t < input.touchCount(); ++t) {
      EXPECT_EQ(input.getTouch(t).fingerId, frames[i].touches[t].first);
      EXPECT_EQ(input.getTouch(t).phase, frames[i].touches[t].second);
    }
  }
}

TEST(InputTouch, TouchCarriesPositionAndDelta) {
  eng::Input input;
  input.beginFrame({Finger(Type::FingerDown, 1, {10, 10})});
  input.beginFrame({Finger(Type::FingerMove, 1, {14, 13}), Finger(Type::FingerMove, 1, {20, 18})});
  EXPECT_EQ(input.getTouch(0).position, Vec2(20, 18));
  EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(10, 8));
  input.beginFrame({});
  EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0, 0));
}

// The scripted source hands out one queued frame per poll.
TEST(ScriptedInput, HelpersFillConsecutiveFrames) {
  eng::ScriptedInput script;
  script.tap({30, 40});
  script.key(Key::PageDown);
  script.push(Wheel(1));
  script.push(Mouse(Type::MouseMove, {1, 2}));
  script.nextFrame();
  script.push(Wheel(-1));

  const std::vector<std::vector<Type>> expected = {
      {Type::MouseDown}, {Type::MouseUp}, {Type::KeyDown}, {Type::KeyUp}, {Type::Wheel, Type::MouseMove}, {Type::Wheel}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_FALSE(script.empty());
    std::vector<Type> types;
    for (const InputEvent& e : script.poll()) types.push_back(e.type);
    EXPECT_EQ(types, expected[i]);
  }
  EXPECT_TRUE(script.empty());
  EXPECT_TRUE(script.poll().empty());
}

TEST(ScriptedInput, TapDrivesInputDownThenUp) {
  eng::ScriptedInput script;
  script.tap({30, 40});
  eng::Input input;
  input.beginFrame(script.poll());
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_EQ(input.mousePosition(), Vec2(30, 40));
  input.beginFrame(script.poll());
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getMouseButton(0));
}

}  // namespace

namespace {

using eng::InputDevice;
using eng::PadAxis;
using eng::PadButton;

InputEvent Pad(Type type, PadButton button) { return {.type = type, .pad = button}; }
InputEvent Axis(PadAxis axis, float value) { return {.type = Type::PadAxis, .axis = axis, .value = value}; }

// A pad's buttons frame by frame; B is the Escape key too, so every screen's Escape is B's.
TEST(InputPad, ButtonsPressHoldAndReleaseAndBIsEscape) {
  struct PadFrame {
    std::vector<InputEvent> events;
    bool aDown, aHeld, escapeDown, escapeHeld;
  };
  const std::vector<PadFrame> frames = {
      {{{Type::PadAdded}, Pad(Type::PadDown, PadButton::A)}, true, true, false, false},
      {{}, false, true, false, false},
      {{Pad(Type::PadUp, PadButton::A), Pad(Type::PadDown, PadButton::B)}, false, false, true, true},
      {{}, false, false, false, true},
      {{Pad(Type::PadUp, PadButton::B)}, false, false, false, false},
      {{Pad(Type::PadDown, PadButton::A), Pad(Type::PadDown, PadButton::B)}, true, true, true, true},
      {{{Type::PadRemoved}}, false, false, false, false},  // unplugged mid-press: nothing stays held
  };
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    input.beginFrame(frames[i].events);
    EXPECT_EQ(input.getPadButtonDown(PadButton::A), frames[i].aDown);
    EXPECT_EQ(input.getPadButton(PadButton::A), frames[i].aHeld);
    EXPECT_EQ(input.getKeyDown(Key::Escape), frames[i].escapeDown);
    EXPECT_EQ(input.getKey(Key::Escape), frames[i].escapeHeld);
  }
  EXPECT_EQ(input.padCount(), 0);
}

TEST(InputPad, AxesRestInsideTheirDeadZoneAndKeepWhereTheyStand) {
  eng::Input input;
  input.beginFrame({Axis(PadAxis::RightX, 0.15f), Axis(PadAxis::TriggerRight, 0.6f)});
  EXPECT_FLOAT_EQ(input.getPadAxis(PadAxis::RightX), 0.0f);  // a worn stick's drift
  EXPECT_NEAR(input.getPadAxis(PadAxis::TriggerRight), 0.5f, 1e-5f);
  EXPECT_EQ(input.lastDevice(), InputDevice::Gamepad);
  input.beginFrame({Axis(PadAxis::LeftX, -1.4f)});
  EXPECT_FLOAT_EQ(input.getPadAxis(PadAxis::LeftX), -1.0f);
  input.beginFrame({});
  EXPECT_FLOAT_EQ(input.getPadAxis(PadAxis::LeftX), -1.0f);  // an axis holds until it moves again
  EXPECT_NEAR(input.getPadAxis(PadAxis::TriggerRight), 0.5f, 1e-5f);
}

// The device the player used last: a press, a key, a pad's button or stick; modifiers and F11 say nothing.
TEST(InputPad, TheDeviceUsedLastFollowsThePlayer) {
  const struct {
    std::vector<InputEvent> events;
    InputDevice device;
  } frames[] = {
      {{}, InputDevice::Pointer},
      {{KeyEvent(Type::KeyDown, Key::Shift), KeyEvent(Type::KeyDown, Key::F11)}, InputDevice::Pointer},
      {{KeyEvent(Type::KeyDown, Key::Down)}, InputDevice::Keyboard},
      {{Mouse(Type::MouseMove, {5, 5})}, InputDevice::Keyboard},  // a mouse nudged is not a mouse used
      {{Pad(Type::PadDown, PadButton::DpadUp)}, InputDevice::Gamepad},
      {{Axis(PadAxis::RightX, 0.3f)}, InputDevice::Gamepad},
      {{Wheel(1.0f)}, InputDevice::Pointer},
      {{Axis(PadAxis::RightX, 0.9f)}, InputDevice::Gamepad},
      {{Finger(Type::FingerDown, 1, {10, 10})}, InputDevice::Pointer},
  };
  eng::Input input;
  for (const auto& f : frames) {
    input.beginFrame(f.events);
    EXPECT_EQ(input.lastDevice(), f.device);
  }
}

}  // namespace
