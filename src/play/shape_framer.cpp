#include "play/shape_framer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/make_cube.h"
#include "levels/pile_sight.h"
#include "engine/core/engine.h"
#include "menus/game_settings.h"
#include "play/free_look_cam.h"
#include "play/protect_camera_from_wall_clip.h"

namespace {

// The rig's own near limit of the zoom where no pile is known.
constexpr float kNoPileNearest = 5.0f;
// The establishing view starts turned back this far from the opening angle and
// higher by this much (never above this tilt), so it swings down onto the pile.
constexpr float kEstablishingSwing = 30.0f;
constexpr float kEstablishingRise = 14.0f;
constexpr float kEstablishingHighest = 66.0f;
// The glide to the level's middle begins only where the far limit lies beyond the pile's own fit.
constexpr float kGlideRoom = 1.02f;
// Turns tried, nearest first, when a newly lit pile shows no takeable tile from the player's angle.
constexpr float kSwitchTurns[] = {45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};

float SmoothStep(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

float ShapeFramer::OpeningDistance = OpeningView::kOpeningDistance;
float ShapeFramer::NearestDistance = kNoPileNearest;
float ShapeFramer::FarthestDistance = OpeningView::kFarthestDistance;
bool ShapeFramer::EstablishFlag = false;
float ShapeFramer::EstablishingTime = -1.0f;
bool ShapeFramer::SkipEstablishingFlag = false;
bool ShapeFramer::ResetViewFlag = false;

void ShapeFramer::ResetStatics() {
  OpeningDistance = OpeningView::kOpeningDistance;
  NearestDistance = kNoPileNearest;
  FarthestDistance = OpeningView::kFarthestDistance;
  EstablishFlag = false;
  EstablishingTime = -1.0f;
  SkipEstablishingFlag = false;
  ResetViewFlag = false;
}

float ShapeFramer::ZoomedIn(float current, float wanted) {
  return current > NearestDistance ? std::max(wanted, NearestDistance) : current;
}

// The limit is tested before the step, so one step may end a little beyond it.
float ShapeFramer::ZoomedOut(float current, float wanted) { return current < FarthestDistance ? wanted : current; }

eng::Vec3 ShapeFramer::LookPointAt(float yaw, float tilt, float distance) const {
  if (overview_.empty() || FarthestDistance <= pileDistance_ * kGlideRoom || distance <= pileDistance_)
    return lookPoint_;
  const float glide = SmoothStep((distance - pileDistance_) / (FarthestDistance - pileDistance_));
  return glm::mix(lookPoint_, overview_.LookPoint(yaw, tilt, distance, engine().screenSize()), glide);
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
  OpeningView::Tile tile;
  for (int i = 0; i < count; ++i)
    if (board_->Cells[i].Idx >= 0 && board_->RestingTile(i, tile)) tiles.push_back(tile);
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
  Establish();
  HoldLookPoint();
  EaseDistance();
  EndSwing();
}

void ShapeFramer::LateUpdate() { HoldLookPoint(); }

// The level's first pile: the whole opening pose, and the rig turned to where the move starts.
void ShapeFramer::Open(const std::vector<OpeningView::Tile>& tiles, int shape) {
  dealt_.clear();
  OpeningView::Tile tile;
  for (int i = 0; i < std::min<int>(MakeCube::CardDefAmount, static_cast<int>(board_->Cells.size())); ++i)
    if (board_->RestingTile(i, tile)) dealt_.push_back(tile);
  const OpeningView::Pose pose = OpeningView::Frame(tiles, shape, engine().screenSize());
  opening_ = pose;
  lookPoint_ = pose.lookPoint;
  OpeningDistance = pileDistance_ = pose.distance;
  NearestDistance = OpeningView::NearestDistance(tiles, shape, lookPoint_);
  Survey(tiles);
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

void ShapeFramer::Survey(const std::vector<OpeningView::Tile>& tiles) {
  overview_ = LevelOverview(tiles);
  FarthestDistance = std::max(OpeningView::kFarthestDistance, overview_.Distance(engine().screenSize()));
}

OpeningView::Pose ShapeFramer::CurrentPose() const {
  const float distance = ProtectCameraFromWallClip::closestDistance1;
  if (!rig_) return {lookPoint_, 0.0f, OpeningView::kOpeningTilt, distance};
  return {gameObject()->position(), rig_->m_LookAngle, rig_->m_TiltAngle, distance};
}

// From the whole level, turned back and higher, down onto the lit pile's opening pose:
// a hold, then an ease in orbit, tilt and (evenly in its logarithm) distance; a tap
// cuts what is left to a quick settle. The look point follows the zoom's glide.
void ShapeFramer::Establish() {
  if (shape_ < 0 || !rig_) return;
  if (std::exchange(EstablishFlag, false)) {
    EstablishingTime = kEstablishingTotal;
    establishSpan_ = 0.0f;
    FreeLookCam::RotXVal = 0.0f;
  }
  if (EstablishingTime < 0.0f) return;
  if (establishSpan_ <= 0.0f) {
    swing_ = Swing::None;  // no opening swing to end: this view lands on the opening angle itself
    establishFrom_ = {lookPoint_, opening_.yaw - kEstablishingSwing,
                      std::max(opening_.tilt, std::min(opening_.tilt + kEstablishingRise, kEstablishingHighest)),
                      FarthestDistance};
    establishSpan_ = kEstablishingSettle;
  }
  if (std::exchange(SkipEstablishingFlag, false) && EstablishingTime > kEstablishingSkip) {
    establishFrom_ = CurrentPose();
    establishFrom_.distance = std::max(establishFrom_.distance, 1.0f);
    EstablishingTime = establishSpan_ = kEstablishingSkip;
  }
  EstablishingTime = std::max(0.0f, EstablishingTime - engine().time().deltaTime);
  const float eased = SmoothStep(1.0f - EstablishingTime / establishSpan_);
  const float yaw = glm::mix(establishFrom_.yaw, opening_.yaw, eased);
  const float tilt = glm::mix(establishFrom_.tilt, opening_.tilt, eased);
  const float distance =
      std::exp(glm::mix(std::log(establishFrom_.distance), std::log(opening_.distance), eased));
  rig_->TurnTo(yaw, tilt);
  ProtectCameraFromWallClip::closestDistance1 = distance;
  const eng::Vec3 look = LookPointAt(yaw, tilt, distance);
  gameObject()->setPosition(look);
  rig_->gameObject()->setPosition(look);
  if (EstablishingTime > 0.0f) return;
  EstablishingTime = -1.0f;
  establishSpan_ = 0.0f;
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

// Another pile from the player's own angle: far enough out to show it whole, about the look
// point that frames the pile as it was dealt from the usual tilt (the one the level tools'
// sight model stands the camera round). When no tile of it that a tap could take shows from
// there (its tiles may lie deep in another pile, reached only at a few mouths), the camera
// turns the nearest way round to where some do.
void ShapeFramer::SwitchTo(const std::vector<OpeningView::Tile>& tiles, int shape) {
  const float current = ProtectCameraFromWallClip::closestDistance1;
  const float yaw = rig_ ? rig_->m_LookAngle : 0.0f;
  const float tilt = rig_ ? rig_->m_TiltAngle : OpeningView::kOpeningTilt;
  const eng::Vec2 screen = engine().screenSize();
  const OpeningView::Pose dealt = DealtFraming(shape, screen);
  const float fit = std::max(dealt.distance, OpeningView::FitAt(tiles, shape, yaw, tilt, screen, current).distance);
  OpeningView::Pose pose{dealt.lookPoint, yaw, tilt, std::max(fit, current)};
  const PileSight sight(tiles);
  const OpeningView::Rect area = OpeningView::PlayArea(screen);
  const auto shows = [&](const OpeningView::Pose& p) {
    return sight.ShowsTakeable(shape, OpeningView::CameraPosition(p), OpeningView::ViewProjection(p, screen), screen,
                               area);
  };
  if (!shows(pose))
    for (float turn : kSwitchTurns) {
      const OpeningView::Pose turned{pose.lookPoint, yaw + turn, tilt, pose.distance};
      if (!shows(turned)) continue;
      if (rig_) rig_->m_LookAngle = yaw + turn;  // the rig's smoothing carries the turn
      break;
    }
  lookPoint_ = dealt.lookPoint;
  pileDistance_ = dealt.distance;
  NearestDistance = OpeningView::NearestDistance(tiles, shape, lookPoint_);
  EaseTo(std::max({fit, current, NearestDistance}));
}

OpeningView::Pose ShapeFramer::DealtFraming(int shape, eng::Vec2 screen) const {
  return OpeningView::FitAt(dealt_, shape, 0.0f, OpeningView::kOpeningTilt, screen);
}

// During the opening the move backs out to the new window's opening distance; in play the
// player's angle stays and the distance eases to the one that shows the pile whole.
void ShapeFramer::Reframe() {
  framedFor_ = engine().screenSize();
  const std::vector<OpeningView::Tile> tiles = BoardTiles();
  if (std::none_of(tiles.begin(), tiles.end(), [this](const OpeningView::Tile& t) { return t.shape == shape_; })) return;
  Survey(tiles);
  if (swing_ != Swing::None || EstablishingTime >= 0.0f) {
    const OpeningView::Pose pose = OpeningView::Frame(tiles, shape_, framedFor_);
    opening_ = pose;
    lookPoint_ = pose.lookPoint;
    OpeningDistance = pileDistance_ = pose.distance;
    openingYaw_ = pose.yaw;
    NearestDistance = OpeningView::NearestDistance(tiles, shape_, lookPoint_);
    // Still holding on the whole level: hold where the new window shows it whole.
    if (EstablishingTime > establishSpan_) establishSpan_ = 0.0f;
    return;
  }
  const float yaw = rig_ ? rig_->m_LookAngle : 0.0f;
  const float tilt = rig_ ? rig_->m_TiltAngle : OpeningView::kOpeningTilt;
  const OpeningView::Pose dealt = DealtFraming(shape_, framedFor_);
  const float fit = std::max(dealt.distance, OpeningView::FitAt(tiles, shape_, yaw, tilt, framedFor_).distance);
  lookPoint_ = dealt.lookPoint;
  pileDistance_ = dealt.distance;
  NearestDistance = OpeningView::NearestDistance(tiles, shape_, lookPoint_);
  EaseTo(std::max(fit, NearestDistance));
}

void ShapeFramer::ResetView() {
  const std::vector<OpeningView::Tile> tiles = BoardTiles();
  if (std::none_of(tiles.begin(), tiles.end(), [this](const OpeningView::Tile& t) { return t.shape == shape_; })) return;
  const OpeningView::Pose pose = OpeningView::Frame(tiles, shape_, engine().screenSize());
  lookPoint_ = pose.lookPoint;
  pileDistance_ = pose.distance;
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
  if (shape_ < 0) return;
  const eng::Vec3 look = rig_ ? LookPointAt(rig_->m_LookAngle, rig_->m_TiltAngle, ProtectCameraFromWallClip::closestDistance1)
                              : lookPoint_;
  if (gameObject()->position() != look) gameObject()->setPosition(look);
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
