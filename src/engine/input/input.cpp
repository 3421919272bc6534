#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

// Guards the indexing of the button arrays: events for other buttons are ignored and queries about
// them give false.
bool ValidButton(int button) { return button >= 0 && button < 3; }

constexpr float kPadDeadZone = 0.2f;   // of an axis's travel, about its rest
constexpr float kStickPlayed = 0.5f;   // a stick pushed this far is the pad in use

constexpr std::pair<Key, const char*> kKeyNames[] = {
    {Key::None, "None"},     {Key::PageUp, "PageUp"}, {Key::PageDown, "PageDown"}, {Key::Q, "Q"},
    {Key::Escape, "Escape"}, {Key::F11, "F11"},       {Key::Space, "Space"},       {Key::Return, "Return"},
    {Key::Left, "Left"},     {Key::Right, "Right"},   {Key::Up, "Up"},             {Key::Down, "Down"},
    {Key::X, "X"},           {Key::Y, "Y"},           {Key::Z, "Z"},               {Key::Backspace, "Backspace"},
    {Key::Shift, "Shift"},   {Key::Ctrl, "Ctrl"},     {Key::Alt, "Alt"},           {Key::Tab, "Tab"},
    {Key::W, "W"},           {Key::A, "A"},           {Key::S, "S"},               {Key::D, "D"},
    {Key::Plus, "Plus"},     {Key::Minus, "Minus"}};

constexpr const char* kPadButtonNames[kPadButtons] = {"A",          "B",           "X",            "Y",
                                                      "Back",       "Guide",       "Start",        "LeftStick",
                                                      "RightStick", "LeftShoulder", "RightShoulder", "DpadUp",
                                                      "DpadDown",   "DpadLeft",    "DpadRight"};
constexpr const char* kPadAxisNames[kPadAxes] = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};

template <class Enum, std::size_t N>
bool Named(const char* const (&names)[N], std::string_view name, Enum& out) {
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) {
      out = static_cast<Enum>(i);
      return true;
    }
  return false;
}

// Modifiers and the window's own key tell nothing of how the player plays.
bool PlaysWithKeys(Key key) { return key != Key::Shift && key != Key::Ctrl && key != Key::Alt && key != Key::F11; }

}  // namespace

const char* KeyName(Key key) {
  for (const auto& [k, name] : kKeyNames)
    if (k == key) return name;
  return "None";
}

Key KeyNamed(std::string_view name) {
  for (const auto& [k, n] : kKeyNames)
    if (name == n) return k;
  return Key::None;
}

const char* PadButtonName(PadButton button) { return kPadButtonNames[static_cast<int>(button)]; }
bool PadButtonNamed(std::string_view name, PadButton& button) { return Named(kPadButtonNames, name, button); }
const char* PadAxisName(PadAxis axis) { return kPadAxisNames[static_cast<int>(axis)]; }
bool PadAxisNamed(std::string_view name, PadAxis& axis) { return Named(kPadAxisNames, name, axis); }

void Input::beginFrame(const std::vector<InputEvent>& events) {
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  mouseDelta_ = Vec2(0.0f);
  heldMotion_ = Vec2(0.0f);
  wheel_ = 0.0f;
  keysDown_.clear();
  std::fill(std::begin(padDown_), std::end(padDown_), false);
  ageTouches();
  for (const InputEvent& e : events) apply(e);
}

// Touches that ended last frame leave; the rest stand still until they move.
void Input::ageTouches() {
  // An ended touch stays in the list for the rest of its frame, so that its last phase can be
  // read.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
}

void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::MouseDown:
      lastDevice_ = InputDevice::Pointer;
      pressButton(e.button, e.position);
      break;
    case T::MouseUp: releaseButton(e.button, e.position); break;
    case T::MouseMove: moveMouse(e.position); break;
    case T::Wheel:
      lastDevice_ = InputDevice::Pointer;
      wheel_ += e.wheel;
      break;
    case T::KeyDown:
      if (PlaysWithKeys(e.key)) lastDevice_ = InputDevice::Keyboard;
      pressKey(e.key);
      break;
    case T::KeyUp: releaseKey(e.key); break;
    case T::PadDown: pressPad(e.pad); break;
    case T::PadUp: releasePad(e.pad); break;
    case T::PadAxis: movePadAxis(e.axis, e.value); break;
    case T::PadAdded: ++pads_; break;
    case T::PadRemoved: padGone(); break;
    case T::FingerDown:
      lastDevice_ = InputDevice::Pointer;
      fingerDown(e.fingerId, e.position);
      break;
    case T::FingerMove: fingerMove(e.fingerId, e.position); break;
    case T::FingerUp: fingerUp(e.fingerId, e.position); break;
    // A window out of focus hears no key go up (Alt+Tab leaves Alt down): nothing stays held.
    case T::Pause:
      keysHeld_.clear();
      pointerLost_ = true;
      break;
    default: break;  // other window events belong to the engine
  }
}

