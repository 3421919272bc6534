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
constexpr int kBigBoard = 150;          // tiles on the board above which the usual poses are the four sides
constexpr int kTurnsBeforeLookingFurther = 3;
// The pointer's travel in a frame of a drag, in shares of the screen's width (orbit) and height (tilt).
constexpr float kOrbitStep = 0.026f, kTiltStep = 0.02f;

// The look point has moved to another pile when it is this far (three tiles) from where
// it was; drifting half a tile, it shows the active pile a little differently.
constexpr float kLookPointMoved = 54.0f;
constexpr float kLookPointDrift = 9.0f;
constexpr float kZoomFar = OpeningView::kFarthestDistance;

// Orbits tried, nearest first: all round, and the tilts the rig allows (it clamps to -45 .. 75).
const float kLookOffsets[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
const float kTilts[] = {22.0f, 55.0f, -15.0f, 72.0f, -40.0f};

// A distance the zoom can come to: the wheel stops a tile off the active pile and at the far limit.
float ZoomReach(float distance) {
  return std::clamp(distance, std::min(ShapeFramer::NearestDistance, kZoomFar), kZoomFar);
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
  if (!board_ || !rig_ || !camera_) play_ = nullptr;
  phase_ = Phase::Idle;
  idleFrames_ = 0;
  takenSeen_ = MakeCube::TakenAmount;
  tiles_.clear();
  reach_ = {};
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

// --- what the board looks like from the camera's reach ---

void Autoplayer::SyncTiles() {
  const int count = std::clamp(MakeCube::CardDefAmount, 0, MakeCube::CellsDMax);
  if (static_cast<int>(tiles_.size()) != count) {
    tiles_.assign(count, nullptr);
    tileNumbers_.clear();
    for (int i = 0; i < count; ++i) {
      eng::GameObject* object = board_->Cells[i].Cobj;
      tiles_[i] = object;
      if (object) tileNumbers_[object] = i;
    }
    playDistance_ = ProtectCameraFromWallClip::closestDistance1;
    reach_ = {};
  }
  for (int i = 0; i < count; ++i) {
    const CCells& cell = board_->Cells[i];
    if (!tiles_[i] || (cell.Idx >= 0 && cell.Cobj == tiles_[i])) continue;
    reach_.left(i);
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

// At the zoom of now: on small boards all round, at the tilt of now and from higher, lower
// and below (a player who sees more of the pile has more triples to choose from; from two
// tilts it lost a third of the easy levels); on big ones the four sides at the tilt of now.
// Made anew when the look point moved to another pile, the zoom changed or the
// camera stands away from all of them (it went further to find a tile). While the
// look point eases toward the middle of the pile as tiles leave, only what the
// active shape hid is asked again now and then: what hides what barely changes,
// and a tap that fails forgets what it knew of its tile.
void Autoplayer::RefreshPoses() {
  const Pose here = CurrentPose();
  const eng::Vec3 look = LookPoint();
  const bool moved = glm::distance(look, posesAround_) > kLookPointMoved;
  const bool zoomed = std::fabs(here.distance - posesDistance_) > posesDistance_ * 0.03f;
  const bool elsewhere =
      std::none_of(reach_.poses().begin(), reach_.poses().end(), [&](const Pose& p) { return Near(p, here); });
  if (!reach_.empty() && !moved && !zoomed && !elsewhere) {
    if (glm::distance(look, hiddenAskedAround_) > kLookPointDrift) {
      for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
        if (tiles_[i] && board_->Cells[i].Sid == MakeCube::TouchLocShape) reach_.forgetHidden(i);
      hiddenAskedAround_ = look;
    }
    return;
  }
  hiddenAskedAround_ = look;
  int onBoard = 0;
  for (const eng::GameObject* t : tiles_) onBoard += t ? 1 : 0;
  std::vector<Pose> poses;
  if (onBoard > kBigBoard) {
    for (float offset : {0.0f, 90.0f, -90.0f, 180.0f}) poses.push_back({here.look + offset, here.tilt, here.distance});
  } else {
    for (float tilt : {here.tilt, kTilts[1], kTilts[2], kTilts[3]})
      for (float offset : kLookOffsets) poses.push_back({here.look + offset, tilt, here.distance});
  }
  reach_.reset(std::move(poses), static_cast<int>(tiles_.size()));
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
    if (!tiles_[i]) reach_.left(i);
  posesAround_ = look;
  posesDistance_ = here.distance;
}

// Where the rig would stand the camera for the pose, and its view there; made once a pose a decision.
const Autoplayer::PoseView& Autoplayer::ViewFrom(const Pose& pose) {
  for (const auto& [seen, view] : views_)
    if (seen.look == pose.look && seen.tilt == pose.tilt && seen.distance == pose.distance) return view;
  const eng::Vec3 pivotEulers = rig_->m_PivotEulers;
  const eng::Quat rotation = eng::QuatFromEuler({0.0f, pose.look, 0.0f}) *
                             eng::QuatFromEuler({pose.tilt, pivotEulers.y, pivotEulers.z});
  PoseView view;
  view.eye = LookPoint() + rotation * eng::Vec3(0.0f, 0.0f, -pose.distance);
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

// Face centres from the pose: the first hit of each pick ray is the tile, or stands in its way.
ReachMap::Probe Autoplayer::Probe(int tile, const Pose& pose) {
  ReachMap::Probe found;
  eng::GameObject& object = *tiles_[tile];
  const auto* box = object.getComponent<eng::BoxCollider>();
  if (!box) return found;
  const PoseView& view = ViewFrom(pose);
  // The pick ray through a point's pixel is the ray from the eye through the point.
  const TileReach reach = Reach();
  found.reachable = TileSight::ForEachFacePoint(object, *box, view.eye, false, [&](const eng::Vec3& point) {
    if (!reach.InPlayArea(ScreenPoint(view, point))) return false;
    const auto hit = engine().physics().raycast({view.eye, glm::normalize(point - view.eye)}, play_->_fDistance);
    if (hit && hit->object() == &object) return true;
    if (hit) found.blockers.push_back(TileNumber(hit->object()));
    return false;
  });
  return found;
}

std::optional<eng::Vec2> Autoplayer::TapPoint(int tile) {
  eng::GameObject* object = tile >= 0 && tile < static_cast<int>(tiles_.size()) ? tiles_[tile] : nullptr;
  return object ? Reach().TapPoint(*object) : std::nullopt;
}

// The active shape still has tiles on the board, and no usual pose reaches any of them.
bool Autoplayer::ActiveShapeHidden() {
  const auto probe = [this](int t, const Pose& p) { return Probe(t, p); };
  bool any = false;
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
    if (!tiles_[i] || board_->Cells[i].Sid != MakeCube::TouchLocShape) continue;
    if (reach_.reachPose(i, probe) >= 0) return false;
    any = true;
  }
  return any;
}

int Autoplayer::ReachableTileOf(int shape) {
  const auto probe = [this](int t, const Pose& p) { return Probe(t, p); };
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i)
    if (tiles_[i] && board_->Cells[i].Sid == shape && reach_.reachPose(i, probe) >= 0) return i;
  return -1;
}

// The active shape's tiles with whether a finger reaches them; of every other
// shape one tile that it reaches, if any (all that a shape switch needs).
autoplay::BoardView Autoplayer::ReadBoard() {
  autoplay::BoardView view;
  view.activeShape = MakeCube::TouchLocShape;
  const auto probe = [this](int t, const Pose& p) { return Probe(t, p); };
  std::vector<bool> shapeSeen(MakeCube::MjMastMax, false);
  for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
    if (!tiles_[i]) continue;
    const CCells& cell = board_->Cells[i];
    autoplay::TileView t{i, cell.Sid, cell.Type, false, false};
    if (cell.Sid == view.activeShape) {
      t.reachable = t.faceVisible = reach_.reachPose(i, probe) >= 0;
    } else if (cell.Sid >= 0 && cell.Sid < MakeCube::MjMastMax && !shapeSeen[cell.Sid]) {
      shapeSeen[cell.Sid] = true;
      const int other = ReachableTileOf(cell.Sid);
      if (other >= 0) view.tiles.push_back({other, cell.Sid, board_->Cells[other].Type, false, true});
      continue;
    } else {
      continue;
    }
    view.tiles.push_back(t);
  }
  for (int s = 0; s < 6; ++s)
    if (board_->SpaceCells[s].Exist) view.trayFaces.push_back(board_->SpaceCells[s].Type);
  return view;
}

// --- acting ---

void Autoplayer::Decide() {
  views_.clear();
  SyncTiles();
  RefreshPoses();
  auto view = ReadBoard();
  // Round and round the shapes without a take: stay and take here.
  if (switchesSinceTake_ > 2 * board_->MjMastObjAmount)
    std::erase_if(view.tiles, [&](const autoplay::TileView& t) { return t.shape != view.activeShape; });
  const auto choice = policy_(view, random_);
  ApplyChoice(choice);
}

// Taps the chosen tile, or turns to where it can be tapped; with nothing to choose, looks further.
void Autoplayer::ApplyChoice(const autoplay::Choice& choice) {
  using Kind = autoplay::Choice::Kind;
  int tile = choice.kind == Kind::Take ? choice.tile : -1;
  if (choice.kind == Kind::SwitchShape) {
    // Tiles left here that no usual pose reaches: look for them before going elsewhere.
    if (ActiveShapeHidden() && LookFurther(true)) return;
    tile = ReachableTileOf(choice.shape);
  }
  if (tile >= 0 && TapTile(tile)) {
    switchesSinceTake_ = choice.kind == Kind::SwitchShape ? switchesSinceTake_ + 1 : 0;
    return;
  }
  const auto probe = [this](int t, const Pose& p) { return Probe(t, p); };
  int pose = tile >= 0 ? reach_.reachPose(tile, probe) : -1;
  if (pose >= 0 && Near(reach_.poses()[pose], CurrentPose())) {
    // Reachable from here by the map, not by the camera: that verdict is stale.
    reach_.forget(tile);
    pose = reach_.reachPose(tile, probe);
  }
  if (pose >= 0 && failedTurns_ < kTurnsBeforeLookingFurther) {
    ++failedTurns_;
    MoveTo(reach_.poses()[pose]);
    return;
  }
  if (LookFurther(false)) return;
  ++failedTurns_;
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
  failedTurns_ = 0;
  tried_.clear();
  return true;
}

// The active shape's tiles first, then any other, from poses ever further from the
// usual ones: round about, higher and lower, and at other zooms (out to see piles
// beside this one, in to see into a walled pile).
bool Autoplayer::LookFurther(bool activeShapeOnly) {
  const Pose here = CurrentPose();
  std::vector<float> distances;
  for (float d : {here.distance, playDistance_, kZoomFar, here.distance * 0.6f, here.distance * 0.35f, 40.0f, 15.0f}) {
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
          if (Probe(tile, pose).reachable) {
            MoveTo(pose);
            return true;
          }
      }
  return false;
}

// Poses the rig cannot tell apart: it stops within a few degrees of a goal.
bool Autoplayer::Near(const Pose& a, const Pose& b) {
  return std::fabs(std::remainder(a.look - b.look, 360.0f)) < 5.0f && std::fabs(a.tilt - b.tilt) < 5.0f &&
         std::fabs(a.distance - b.distance) < a.distance * 0.05f;
}

// A pose moved to since the last tap, from where no tap came: the rig stops near, not on,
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
  if (dragLeft_ != 0.0f) {
    const float most = dragTilt_ ? size.y * kTiltStep : size.x * kOrbitStep;
    const float step = std::clamp(dragLeft_, -most, most);
    dragLeft_ -= step;
    dragAt_ += dragTilt_ ? eng::Vec2(0.0f, step) : eng::Vec2(step, 0.0f);
    input_->push({.type = eng::InputEvent::Type::MouseMove, .position = dragAt_});
    return;
  }
  Release();
  waitFrames_ = kBetweenDragsFrames;
  if (dragTilt_) {
    phase_ = Phase::Settle;
    waitFrames_ = kSettleFrames;
  } else {
    dragTilt_ = true;
    phase_ = Phase::DragStart;
  }
}
