#include "play/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"

namespace {

constexpr int kAfterTapFrames = 8;
constexpr int kBetweenDragsFrames = 6;
constexpr int kSettleFrames = 40;
constexpr int kLingerFrames = 50;            // lets the end screen show before quitting
constexpr int kStallFrames = 60 * 120;       // two minutes without taking a tile
constexpr int kMaxFailedTurns = 12;
constexpr int kRetryFrames = 30;

// Orbits tried, nearest first, when no wanted tile is under a finger from where the camera stands.
const float kLookOffsets[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
const float kTilts[] = {22.0f, 55.0f, -15.0f, 72.0f, -40.0f};

// Saves the camera's placement and puts it back when it goes out of scope.
class CameraPlacement {
 public:
  explicit CameraPlacement(eng::GameObject& camera)
      : camera_(camera), position_(camera.localPosition()), rotation_(camera.localRotation()) {}
  ~CameraPlacement() {
    camera_.setLocalPosition(position_);
    camera_.setLocalRotation(rotation_);
  }

 private:
  eng::GameObject& camera_;
  eng::Vec3 position_;
  eng::Quat rotation_;
};

bool HasTriple(const std::vector<int>& faces) {
  std::map<int, int> count;
  for (int f : faces)
    if (++count[f] >= 3) return true;
  return false;
}

}  // namespace

void Autoplayer::Awake() {
  input_ = dynamic_cast<eng::ScriptedInput*>(&engine().inputSource());
  if (!input_) engine().log().line("Autoplay needs a scripted input source");
}

bool Autoplayer::BindScene() {
  eng::Scene& scene = engine().scene();
  if (boundScene_ == &scene) return play_ != nullptr;
  boundScene_ = &scene;
  const auto plays = scene.findAll<PlayScript>();
  const auto rigs = scene.findAll<FreeLookCam>();
  eng::GameObject* scripts = scene.find("Scripts");
  play_ = plays.empty() ? nullptr : plays.front();
  rig_ = rigs.empty() ? nullptr : rigs.front();
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  camera_ = play_ ? play_->_camPlayer : nullptr;
  if (!board_ || !rig_ || !camera_) play_ = nullptr;
  phase_ = Phase::Idle;
  idleFrames_ = 0;
  return play_ != nullptr;
}

void Autoplayer::Update() {
  if (!input_ || phase_ == Phase::Done || !BindScene()) return;
  input_->nextFrame();
  if (phase_ != Phase::Linger && Finished()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  switch (phase_) {
    case Phase::Release:
      input_->push({.type = eng::InputEvent::Type::MouseUp, .button = 0, .position = dragAt_});
      phase_ = Phase::Idle;
      waitFrames_ = kAfterTapFrames;
      break;
    case Phase::DragStart:
    case Phase::DragMove:
    case Phase::Dragging:
      Drag();
      break;
    case Phase::Settle:
      phase_ = Phase::Idle;
      break;
    case Phase::Linger:
      Finish(won_);
      break;
    case Phase::Idle:
      if (++idleFrames_ > kStallFrames || failedTurns_ > kMaxFailedTurns) {
        engine().log().line("Autoplay found no move");
        Finish(false);
      } else if (Ready()) {
        Decide();
      }
      break;
    case Phase::Done:
      break;
  }
}

// The level's end: linger on the end screen, then report.
bool Autoplayer::Finished() {
  const bool won = PlayScript::GameOverType == 2;
  const bool lost = PlayScript::GameOverType == 9 && play_->RunStep == 20001;
  if (!won && !lost) return false;
  won_ = won;
  phase_ = Phase::Linger;
  waitFrames_ = kLingerFrames;
  return true;
}

void Autoplayer::Finish(bool won) {
  phase_ = Phase::Done;
  won_ = won;
  std::printf("result: %s score %d\n", won ? "won" : "lost", PlayScript::CurrentScore);
  std::fflush(stdout);
  engine().quit();
}

// Play is on, tiles are left, no button lock runs, and no match waits in the tray.
bool Autoplayer::Ready() const {
  if (MakeCube::CardAmount <= 0) return false;
  if (play_->RunStep != 2102 || !play_->StartRunFlag || PlayScript::GameOverType != 0) return false;
  if (play_->KeyBusyTime > 0.0f || play_->CheckRayTime > 0.0f || play_->BusyTime > 0.0f) return false;
  std::vector<int> tray;
  for (int s = 0; s < 6; ++s)
    if (board_->SpaceCells[s].Exist) tray.push_back(board_->SpaceCells[s].Type);
  return !HasTriple(tray);
}

eng::GameObject* Autoplayer::TileObject(int tile) const {
  if (tile < 0 || tile >= static_cast<int>(tiles_.size())) return nullptr;
  return tiles_[tile];
}

autoplay::BoardView Autoplayer::ReadBoard() {
  autoplay::BoardView view;
  view.activeShape = MakeCube::TouchLocShape;
  const int count = std::clamp(MakeCube::CardDefAmount, 0, MakeCube::CellsDMax);
  tiles_.assign(count, nullptr);
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board_->Cells[i];
    if (cell.Idx < 0 || !cell.Cobj || cell.Cobj->name().rfind("MJ:", 0) != 0) continue;
    tiles_[i] = cell.Cobj;
    view.tiles.push_back({i, cell.Sid, cell.Type, cell.Sid == view.activeShape, false});
  }
  for (int s = 0; s < 6; ++s)
    if (board_->SpaceCells[s].Exist) view.trayFaces.push_back(board_->SpaceCells[s].Type);
  // A tile is reachable when some orbit puts it first under a finger.
  for (const Pose& pose : ReachPoses(view.tiles.size())) {
    WithCameraAt(pose, [&] {
      for (autoplay::TileView& t : view.tiles)
        if (!t.reachable) t.reachable = TapPoint(*tiles_[t.tile], true).has_value();
      return false;
    });
  }
  for (autoplay::TileView& t : view.tiles) t.faceVisible = t.faceVisible && t.reachable;
  return view;
}

void Autoplayer::Decide() {
  const autoplay::BoardView view = ReadBoard();
  ApplyChoice(policy_(view, random_));
}

void Autoplayer::ApplyChoice(const autoplay::Choice& choice) {
  using Kind = autoplay::Choice::Kind;
  std::vector<int> wanted;
  if (choice.kind == Kind::Take) {
    wanted.push_back(choice.tile);
  } else {
    const int shape = choice.kind == Kind::SwitchShape ? choice.shape : MakeCube::TouchLocShape;
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
      if (tiles_[i] && board_->Cells[i].Sid == shape) wanted.push_back(i);
  }
  for (int tile : wanted)
    if (TapTile(tile)) return;
  if (TurnToward(wanted)) return;
  ++failedTurns_;
  waitFrames_ = kRetryFrames;
}

bool Autoplayer::TapTile(int tile) {
  eng::GameObject* object = TileObject(tile);
  if (!object) return false;
  const std::optional<eng::Vec2> at = TapPoint(*object, false);
  if (!at) return false;
  Press(*at);
  dragAt_ = *at;
  phase_ = Phase::Release;
  failedTurns_ = 0;
  idleFrames_ = 0;
  return true;
}

Autoplayer::Pose Autoplayer::CurrentPose() const { return {rig_->m_LookAngle, rig_->m_TiltAngle}; }

// Orbits the reach test tries: all round on small boards, the four sides on big ones.
std::vector<Autoplayer::Pose> Autoplayer::ReachPoses(std::size_t tileCount) const {
  const Pose here = CurrentPose();
  std::vector<Pose> poses;
  if (tileCount > 150) {
    for (float offset : {0.0f, 90.0f, -90.0f, 180.0f}) poses.push_back({here.look + offset, here.tilt});
    return poses;
  }
  for (float tilt : {here.tilt, kTilts[1]})
    for (float offset : kLookOffsets) poses.push_back({here.look + offset, tilt});
  return poses;
}

bool Autoplayer::WithCameraAt(const Pose& pose, const std::function<bool()>& test) {
  eng::GameObject* cameraObject = camera_->gameObject();
  eng::GameObject* pivot = cameraObject->parent();
  eng::GameObject* root = pivot ? pivot->parent() : nullptr;
  if (!root) return false;
  const eng::Vec3 pivotEulers = rig_->m_PivotEulers;
  const eng::Quat rotation = eng::QuatFromEuler({0.0f, pose.look, 0.0f}) *
                             eng::QuatFromEuler({pose.tilt, pivotEulers.y, pivotEulers.z});
  const eng::Vec3 target = rig_->m_Target ? rig_->m_Target->position() : root->position();
  CameraPlacement keep(*cameraObject);
  cameraObject->setPosition(target + rotation * eng::Vec3(0.0f, 0.0f, -glm::length(cameraObject->localPosition())));
  cameraObject->setRotation(rotation);
  return test();
}

bool Autoplayer::InPlayArea(const eng::Vec3& screen) const {
  const eng::Vec2 size = engine().screenSize();
  const float top = std::min(play_->PanelLimitPos.y, size.y) - size.y * 0.02f;
  return screen.z > 0.0f && screen.x > size.x * 0.04f && screen.x < size.x * 0.96f && screen.y > size.y * 0.2f &&
         screen.y < top;
}

// A screen point whose pick ray meets this tile first: face centres, then (for a real tap)
// points nearer the face corners.
std::optional<eng::Vec2> Autoplayer::TapPoint(eng::GameObject& tile, bool forReach) {
  const auto* box = tile.getComponent<eng::BoxCollider>();
  if (!box) return std::nullopt;
  const eng::Vec3 eye = camera_->gameObject()->position();
  const eng::Physics& physics = engine().physics();
  const float spreads[] = {0.0f, 0.3f};
  for (float spread : spreads) {
    if (forReach && spread > 0.0f) break;
    for (int axis = 0; axis < 3; ++axis) {
      for (float sign : {1.0f, -1.0f}) {
        eng::Vec3 local = box->center();
        local[axis] += sign * box->size()[axis] * 0.48f;
        const eng::Vec3 normal = tile.rotation() * (eng::Vec3(0.0f) + sign * eng::Vec3(axis == 0, axis == 1, axis == 2));
        if (glm::dot(normal, eye - tile.transformPoint(local)) <= 0.0f) continue;
        for (int corner = 0; corner < (spread > 0.0f ? 4 : 1); ++corner) {
          eng::Vec3 point = local;
          point[(axis + 1) % 3] += box->size()[(axis + 1) % 3] * spread * (corner & 1 ? 1.0f : -1.0f);
          point[(axis + 2) % 3] += box->size()[(axis + 2) % 3] * spread * (corner & 2 ? 1.0f : -1.0f);
          const eng::Vec3 screen = camera_->worldToScreenPoint(tile.transformPoint(point));
          if (!InPlayArea(screen)) continue;
          const auto hit = physics.raycast(camera_->screenPointToRay({screen.x, screen.y}), play_->_fDistance);
          if (hit && hit->object() == &tile) return eng::Vec2(screen.x, screen.y);
        }
      }
    }
  }
  return std::nullopt;
}

// Finds the nearest orbit from which one of the tiles can be tapped and starts dragging there.
bool Autoplayer::TurnToward(const std::vector<int>& tiles) {
  const Pose here = CurrentPose();
  for (float tilt : kTilts) {
    for (float offset : kLookOffsets) {
      const Pose pose{here.look + offset, tilt};
      const bool found = WithCameraAt(pose, [&] {
        for (int tile : tiles)
          if (eng::GameObject* object = TileObject(tile); object && TapPoint(*object, true)) return true;
        return false;
      });
      if (!found) continue;
      goal_ = pose;
      dragTilt_ = false;
      phase_ = Phase::DragStart;
      return true;
    }
  }
  return false;
}

void Autoplayer::Press(eng::Vec2 at) {
  input_->push({.type = eng::InputEvent::Type::MouseDown, .button = 0, .position = at});
}

float Autoplayer::Remaining() const {
  return dragTilt_ ? goal_.tilt - rig_->m_TiltAngle : goal_.look - rig_->m_LookAngle;
}

// The top bar between its captions: above the pick limit, so a press there takes
// no tile, and no button lies under it.
eng::Vec2 Autoplayer::DragHandle() const {
  if (eng::GameObject* bar = engine().find("UiPanel/MenuPanel/Canvas/TopBar")) {
    const eng::Vec3 p = bar->position();
    return {p.x, p.y};
  }
  const eng::Vec2 size = engine().screenSize();
  return {size.x * 0.5f, play_->PanelLimitPos.y + (size.y - play_->PanelLimitPos.y) * 0.75f};
}

// One frame of a camera drag: press on the drag handle, set the turn rate with one
// pointer move, hold while the rig turns, and let go on arrival; first the orbit, then the tilt.
void Autoplayer::Drag() {
  const float remaining = Remaining();
  const eng::Vec2 size = engine().screenSize();
  switch (phase_) {
    case Phase::DragStart:
      if (std::fabs(remaining) < 2.0f) {
        if (dragTilt_) {
          phase_ = Phase::Settle;
          waitFrames_ = kSettleFrames;
        }
        dragTilt_ = true;
        return;
      }
      dragAt_ = DragHandle();
      Press(dragAt_);
      phase_ = Phase::DragMove;
      return;
    case Phase::DragMove:
      // Turning right moves the pointer right; tilting down moves it down.
      dragAt_ += dragTilt_ ? eng::Vec2(0.0f, -std::copysign(size.y * 0.02f, remaining))
                           : eng::Vec2(std::copysign(size.x * 0.026f, remaining), 0.0f);
      input_->push({.type = eng::InputEvent::Type::MouseMove, .position = dragAt_});
      phase_ = Phase::Dragging;
      holdFrames_ = 0;
      return;
    default:
      break;
  }
  const float rate = std::fabs(dragTilt_ ? FreeLookCam::RotYVal : FreeLookCam::RotXVal) * rig_->m_TurnSpeed;
  ++holdFrames_;
  if (rate == 0.0f ? holdFrames_ < 5 : std::fabs(remaining) > rate * 1.5f) return;
  input_->push({.type = eng::InputEvent::Type::MouseUp, .button = 0, .position = dragAt_});
  waitFrames_ = kBetweenDragsFrames;
  if (dragTilt_) {
    phase_ = Phase::Settle;
    waitFrames_ = kSettleFrames;
  } else {
    dragTilt_ = true;
    phase_ = Phase::DragStart;
  }
}