// A press lands where it happens; the jump to it is not motion.
void Input::pressButton(int button, const Vec2& position) {
  if (!ValidButton(button)) return;
  mouse_ = position;
  pointerLost_ = false;
  if (held_[button]) return;
  held_[button] = true;
  down_[button] = true;
  if (button != 0) return;
  pressedAt_ = position;
  pressTravel_ = pressReach_ = Vec2(0.0f);
}

// The way to the release point is motion of the press it ends.
void Input::releaseButton(int button, const Vec2& position) {
  if (!ValidButton(button)) return;
  if (held_[button]) movePointer(position);
  mouse_ = position;
  if (!held_[button]) return;
  held_[button] = false;
  up_[button] = true;
}

void Input::movePointer(const Vec2& position) {
  const Vec2 motion = pointerLost_ ? Vec2(0.0f) : position - mouse_;
  pointerLost_ = false;
  mouseDelta_ += motion;
  if (held_[0]) {
    heldMotion_ += motion;
    pressTravel_ += motion;
    pressReach_ = glm::max(pressReach_, glm::abs(pressTravel_));
  }
  mouse_ = position;
}

// While a finger is the pointer, a mouse moving elsewhere is another hand's.
void Input::moveMouse(const Vec2& position) {
  if (pointerFinger_ < 0) movePointer(position);
}

void Input::releaseKey(Key key) {
  std::erase(keysHeld_, key);
  std::erase(keysSwallowed_, key);
}

void Input::pressPad(PadButton button) {
  const int b = static_cast<int>(button);
  if (b < 0 || b >= kPadButtons) return;
  lastDevice_ = InputDevice::Gamepad;
  if (!padHeld_[b]) padDown_[b] = true;
  padHeld_[b] = true;
  if (button == PadButton::B) pressKey(Key::Escape);
}

void Input::releasePad(PadButton button) {
  const int b = static_cast<int>(button);
  if (b < 0 || b >= kPadButtons) return;
  padHeld_[b] = false;
  if (button == PadButton::B) releaseKey(Key::Escape);
}

void Input::movePadAxis(PadAxis axis, float value) {
  const int a = static_cast<int>(axis);
  if (a < 0 || a >= kPadAxes) return;
  padAxes_[a] = std::clamp(value, -1.0f, 1.0f);
  if (std::fabs(value) >= kStickPlayed) lastDevice_ = InputDevice::Gamepad;
}

// A controller unplugged mid-press hears no release: nothing of it stays held.
void Input::padGone() {
  pads_ = std::max(0, pads_ - 1);
  if (padHeld_[static_cast<int>(PadButton::B)]) releaseKey(Key::Escape);
  std::fill(std::begin(padHeld_), std::end(padHeld_), false);
  std::fill(std::begin(padAxes_), std::end(padAxes_), 0.0f);
}

void Input::pressKey(Key key) {
  // Auto-repeat is not a new press, nor is it for a key someone took.
  if (key == Key::None || getKey(key) || std::find(keysSwallowed_.begin(), keysSwallowed_.end(), key) != keysSwallowed_.end())
    return;
  // The first list lasts until the key goes up or is taken, the second until the next beginFrame
  // at the latest.
  keysHeld_.push_back(key);
  keysDown_.push_back(key);
}

// Ended touches are passed over, so an id that comes down again in the same frame starts a new
// touch. The pointer is good only until touches_ changes.
Touch* Input::findTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == fingerId && t.phase != TouchPhase::Ended; });
  return it == touches_.end() ? nullptr : &*it;
}

// The first finger on the glass is the pointer until it lifts.
void Input::fingerDown(int fingerId, const Vec2& position) {
  if (findTouch(fingerId)) return;
  touches_.push_back({fingerId, position, Vec2(0.0f), TouchPhase::Began});
  // A value of -1 means no finger is the pointer, so ids must not be negative. Further fingers are
  // touches only, and one still down does not take over when the pointer finger lifts.
  if (pointerFinger_ >= 0) return;
  pointerFinger_ = fingerId;
  pressButton(0, position);
}

void Input::fingerMove(int fingerId, const Vec2& position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that began this frame keeps that phase even if it moves, so its start is not missed.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (fingerId == pointerFinger_) movePointer(position);
}

