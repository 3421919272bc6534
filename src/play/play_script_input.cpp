// PlayScript: keys, the tile pick, pointer drag and wheel, and the two-finger pinch.
#include <algorithm>
#include <cmath>

#include "board/make_cube.h"
#include "effects/ui_flash.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "play/free_look_cam.h"
#include "play/level_editor.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"

namespace {

constexpr float kWheelZoomIn = 0.95f, kWheelZoomOut = 1.05f;  // the distance's factor per wheel step
// Degrees a second the keys and the right stick turn the camera; the rig multiplies the rate by its turn speed.
constexpr float kKeyTurnSpeed = 110.0f;
constexpr float kRigTurnSpeed = 1.5f;
constexpr float kKeyZoomStep = 0.65f;
// Two taps on empty space at most this far apart in time, and in shares of the screen's shorter side.
constexpr float kDoubleTapTime = 0.4f;
constexpr float kDoubleTapReach = 0.08f;
// Presses during the opening closer together than this give one sign.
constexpr float kWaitSignGap = 0.3f;

float FingerDistance(const eng::Touch& a, const eng::Touch& b) { return glm::distance(a.position, b.position); }

eng::Vec3 AsPoint(const eng::Touch& t) { return {t.position.x, t.position.y, 0.0f}; }

}  // namespace

void PlayScript::CheckKeyboard() {
  const eng::Input& input = engine().input();
  // With a pile chosen, PageUp and PageDown lift and lower it instead of zooming.
  const bool editorTookPages = Editor && Editor->CheckKeys();
  if (!editorTookPages && input.getKeyDown(eng::Key::PageUp)) SetZoomOutTime = 0.3f;
  if (!editorTookPages && input.getKeyDown(eng::Key::PageDown)) SetZoomInTime = 0.3f;
  if (input.getKeyDown(eng::Key::Q)) {
    Send("ChangeMainStyle", std::string());
    KeyBusyTime = 0.2f;
  }
}

// W A S D and the right stick turn the camera as a drag would, at a steady pace whatever the frame rate;
// + and - and the triggers zoom. A drag under way has the camera to itself.
void PlayScript::CheckTurnKeys() {
  if (MouseDownFlag) return;
  const eng::Input& input = engine().input();
  const float x = (input.getKey(eng::Key::D) ? 1.0f : 0.0f) - (input.getKey(eng::Key::A) ? 1.0f : 0.0f) +
                  input.getPadAxis(eng::PadAxis::RightX);
  const float y = (input.getKey(eng::Key::W) ? 1.0f : 0.0f) - (input.getKey(eng::Key::S) ? 1.0f : 0.0f) -
                  input.getPadAxis(eng::PadAxis::RightY);
  const float rate = kKeyTurnSpeed * Dt() / kRigTurnSpeed;
  if (x != 0.0f) FreeLookCam::RotXVal = std::clamp(x, -1.0f, 1.0f) * rate;
  if (y != 0.0f) FreeLookCam::RotYVal = std::clamp(y, -1.0f, 1.0f) * rate;
  const float zoom = (input.getKey(eng::Key::Plus) ? 1.0f : 0.0f) - (input.getKey(eng::Key::Minus) ? 1.0f : 0.0f) +
                     input.getPadAxis(eng::PadAxis::TriggerRight) - input.getPadAxis(eng::PadAxis::TriggerLeft);
  if (zoom == 0.0f) return;
  // The keyboard's zoom per frame (PageUp, PageDown) at 60 frames a second.
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  const float step = std::clamp(zoom, -1.0f, 1.0f) * kKeyZoomStep * Dt() * 60.0f;
  if (step > 0.0f) distance = ShapeFramer::ZoomedIn(distance, distance - step);
  else distance = ShapeFramer::ZoomedOut(distance, distance - step);
}

