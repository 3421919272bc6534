#include "play/shape_framer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "menus/game_settings.h"
#include "play/free_look_cam.h"
#include "play/protect_camera_from_wall_clip.h"

namespace {

// The rig's own near limit of the zoom where no pile is known.
constexpr float kNoPileNearest = 5.0f;

}  // namespace

float ShapeFramer::OpeningDistance = OpeningView::kOpeningDistance;
float ShapeFramer::NearestDistance = kNoPileNearest;
bool ShapeFramer::ResetViewFlag = false;

void ShapeFramer::ResetStatics() {
  OpeningDistance = OpeningView::kOpeningDistance;
  NearestDistance = kNoPileNearest;
  ResetViewFlag = false;
}

float ShapeFramer::ZoomedIn(float current, float wanted) {
  return current > NearestDistance ? std::max(wanted, NearestDistance) : current;
}

void ShapeFramer::Start() {
  ResetStatics();
  eng::GameObject* scripts = engine().find("Scripts");
  board_ = scripts ? scripts->getComponent<MakeCube>() : nullptr;
  for (FreeLookCam* rig : engine().scene().findAll<FreeLookCam>())
    if (rig->m_Target == gameObject()) rig_ = rig;
  ReducedMotion = GameSettings::ReducedMotion(engine().prefs());
}

// The tiles still on the board where they rest (flying tiles count where they land).
std::vector<OpeningView::Tile> ShapeFramer::BoardTiles() const {
  std::vector<OpeningView::Tile> tiles;
  const int count = std::min<int>(MakeCube::CardDefAmount, static_cast<int>(board_->Cells.size()));
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board_->Cells[i];
    if (cell.Idx < 0 || cell.Sid < 0 || cell.Sid >= MakeCube::MjMastMax || !board_->MjMastObj[cell.Sid]) continue;
    tiles.push_back({cell.Sid, board_->MjMastObj[cell.Sid]->transformPoint(cell.OrgPos), eng::QuatFromEuler(cell.OrgRot)});
  }
  return tiles;
}

void ShapeFramer::Update() {
  const int shown = board_ ? board_->TouchLocShapeo : -1;
  if (shown >= 0 && shown != shape_) {
    const std::vector<OpeningView::Tile> tiles = BoardTiles();
    if (std::any_of(tiles.begin(), tiles.end(), [shown](const OpeningView::Tile& t) { return t.shape == shown; })) {
      if (shape_ < 0) Open(tiles, shown);
      else SwitchTo(tiles, shown);
      shape_ = shown;
      framedFor_ = engine().screenSize();
    }
  }
  if (shape_ >= 0 && engine().screenSize() != framedFor_) Reframe();
  if (std::exchange(ResetViewFlag, false) && shape_ >= 0) ResetView();
  HoldLookPoint();
  EaseDistance();
  EndSwing();
}

void ShapeFramer::LateUpdate() { HoldLookPoint(); }

// The level's first pile: the whole opening pose, and the rig turned to where the move starts.
void ShapeFramer::Open(const std::vector<OpeningView::Tile>& tiles, int shape) {
  const OpeningView::Pose pose = OpeningView::Frame(tiles, shape, engine().screenSize());
  lookPoint_ = pose.lookPoint;
  OpeningDistance = pose.distance;
  NearestDistance = OpeningView::NearestDistance(tiles, shape, lookPoint_);
  if (!rig_) return;
  rig_->gameObject()->setPosition(lookPoint_);
  openingYaw_ = pose.yaw;
  if (ReducedMotion) {
    rig_->TurnTo(pose.yaw, pose.tilt);
    swing_ = Swing::None;
    return;
  }
  rig_->TurnTo(OpeningView::OpeningStartYaw(pose), pose.tilt);
  swing_ = Swing::Due;
}

// The swing turns by a rate per frame, so off 60 frames a second it ends short or long of the
// framed angle: once it stops, the rig eases onto that angle.
void ShapeFramer::EndSwing() {
  const bool turning = FreeLookCam::RotXVal != 0.0f;
  if (swing_ == Swing::Due && turning) swing_ = Swing::Running;
  if (swing_ != Swing::Running || turning || !rig_) return;
  rig_->m_LookAngle = openingYaw_;
  swing_ = Swing::None;
}

