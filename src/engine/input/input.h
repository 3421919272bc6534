#pragma once
// Input as the game reads it each frame: pointer, wheel, keys, touches and the
// motion axes. Fed by an input source: SDL in a window, a script in tests.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// Shift, Ctrl and Alt stand for either key of the pair.
enum class Key { None, PageUp, PageDown, Q, Escape, F11, Space, Return, Left, Right, Up, Down,
                 X, Y, Z, Backspace, Shift, Ctrl, Alt };

// A key's name as text files write it ("PageUp", "Q"); a new key needs its name here too.
const char* KeyName(Key key);
// The key of a name; Key::None for a name no key has.
Key KeyNamed(std::string_view name);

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
                    Pause, Resume, Quit, Resize };
  Type type;
  int button = 0;      // mouse button: 0 primary, 1 secondary, 2 middle
  Vec2 position{0.0f};  // pointer or finger position
  float wheel = 0.0f;   // wheel steps, + away from the user
  Key key = Key::None;
  int fingerId = 0;
  int width = 0, height = 0;  // Resize
};

// Frame input state. Axes: "Mouse X" and "Mouse Y" are the pointer motion of
// this frame in pixels × 0.1; "Mouse ScrollWheel" is the wheel steps × 0.1.
// A jump of the pointer is no motion: the landing of a press, the first motion
// after the window lost focus, and a mouse moving while a finger is the pointer.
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

 private:
  bool down_[3]{}, up_[3]{}, held_[3]{};
  Vec2 mouse_{0.0f}, mouseDelta_{0.0f}, heldMotion_{0.0f}, pressedAt_{0.0f}, pressTravel_{0.0f}, pressReach_{0.0f};
  bool pointerLost_ = false;  // the window lost focus: where the pointer went meanwhile is no motion
  float wheel_ = 0.0f;
  std::vector<Key> keysDown_, keysHeld_, keysSwallowed_;
  std::vector<Touch> touches_;
  int pointerFinger_ = -1;  // the finger that acts as the pointer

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