void Input::fingerUp(int fingerId, const Vec2& position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
  if (fingerId != pointerFinger_) return;
  pointerFinger_ = -1;
  // The last stretch counts in the touch's delta but not in the mouse delta, as releaseButton only
  // sets the position.
  releaseButton(0, position);
}

bool Input::getMouseButtonDown(int button) const { return ValidButton(button) && down_[button]; }
bool Input::getMouseButtonUp(int button) const { return ValidButton(button) && up_[button]; }
bool Input::getMouseButton(int button) const { return ValidButton(button) && held_[button]; }

float Input::getAxis(std::string_view name) const {
  // A motion of 30 pixels reads as 3.
  if (name == "Mouse X") return mouseDelta_.x * kAxisScale;
  if (name == "Mouse Y") return mouseDelta_.y * kAxisScale;
  if (name == "Mouse ScrollWheel") return wheel_ * kAxisScale;
  return 0.0f;
}

// Whoever asks later in the frame no longer sees the key, and the entry in keysSwallowed_ keeps
// auto-repeat from bringing it back before it is let go.
void Input::swallowKey(Key key) {
  std::erase(keysDown_, key);
  std::erase(keysHeld_, key);
  keysSwallowed_.push_back(key);
}

bool Input::getPadButtonDown(PadButton button) const {
  const int b = static_cast<int>(button);
  return b >= 0 && b < kPadButtons && padDown_[b];
}

bool Input::getPadButton(PadButton button) const {
  const int b = static_cast<int>(button);
  return b >= 0 && b < kPadButtons && padHeld_[b];
}

float Input::getPadAxis(PadAxis axis) const {
  const int a = static_cast<int>(axis);
  if (a < 0 || a >= kPadAxes) return 0.0f;
  const float v = padAxes_[a], travel = std::fabs(v);
  if (travel <= kPadDeadZone) return 0.0f;
  return std::copysign((travel - kPadDeadZone) / (1.0f - kPadDeadZone), v);
}

bool Input::getKeyDown(Key key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }
bool Input::getKey(Key key) const { return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end(); }

// --- ScriptedInput ---

std::vector<InputEvent> ScriptedInput::poll() {
  if (frames_.empty()) return {};
  std::vector<InputEvent> frame = std::move(frames_.front());
  frames_.pop_front();
  return frame;
}

void ScriptedInput::push(const InputEvent& event) {
  // The front is the next frame to be polled and the back is the one being filled. A poll may have
  // taken the last one, so one is opened if needed.
  if (frames_.empty()) frames_.emplace_back();
  frames_.back().push_back(event);
}

void ScriptedInput::nextFrame() { frames_.emplace_back(); }

// Frames without events do not count, since the helpers leave an open one at the end.
bool ScriptedInput::empty() const {
  return std::all_of(frames_.begin(), frames_.end(), [](const auto& f) { return f.empty(); });
}

// Each helper fills the open frame and then opens a new one.
void ScriptedInput::pushFrame(const InputEvent& event) {
  push(event);
  nextFrame();
}

// The press and the release fall in separate frames, so the button reads as held for one frame in
// between.
void ScriptedInput::tap(Vec2 pixel) {
  press(pixel);
  release(pixel);
}

void ScriptedInput::moveTo(Vec2 pixel) { pushFrame({.type = InputEvent::Type::MouseMove, .position = pixel}); }

void ScriptedInput::press(Vec2 pixel) {
  pushFrame({.type = InputEvent::Type::MouseDown, .button = 0, .position = pixel});
}

void ScriptedInput::release(Vec2 pixel) {
  pushFrame({.type = InputEvent::Type::MouseUp, .button = 0, .position = pixel});
}

void ScriptedInput::wheel(float steps) { pushFrame({.type = InputEvent::Type::Wheel, .wheel = steps}); }

// Down and up take a frame each, so getKey is true for the first of them.
void ScriptedInput::key(Key key) {
  pushFrame({.type = InputEvent::Type::KeyDown, .key = key});
  pushFrame({.type = InputEvent::Type::KeyUp, .key = key});
}

void ScriptedInput::padButton(PadButton button) {
  pushFrame({.type = InputEvent::Type::PadDown, .pad = button});
  pushFrame({.type = InputEvent::Type::PadUp, .pad = button});
}

void ScriptedInput::padAxis(PadAxis axis, float value) {
  pushFrame({.type = InputEvent::Type::PadAxis, .axis = axis, .value = value});
}

}  // namespace eng