// A press: remembers the tile under it. The tile is taken at the release, so
// a press that turns into a camera drag takes nothing.
void PlayScript::Checkray() {
  const eng::Input& input = engine().input();
  if (KeyBusyTime > 0.0f || CheckRayTime > 0.0f || input.touchCount() == 2 || !input.getMouseButtonDown(0)) return;
  CheckRayTime = 0.01f;
  CheckTouchTime = 0.01f;
  MouseDownFlag = true;
  PressedTileId = 0;
  PressMoved = false;
  // A press on a control of the HUD is the control's: it never takes the tile behind it.
  PressOnUi = engine().ui().pointerOverUi();
  if (!_camPlayer || PressOnUi) return;
  // Where the press landed, even if it moved on in the same frame.
  const eng::Vec2 pointer = input.pressPosition();
  _ray = _camPlayer->screenPointToRay(pointer);
  _rayhit = engine().physics().raycast(_ray, _fDistance);
  if (!_rayhit || !_rayhit->object()) return;
  const std::string& name = _rayhit->object()->name();
  if (pointer.y > PanelLimitPos.y || name.empty() || name[0] != 'M') return;
  // In the editor a press on a pile is the editor's: a drag moves the pile, a tap chooses it; nothing is taken.
  if (Editor) {
    if (Editor->GrabPile(*_rayhit, pointer)) MouseDownFlag = false;
    return;
  }
  PressedTileId = _rayhit->object()->id();
}

void PlayScript::PickPressedTile() {
  eng::GameObject* tile = PressedTileId != 0 ? engine().scene().findById(PressedTileId) : nullptr;
  PressedTileId = 0;
  // Taken or renamed since the press: nothing to pick.
  if (!tile || tile->destroyed() || tile->name().empty() || tile->name()[0] != 'M') return;
  PickTile(tile->name());
}

bool PlayScript::TakesTiles() const { return BoardInputOpen() && !Editor; }

bool PlayScript::PickReady() const { return TakesTiles() && KeyBusyTime <= 0.0f && CheckRayTime <= 0.0f; }

void PlayScript::PickTile(const std::string& name) {
  if (LockStatusFlag && GetShapeId(name) != MakeCube::TouchLocShape) {
    ShowMessageStart(3, 1.0f, 5.0f);
    return;
  }
  if (ShowMessageTime > 0.5f) ShowMessageTime = 0.01f;
  Send("SeledObject", name);
}

void PlayScript::CheckIgnoredInput() {
  const eng::Input& input = engine().input();
  // A tap during the establishing view settles it: that is the tap's answer.
  const bool tap = input.getMouseButtonDown(0) && !engine().ui().pointerOverUi() && ShapeFramer::EstablishingTime <= 0.0f;
  if (tap || input.getKeyDown(eng::Key::Escape)) SignIgnoredInput();
}

void PlayScript::SignIgnoredInput() {
  // One sign at a time: a burst of presses is one glow, not a flicker.
  if (WaitSignTime > 0.0f) return;
  WaitSignTime = kWaitSignGap;
  if (TrayFlash) TrayFlash->Flash();
  PlayAudioIndex = AudioIdWait;
}

void PlayScript::EmptyTap() {
  const eng::Vec2 at = engine().input().mousePosition();
  if (!TapResetsView || at.y > PanelLimitPos.y) return;
  const float now = engine().time().time;
  const eng::Vec2 screen = engine().screenSize();
  const bool second = LastEmptyTapTime >= 0.0f && now - LastEmptyTapTime <= kDoubleTapTime &&
                      glm::distance(at, LastEmptyTapAt) <= kDoubleTapReach * std::min(screen.x, screen.y);
  LastEmptyTapTime = second ? -1.0f : now;
  LastEmptyTapAt = at;
  if (second) ShapeFramer::ResetViewFlag = true;
}

void PlayScript::ReleasePointer() {
  if (Editor) Editor->DropGrab();
  MouseDownFlag = false;
  PressedTileId = 0;
  PressMoved = false;
  FreeLookCam::RotXVal = 0.0f;
  FreeLookCam::RotYVal = 0.0f;
}

