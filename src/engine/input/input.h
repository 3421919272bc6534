#pragma once
// Input as the game reads it each frame: pointer, wheel, keys, touches, game
// controllers and the motion axes, and which of them the player used last.
// Fed by an input source: SDL in a window, a script in tests and replays.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Shift, Ctrl and Alt stand for either key of the pair; Return is the keypad's Enter too,
// Plus the = and + keys (the same key on most layouts) and Minus the - key, both also on the keypad.
enum class Key { None, PageUp, PageDown, Q, Escape, F11, Space, Return, Left, Right, Up, Down,
                 X, Y, Z, Backspace, Shift, Ctrl, Alt, Tab, W, A, S, D, Plus, Minus };

// A game controller's buttons and axes, laid out as on the usual pads (A at the bottom of the four).
enum class PadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
                       DpadUp, DpadDown, DpadLeft, DpadRight };
constexpr int kPadButtons = 15;
// Sticks run -1 to 1 (down and right are +, as SDL has them); triggers 0 to 1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
constexpr int kPadAxes = 6;

// Which kind of device the player moved or pressed last.
enum class InputDevice { Pointer, Keyboard, Gamepad };

// A key's name as text files write it ("PageUp", "Q"); a new key needs its name here too.
const char* KeyName(Key key);
// The key of a name; Key::None for a name no key has.
Key KeyNamed(std::string_view name);
// The names replays write for pad buttons ("A", "DpadUp") and axes ("RightX"); false for an unknown name.
const char* PadButtonName(PadButton button);
bool PadButtonNamed(std::string_view name, PadButton& button);
const char* PadAxisName(PadAxis axis);
bool PadAxisNamed(std::string_view name, PadAxis& axis);

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};  // pixels, origin bottom left
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// One raw event in window pixels with the origin at the bottom left.
struct InputEvent {
  enum class Type { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, FingerDown, FingerMove, FingerUp,
                    Pause, Resume, Quit, Resize, PadDown, PadUp, PadAxis, PadAdded, PadRemoved };
  Type type;
  int button = 0;      // mouse button: 0 primary, 1 secondary, 2 middle
  Vec2 position{0.0f};  // pointer or finger position
  float wheel = 0.0f;   // wheel steps, + away from the user
  Key key = Key::None;
  int fingerId = 0;
  int width = 0, height = 0;  // Resize
  PadButton pad = PadButton::A;      // PadDown, PadUp
  PadAxis axis = PadAxis::LeftX;     // PadAxis
  float value = 0.0f;                // PadAxis: where the axis stands now
};

// Frame input state. Axes: "Mouse X" and "Mouse Y" are the pointer motion of
// this frame in pixels × 0.1; "Mouse ScrollWheel" is the wheel steps × 0.1.
// A jump of the pointer is no motion: the landing of a press, the first motion
// after the window lost focus, and a mouse moving while a finger is the pointer.
// Every connected game controller counts as one: any of them presses a button.
// A pad's B is the Escape key too (the platforms' Back), so every screen that
// backs out on Escape backs out on B.
class Input {
 public:
  // Axis units of one pixel of pointer motion, or of one wheel step.
  static constexpr float kAxisScale = 0.1f;

  // Applies this frame's events; called once per frame before any behaviour runs.
  void beginFrame(const std::vector<InputEvent>& events);

  bool getMouseButtonDown(int button) const;  // pressed this frame
  bool getMouseButtonUp(int button) const;    // released this frame
  bool getMouseButton(int button) const;      // held
  Vec2 mousePosition() const { return mouse_; }
  // Where the primary button last went down: where a press lands even when it moved
  // on, or was released, in the same frame.
  Vec2 pressPosition() const { return pressedAt_; }
  // The pointer's motion in this frame while the primary button was held, from its
  // press (or the frame's start) to its release (or the frame's end), in axis units.
  Vec2 heldMotion() const { return heldMotion_ * kAxisScale; }
  // The primary press's way since it landed, in axis units: where it has come to, and
  // the farthest it has been on each axis, however its events were grouped into frames.
  Vec2 pressTravel() const { return pressTravel_ * kAxisScale; }
  Vec2 pressReach() const { return pressReach_ * kAxisScale; }
  float getAxis(std::string_view name) const;
  bool getKeyDown(Key key) const;
  bool getKey(Key key) const;
  // Someone took this press: nobody else sees the key pressed or held until it is released.
  void swallowKey(Key key);
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& getTouch(int index) const { return touches_.at(index); }
  bool getPadButtonDown(PadButton button) const;  // pressed this frame
  bool getPadButton(PadButton button) const;      // held
  // Where an axis stands, with a small dead zone about rest so a worn stick does not drift.
  float getPadAxis(PadAxis axis) const;
  int padCount() const { return pads_; }
  InputDevice lastDevice() const { return lastDevice_; }

 private:
  bool down_[3]{}, up_[3]{}, held_[3]{};
  Vec2 mouse_{0.0f}, mouseDelta_{0.0f}, heldMotion_{0.0f}, pressedAt_{0.0f}, pressTravel_{0.0f}, pressReach_{0.0f};
  bool pointerLost_ = false;  // the window lost focus: where the pointer went meanwhile is no motion
  float wheel_ = 0.0f;
  std::vector<Key> keysDown_, keysHeld_, keysSwallowed_;
  std::vector<Touch> touches_;
  int pointerFinger_ = -1;  // the finger that acts as the pointer
  bool padDown_[kPadButtons]{}, padHeld_[kPadButtons]{};
  float padAxes_[kPadAxes]{};
  int pads_ = 0;
  InputDevice lastDevice_ = InputDevice::Pointer;

  void ageTouches();
  void apply(const InputEvent& e);
  void pressButton(int button, const Vec2& position);
  void releaseButton(int button, const Vec2& position);
  void movePointer(const Vec2& position);
  void moveMouse(const Vec2& position);
  void pressKey(Key key);
  Touch* findTouch(int fingerId);
  void fingerDown(int fingerId, const Vec2& position);
  void fingerMove(int fingerId, const Vec2& position);
  void fingerUp(int fingerId, const Vec2& position);
  void pressPad(PadButton button);
  void releasePad(PadButton button);
  void movePadAxis(PadAxis axis, float value);
  void releaseKey(Key key);
  void padGone();
};

// Where events come from.
class IInputSource {
 public:
  virtual ~IInputSource() = default;
  // Events since the last call.
  virtual std::vector<InputEvent> poll() = 0;
};

// Events a test or the autoplayer queues frame by frame; poll() hands out one
// queued frame per call.
class ScriptedInput : public IInputSource {
 public:
  std::vector<InputEvent> poll() override;
  // Adds an event to the newest queued frame; nextFrame() starts a new one.
  void push(const InputEvent& event);
  void nextFrame();
  // Helpers: each puts its events in the open frame, then opens a new frame,
  // so consecutive helpers land in consecutive frames.
  void tap(Vec2 pixel);  // press, then release in the next frame
  void moveTo(Vec2 pixel);
  void press(Vec2 pixel);
  void release(Vec2 pixel);
  void wheel(float steps);
  void key(Key key);  // down in one frame, up in the next
  void padButton(PadButton button);  // the same for a game controller's button
  void padAxis(PadAxis axis, float value);
  // No events left to hand out.
  bool empty() const;
  // Events handed out that have not reached the game yet: a source that relays
  // them elsewhere (the browser test sends them back as real pointer events)
  // holds its scripter until they arrive.
  virtual bool awaitingDelivery() const { return false; }

 private:
  void pushFrame(const InputEvent& event);
  std::deque<std::vector<InputEvent>> frames_;
};

}  // namespace eng