// Another pile from the player's own angle: its look point, and far enough out to show it whole.
void ShapeFramer::SwitchTo(const std::vector<OpeningView::Tile>& tiles, int shape) {
  const float current = ProtectCameraFromWallClip::closestDistance1;
  const float yaw = rig_ ? rig_->m_LookAngle : 0.0f;
  const float tilt = rig_ ? rig_->m_TiltAngle : OpeningView::kOpeningTilt;
  const OpeningView::Pose pose = OpeningView::FitAt(tiles, shape, yaw, tilt, engine().screenSize(), current);
  lookPoint_ = pose.lookPoint;
  NearestDistance = OpeningView::NearestDistance(tiles, shape, lookPoint_);
  EaseTo(std::max({pose.distance, current, NearestDistance}));
}

// During the opening the move backs out to the new window's opening distance; in play the
// player's angle stays and the distance eases to the one that shows the pile whole.
void ShapeFramer::Reframe() {
  framedFor_ = engine().screenSize();
  const std::vector<OpeningView::Tile> tiles = BoardTiles();
  if (std::none_of(tiles.begin(), tiles.end(), [this](const OpeningView::Tile& t) { return t.shape == shape_; })) return;
  if (swing_ != Swing::None) {
    const OpeningView::Pose pose = OpeningView::Frame(tiles, shape_, framedFor_);
    lookPoint_ = pose.lookPoint;
    OpeningDistance = pose.distance;
    openingYaw_ = pose.yaw;
    NearestDistance = OpeningView::NearestDistance(tiles, shape_, lookPoint_);
    return;
  }
  const float yaw = rig_ ? rig_->m_LookAngle : 0.0f;
  const float tilt = rig_ ? rig_->m_TiltAngle : OpeningView::kOpeningTilt;
  const OpeningView::Pose pose = OpeningView::FitAt(tiles, shape_, yaw, tilt, framedFor_);
  lookPoint_ = pose.lookPoint;
  NearestDistance = OpeningView::NearestDistance(tiles, shape_, lookPoint_);
  EaseTo(std::max(pose.distance, NearestDistance));
}

void ShapeFramer::ResetView() {
  const std::vector<OpeningView::Tile> tiles = BoardTiles();
  if (std::none_of(tiles.begin(), tiles.end(), [this](const OpeningView::Tile& t) { return t.shape == shape_; })) return;
  const OpeningView::Pose pose = OpeningView::Frame(tiles, shape_, engine().screenSize());
  lookPoint_ = pose.lookPoint;
  NearestDistance = OpeningView::NearestDistance(tiles, shape_, lookPoint_);
  if (rig_) {
    // The short way round to the opening angle; the rig's smoothing carries the turn.
    const float now = rig_->m_LookAngle;
    rig_->m_LookAngle = pose.yaw + 360.0f * std::round((now - pose.yaw) / 360.0f);
    rig_->m_TiltAngle = pose.tilt;
  }
  EaseTo(std::max(pose.distance, NearestDistance));
}

void ShapeFramer::EaseTo(float goal) {
  distanceGoal_ = goal;
  distanceWritten_ = ProtectCameraFromWallClip::closestDistance1;
}

void ShapeFramer::HoldLookPoint() {
  if (shape_ >= 0 && gameObject()->position() != lookPoint_) gameObject()->setPosition(lookPoint_);
}

// Eases the camera out to the new pile's distance, until the player zooms for himself.
void ShapeFramer::EaseDistance() {
  if (distanceGoal_ < 0.0f) return;
  float& distance = ProtectCameraFromWallClip::closestDistance1;
  if (distance != distanceWritten_) {
    distanceGoal_ = -1.0f;
    return;
  }
  const float blend = 1.0f - std::exp(-followRate * engine().time().deltaTime);
  distance += (distanceGoal_ - distance) * blend;
  if (std::abs(distanceGoal_ - distance) < 0.05f) {
    distance = distanceGoal_;
    distanceGoal_ = -1.0f;
  }
  distanceWritten_ = distance;
}