// The camera follows the pointer's travel, not the frame count: each frame hands
// the rig the turn of that frame's motion once (none while the pointer holds
// still), so a drag turns as far at 30 as at 144 frames a second, and a long
// frame's motion counts in full. Only the pointer's jumps are no motion (the
// input leaves them out), and neither is a pinch's.
void PlayScript::FollowDrag() {
  const eng::Input& input = engine().input();
  FreeLookCam::RotXVal = 0.0f;
  FreeLookCam::RotYVal = 0.0f;
  if (!MouseDownFlag) return;
  if (input.touchCount() >= 2) {
    PressMoved = true;
    return;
  }
  eng::Vec2 turn = input.heldMotion();
  if (!PressMoved) {
    // The press becomes a drag once it has been farther than the threshold from where it
    // landed; then its whole way counts.
    const eng::Vec2 reach = input.pressReach();
    const eng::Vec2 screen = engine().screenSize();
    PressMoved = reach.x * 720.0f / screen.x > MoveEnableVal || reach.y * 720.0f / screen.y > MoveEnableVal;
    turn = PressMoved ? input.pressTravel() : eng::Vec2(0.0f);
  }
  FreeLookCam::RotXVal = turn.x * kDragRate;
  FreeLookCam::RotYVal = turn.y * kDragRate;
}

void PlayScript::CheckMouse() {
  const eng::Input& input = engine().input();
  // First the frame's motion: a release in the same frame ends a drag, not a tap.
  FollowDrag();
  if (input.getMouseButtonUp(0)) {
    if (MouseDownFlag) {
      MoveEnableVal = 0.15f;
      CheckRayTime = 0.05f;
      if (!PressMoved && PressedTileId != 0) PickPressedTile();
      else if (!PressMoved && !PressOnUi) EmptyTap();
    }
    MouseDownFlag = false;
    PressedTileId = 0;
  }
  if (CheckTouchTime >= 0.0f) {
    CheckTouchTime -= Dt();
    return;
  }
  // The zoom goes by wheel steps, however many reach one frame.
  const float steps = input.getAxis("Mouse ScrollWheel") / eng::Input::kAxisScale;
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  if (steps > 0.0f) distance = ShapeFramer::ZoomedIn(distance, distance * std::pow(kWheelZoomIn, steps));
  if (steps < 0.0f) distance = ShapeFramer::ZoomedOut(distance, distance * std::pow(kWheelZoomOut, -steps));
}

void PlayScript::CheckTouch() {
  const float dt = Dt();
  if (CheckTouchTime >= 0.0f) CheckTouchTime -= dt;
  if (CheckTouchTime1 >= 0.0f) {
    CheckTouchTime1 -= dt;
    return;
  }
  const eng::Input& input = engine().input();
  const int count = input.touchCount();
  if (count == 1) {
    ScrTouch0 = input.getTouch(0);
    ScrZoom = false;
    return;
  }
  if (count != 2) {
    ScrZoom = false;
    return;
  }
  ScrTouch0 = input.getTouch(0);
  ScrTouch1 = input.getTouch(1);
  if (!ScrZoom) {
    initialTouch0Position = AsPoint(ScrTouch0);
    initialTouch1Position = AsPoint(ScrTouch1);
    ScrTouchDistanceo = FingerDistance(ScrTouch0, ScrTouch1);
    ScrZoom = true;
    return;
  }
  const float d = FingerDistance(ScrTouch0, ScrTouch1);
  const float diff = d - ScrTouchDistanceo;
  if (std::fabs(diff) <= 1.85f) return;
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  const float c = distance;
  if (diff > 0.0f) distance = ShapeFramer::ZoomedIn(c, c - 0.04f * diff);
  else distance = ShapeFramer::ZoomedOut(c, c - 0.04f * diff);
  ScrTouchDistanceo = d;
  initialTouch0Position = AsPoint(ScrTouch0);
  initialTouch1Position = AsPoint(ScrTouch1);
}
