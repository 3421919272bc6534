#include "play/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "board/make_cube.h"
#include "board/tile_sight.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "levels/opening_view.h"
#include "play/free_look_cam.h"
#include "play/play_script.h"
#include "play/protect_camera_from_wall_clip.h"
#include "play/shape_framer.h"
#include "play/tile_reach.h"

namespace {

constexpr int kAfterTapFrames = 8;
constexpr int kBetweenDragsFrames = 6;
constexpr int kSettleFrames = 40;
constexpr int kLingerFrames = 50;       // lets the end screen show before quitting
constexpr int kStallFrames = 60 * 120;  // two minutes without taking a tile: something is broken
constexpr int kRetryFrames = 30;
// Game time a run without a window gives the start scenes to reach a play scene.
constexpr float kFindLevelSeconds = 60.0f;
// The pointer's travel in a frame of a drag, in shares of the screen's width (orbit) and height (tilt).
constexpr float kOrbitStep = 0.026f, kTiltStep = 0.02f;

// Looking further: orbits tried, nearest first, all round, and the tilts the rig allows (it clamps to -45 .. 75).
const float kLookOffsets[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
const float kTilts[] = {22.0f, 55.0f, -15.0f, 72.0f, -40.0f};

// A distance the zoom can come to: the wheel stops a tile off the active pile and at the far limit.
float ZoomReach(float distance) {
  const float far = ShapeFramer::FarthestDistance;
  return std::clamp(distance, std::min(ShapeFramer::NearestDistance, far), far);
}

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
  framer_ = rig_ && rig_->m_Target ? rig_->m_Target->getComponent<ShapeFramer>() : nullptr;
  if (!board_ || !rig_ || !camera_) play_ = nullptr;
  phase_ = Phase::Idle;
  idleFrames_ = 0;
  takenSeen_ = MakeCube::TakenAmount;
  tiles_.clear();
  sight_.reset();
  target_ = -1;
  return play_ != nullptr;
}

void Autoplayer::Update() {
  if (!input_ || phase_ == Phase::Done) return;
  if (!BindScene()) {
    WaitForPlayScene();
    return;
  }
  playedIn_ = true;
  // A level the board could not build never starts: the run ends at once.
  if (play_->RunStep > 1000 && MakeCube::LoadFailedFlag) {
    Stop("the level cannot be played: " + board_->LoadProblem());
    return;
  }
  input_->nextFrame();
  // A relayed press or release must land before the next step builds on it.
  if (input_->awaitingDelivery()) return;
  if (phase_ != Phase::Linger && Finished()) return;
  if (Stalled()) {
    engine().log().line("Autoplay found no move");
    Finish(false);
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  switch (phase_) {
    case Phase::Release:
      Release();
      phase_ = Phase::Idle;
      waitFrames_ = kAfterTapFrames;
      break;
    case Phase::Zoom:
      Zoom();
      break;
    case Phase::DragStart:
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
      if (Ready()) Decide();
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
  // A drag under way when the level ended lets go, so the end screen's buttons take the next tap.
  if (pointerDown_) Release();
  won_ = won;
  phase_ = Phase::Linger;
  waitFrames_ = kLingerFrames;
  return true;
}

// Outside a play scene the autoplayer has nothing to do. Once it has played in
// one, or when nothing else can lead the menus to one (no window, so no
// player), the run would never end: it ends here.
void Autoplayer::WaitForPlayScene() {
  if (playedIn_) {
    Stop("the level was left before its end");
    return;
  }
  if (engine().window()) return;
  outsideSeconds_ += engine().time().deltaTime;
  if (outsideSeconds_ >= kFindLevelSeconds)
    Stop("no level to play: start one with --scene MainGame (or MainGame1), --diff and --level");
}

void Autoplayer::Stop(const std::string& why) {
  phase_ = Phase::Done;
  engine().log().line("Autoplay stops: " + why);
  std::printf("result: unfinished (%s)\n", why.c_str());
  std::fflush(stdout);
  engine().quit(1);
}

void Autoplayer::Finish(bool won) {
  phase_ = Phase::Done;
  won_ = won;
  engine().log().line("Autoplay sight model misses " + std::to_string(modelMisses_));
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

// --- what the board looks like through the sight model ---

void Autoplayer::SyncTiles() {
  const int count = std::clamp(MakeCube::CardDefAmount, 0, MakeCube::CellsDMax);
  if (static_cast<int>(tiles_.size()) != count || (sight_ && modelScreen_ != engine().screenSize())) {
    if (static_cast<int>(tiles_.size()) != count) playDistance_ = ProtectCameraFromWallClip::closestDistance1;
    tiles_.assign(count, nullptr);
    tileNumbers_.clear();
    std::vector<OpeningView::Tile> resting(count);
    for (int i = 0; i < count; ++i) {
      eng::GameObject* object = board_->Cells[i].Cobj;
      tiles_[i] = object;
      if (object) tileNumbers_[object] = i;
      if (!board_->RestingTile(i, resting[i])) resting[i] = {0, object ? object->position() : eng::Vec3(0.0f)};
    }
    modelScreen_ = engine().screenSize();
    sight_ = std::make_unique<levels::SightModel>(resting, modelScreen_);
    seen_ = sight_->Fresh();
    target_ = -1;
  }
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board_->Cells[i];
    if (!tiles_[i] || (cell.Idx >= 0 && cell.Cobj == tiles_[i])) continue;
    sight_->Remove(seen_, i);
    tiles_[i] = nullptr;
  }
}

int Autoplayer::TileNumber(const eng::GameObject* object) const {
  const auto it = tileNumbers_.find(object);
  return it == tileNumbers_.end() ? -1 : it->second;
}

// The rig's root, which the camera orbits (it follows the look point with a little lag).
eng::Vec3 Autoplayer::LookPoint() const { return rig_->gameObject()->position(); }

Autoplayer::Pose Autoplayer::CurrentPose() const {
  return {rig_->m_LookAngle, rig_->m_TiltAngle, ProtectCameraFromWallClip::closestDistance1};
}

// The rig's pose that stands the camera where the model's pose does. The rig turns about the
// look point the framing gave the lit pile, which may stand off the model's (the framing
// centres the pile for the angle it was lit from), so the camera looks from the model's eye
// toward the rig's look point: the lines from the eye to the tiles, and what stands in them, are the model's.
Autoplayer::Pose Autoplayer::FromModel(const levels::SightModel::Pose& pose) const {
  // At the far end of the zoom the look point glides to the level's middle, as the model's does.
  if (pose.pile >= sight_->shapeCount()) return {pose.yaw, pose.tilt, pose.distance};
  const eng::Vec3 eye = OpeningView::CameraPosition({pose.lookPoint, pose.yaw, pose.tilt, pose.distance});
  const eng::Vec3 toLook = LookPoint() - eye;
  const float distance = glm::length(toLook);
  if (distance < 1e-3f) return {pose.yaw, pose.tilt, pose.distance};
  const eng::Vec3 forward = toLook / distance;
  const float tilt = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  return {glm::degrees(std::atan2(forward.x, forward.z)), std::clamp(tilt, -rig_->m_TiltMin, rig_->m_TiltMax), distance};
}

// What a tap reaches from round the lit pile, as the solver sees it: the pile's own
// tiles face up, and other piles' tiles to light them.
autoplay::BoardView Autoplayer::ReadBoard() const {
  autoplay::BoardView view;
  view.activeShape = MakeCube::TouchLocShape;
  const bool lit = view.activeShape >= 0 && view.activeShape < sight_->shapeCount();
  for (int i = 0; lit && i < static_cast<int>(tiles_.size()); ++i) {
    if (!tiles_[i] || !sight_->Reachable(seen_, i, view.activeShape)) continue;
    const CCells& cell = board_->Cells[i];
    view.tiles.push_back({i, cell.Sid, cell.Type, cell.Sid == view.activeShape, true});
  }
  for (int s = 0; s < 6; ++s)
    if (board_->SpaceCells[s].Exist) view.trayFaces.push_back(board_->SpaceCells[s].Type);
  return view;
}

std::vector<Autoplayer::Pose> Autoplayer::ModelPoses(int tile) const {
  std::vector<Pose> poses;
  const int from = MakeCube::TouchLocShape;
  if (!OnBoard(tile) || from < 0 || from >= sight_->shapeCount()) return poses;
  std::vector<int> ids;
  sight_->PosesReaching(seen_, tile, from, ids);
  const Pose here = CurrentPose();
  for (int id : ids) {
    Pose p = FromModel(sight_->pose(id));
    // The same orbit the short way round from where the rig stands.
    p.look = here.look + std::remainder(p.look - here.look, 360.0f);
    if (!Tried(p)) poses.push_back(p);
  }
  // Nearest first: turning, tilting and zooming all take the player time.
  const auto cost = [&](const Pose& p) {
    return std::fabs(p.look - here.look) + std::fabs(p.tilt - here.tilt) +
           std::fabs(std::log(p.distance / here.distance)) * 60.0f;
  };
  std::stable_sort(poses.begin(), poses.end(), [&](const Pose& a, const Pose& b) { return cost(a) < cost(b); });
  return poses;
}

int Autoplayer::SwitchTileOf(int shape) const {
  const int from = MakeCube::TouchLocShape;
  if (from < 0 || from >= sight_->shapeCount()) return -1;
  int best = -1;
  float bestTurn = 1e9f;
  const Pose here = CurrentPose();
  std::vector<int> ids;
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
    if (!tiles_[i] || board_->Cells[i].Sid != shape) continue;
    sight_->PosesReaching(seen_, i, from, ids);
    for (int id : ids) {
      const Pose p = FromModel(sight_->pose(id));
      const float turn = std::fabs(std::remainder(p.look - here.look, 360.0f)) + std::fabs(p.tilt - here.tilt);
      if (turn < bestTurn) bestTurn = turn, best = i;
    }
  }
  return best;
}

// Where the rig would stand the camera for the pose, and its view there; made once a pose a decision.
const Autoplayer::PoseView& Autoplayer::ViewFrom(const Pose& pose) {
  for (const auto& [seen, view] : views_)
    if (seen.look == pose.look && seen.tilt == pose.tilt && seen.distance == pose.distance) return view;
  const eng::Vec3 pivotEulers = rig_->m_PivotEulers;
  const eng::Quat rotation = eng::QuatFromEuler({0.0f, pose.look, 0.0f}) *
                             eng::QuatFromEuler({pose.tilt, pivotEulers.y, pivotEulers.z});
  PoseView view;
  // Zoomed out past the pile, the look point glides toward the level's middle.
  eng::Vec3 look = LookPoint();
  if (framer_) {
    const Pose here = CurrentPose();
    look += framer_->LookPointAt(pose.look, pose.tilt, pose.distance) -
            framer_->LookPointAt(here.look, here.tilt, here.distance);
  }
  view.eye = look + rotation * eng::Vec3(0.0f, 0.0f, -pose.distance);
  // As the camera sees: its own projection, looking along its +Z (OpenGL looks down -Z).
  const eng::Mat4 placement = glm::translate(eng::Mat4(1.0f), view.eye) * glm::mat4_cast(rotation);
  view.viewProj = camera_->projectionMatrix() * glm::scale(eng::Mat4(1.0f), eng::Vec3(1.0f, 1.0f, -1.0f)) *
                  glm::inverse(placement);
  views_.push_back({pose, view});
  return views_.back().second;
}

// The screen pixel of a world point seen from the view, and whether it lies in front.
eng::Vec3 Autoplayer::ScreenPoint(const PoseView& view, const eng::Vec3& world) const {
  const eng::Vec4 clip = view.viewProj * eng::Vec4(world, 1.0f);
  if (clip.w <= 1e-6f) return eng::Vec3(0.0f, 0.0f, -1.0f);
  const eng::Vec2 screen = (eng::Vec2(clip) / clip.w + 1.0f) * 0.5f * camera_->pixelSize;
  return eng::Vec3(screen, clip.w);
}

TileReach Autoplayer::Reach() const {
  return TileReach(*camera_, engine().physics(), play_->_fDistance, engine().screenSize(), play_->PanelLimitPos.y);
}

bool Autoplayer::Probe(int tile, const Pose& pose) {
  eng::GameObject& object = *tiles_[tile];
  const auto* box = object.getComponent<eng::BoxCollider>();
  if (!box) return false;
  const PoseView& view = ViewFrom(pose);
  // The pick ray through a point's pixel is the ray from the eye through the point.
  const TileReach reach = Reach();
  return TileSight::ForEachFacePoint(object, *box, view.eye, false, [&](const eng::Vec3& point) {
    if (!reach.InPlayArea(ScreenPoint(view, point))) return false;
    const auto hit = engine().physics().raycast({view.eye, glm::normalize(point - view.eye)}, play_->_fDistance);
    return hit && hit->object() == &object;
  });
}

std::optional<eng::Vec2> Autoplayer::TapPoint(int tile) {
  return OnBoard(tile) ? Reach().TapPoint(*tiles_[tile]) : std::nullopt;
}

// --- acting ---

void Autoplayer::Decide() {
  views_.clear();
  SyncTiles();
  const int active = MakeCube::TouchLocShape;
  const bool stillWanted = OnBoard(target_) && active >= 0 && active < sight_->shapeCount() &&
                           sight_->Reachable(seen_, target_, active) &&
                           (board_->Cells[target_].Sid == active) != targetSwitch_;
  if (!stillWanted) {
    auto view = ReadBoard();
    autoplay::StayAfterGoingRound(view, switchesSinceTake_, board_->MjMastObjAmount);
    const autoplay::Choice choice = policy_(view, random_);
    targetSwitch_ = choice.kind == autoplay::Choice::Kind::SwitchShape;
    target_ = targetSwitch_ ? SwitchTileOf(choice.shape)
                            : (choice.kind == autoplay::Choice::Kind::Take ? choice.tile : -1);
    tried_.clear();
  }
  Pursue();
}

void Autoplayer::Pursue() {
  if (target_ >= 0 && TapTile(target_)) return;
  if (target_ >= 0) {
    const std::vector<Pose> poses = ModelPoses(target_);
    if (!poses.empty()) {
      MoveTo(poses.front());
      return;
    }
    // Every pose the model gave was tried and no pick met the tile there.
    ++modelMisses_;
  }
  if (LookFurther(target_ >= 0 && !targetSwitch_)) return;
  target_ = -1;
  waitFrames_ = kRetryFrames;
}

// Taps, turns and zooms that take nothing for two minutes of play: whatever it is
// doing, it is going round in circles, so the run ends instead of never ending.
bool Autoplayer::Stalled() {
  if (MakeCube::TakenAmount != takenSeen_) {
    takenSeen_ = MakeCube::TakenAmount;
    idleFrames_ = 0;
    return false;
  }
  return ++idleFrames_ > kStallFrames;
}

bool Autoplayer::TapTile(int tile) {
  const std::optional<eng::Vec2> at = TapPoint(tile);
  if (!at) return false;
  Press(*at);
  dragAt_ = *at;
  phase_ = Phase::Release;
  switchesSinceTake_ = targetSwitch_ ? switchesSinceTake_ + 1 : 0;
  target_ = -1;
  tried_.clear();
  return true;
}

// The active shape's tiles first, then any other, from poses ever further from the
// usual ones: round about, higher and lower, and at other zooms (out to see piles
// beside this one, in to see into a walled pile).
bool Autoplayer::LookFurther(bool activeShapeOnly) {
  const Pose here = CurrentPose();
  std::vector<float> distances;
  for (float d : {here.distance, playDistance_, ShapeFramer::FarthestDistance, here.distance * 0.6f,
                  here.distance * 0.35f, 40.0f, 15.0f}) {
    d = ZoomReach(d);
    if (std::none_of(distances.begin(), distances.end(), [&](float e) { return std::fabs(e - d) < e * 0.05f; }))
      distances.push_back(d);
  }
  std::vector<int> order;
  for (int pass = 0; pass < (activeShapeOnly ? 1 : 2); ++pass)
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
      if (tiles_[i] && (board_->Cells[i].Sid == MakeCube::TouchLocShape) == (pass == 0)) order.push_back(i);
  for (float distance : distances)
    for (float tilt : kTilts)
      for (float offset : kLookOffsets) {
        const Pose pose{here.look + offset, tilt, distance};
        if (Tried(pose)) continue;
        for (int tile : order)
          if (Probe(tile, pose)) {
            MoveTo(pose);
            return true;
          }
      }
  return false;
}

// A pose moved to for the target, from where no tap came: the rig stops near, not on,
// a goal, and some tiles show only in a narrow window; going there again would loop.
bool Autoplayer::Tried(const Pose& pose) const {
  return std::any_of(tried_.begin(), tried_.end(), [&](const Pose& t) {
    return std::fabs(std::remainder(t.look - pose.look, 360.0f)) < 10.0f && std::fabs(t.tilt - pose.tilt) < 10.0f &&
           std::fabs(t.distance - pose.distance) < t.distance * 0.1f;
  });
}

void Autoplayer::MoveTo(const Pose& pose) {
  goal_ = pose;
  tried_.push_back(pose);
  dragTilt_ = false;
  phase_ = Phase::Zoom;
}

void Autoplayer::Press(eng::Vec2 at) {
  input_->push({.type = eng::InputEvent::Type::MouseDown, .button = 0, .position = at});
  pointerDown_ = true;
}

void Autoplayer::Release() {
  input_->push({.type = eng::InputEvent::Type::MouseUp, .button = 0, .position = dragAt_});
  pointerDown_ = false;
}

// One wheel step a frame (each moves the zoom by 5 %) until the distance is within a step of the goal.
void Autoplayer::Zoom() {
  const float distance = ProtectCameraFromWallClip::closestDistance1;
  const float goal = ZoomReach(goal_.distance);
  if (std::fabs(distance - goal) <= distance * 0.05f) {
    phase_ = Phase::DragStart;
    return;
  }
  input_->push({.type = eng::InputEvent::Type::Wheel, .wheel = goal < distance ? 1.0f : -1.0f});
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

// One frame of a camera drag: press on the drag handle, move the pointer as far as the
// turn needs (the camera follows the pointer's travel), and let go; first the orbit, then the tilt.
void Autoplayer::Drag() {
  const eng::Vec2 size = engine().screenSize();
  if (phase_ == Phase::DragStart) {
    const float remaining = Remaining();
    if (std::fabs(remaining) < 2.0f) {
      if (dragTilt_) {
        phase_ = Phase::Settle;
        waitFrames_ = kSettleFrames;
      }
      dragTilt_ = true;
      return;
    }
    // Turning right moves the pointer right; tilting down moves it down.
    const float degreesPerPixel = eng::Input::kAxisScale * PlayScript::kDragRate * rig_->m_TurnSpeed;
    dragLeft_ = (dragTilt_ ? -remaining : remaining) / degreesPerPixel;
    dragAt_ = DragHandle();
    Press(dragAt_);
    phase_ = Phase::Dragging;
    return;
  }
  // In whole pixels: a browser hears no move of less than one, so a relayed one would never come back.
  if (std::fabs(dragLeft_) >= 1.0f) {
    const float most = std::round(dragTilt_ ? size.y * kTiltStep : size.x * kOrbitStep);
    const float step = std::round(std::clamp(dragLeft_, -most, most));
    const eng::Vec2 next = dragAt_ + (dragTilt_ ? eng::Vec2(0.0f, step) : eng::Vec2(step, 0.0f));
    // The pointer stays on the screen, as a player's does (a browser page hears
    // nothing beyond it): a turn longer than that is finished by another drag.
    if (next.x >= 1.0f && next.y >= 1.0f && next.x <= size.x - 1.0f && next.y <= size.y - 1.0f) {
      dragLeft_ -= step;
      dragAt_ = next;
      input_->push({.type = eng::InputEvent::Type::MouseMove, .position = dragAt_});
      return;
    }
  }
  Release();
  waitFrames_ = kBetweenDragsFrames;
  if (std::fabs(dragLeft_) >= 1.0f) {  // the same turn, from the handle again
    dragLeft_ = 0.0f;
    phase_ = Phase::DragStart;
    return;
  }
  if (dragTilt_) {
    phase_ = Phase::Settle;
    waitFrames_ = kSettleFrames;
  } else {
    dragTilt_ = true;
    phase_ = Phase::DragStart;
  }
}
