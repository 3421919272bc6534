#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "board/path_follower.h"
#include "engine/core/engine.h"
#include "engine/path/path_component.h"

namespace {

const char* kPathTemplate = "Paths/PathStart";
constexpr float kFlightSpeed = 15.0f;
// The opening show, whatever the level's size: the first tile leaves at once,
// the last one at most kStartSpread later, and each flight takes kFlightTime.
constexpr float kFirstStart = 0.1f;
constexpr float kStartSpread = 0.8f;
constexpr float kFlightTime = 1.2f;
// With reduced motion the show is over in about half a second.
constexpr float kShortStartSpread = 0.15f;
constexpr float kShortFlightTime = 0.35f;
// The flight phase ends by itself this long after the last planned landing.
constexpr float kFlightGrace = 1.0f;
// The order of the show: a hundredth of a second per tile, half a second per shape.
constexpr float kTileStep = 0.01f;
constexpr float kShapeStep = 0.5f;

}  // namespace

void MakeCube::InitPathObject(eng::GameObject* obj, int sid, int idx) {
  if (!obj || idx < 0 || idx >= PathMax || sid < 0 || sid >= MjMastMax) return;
  if (PathRunFlag[idx]) return;
  PathRunFlag[idx] = true;
  PathFollower* follower = obj->addComponent<PathFollower>();
  PathScripts[idx] = follower;
  eng::Scene& scene = gameObject()->scene();
  if (!engine().resources().hasTemplate(kPathTemplate)) return;
  eng::GameObject* copy = scene.instantiate(kPathTemplate);
  eng::PathComponent* path = copy ? copy->getComponent<eng::PathComponent>() : nullptr;
  if (!path) {
    if (copy) scene.destroy(copy);
    return;
  }
  copy->setName("Path0" + std::to_string(idx));
  copy->setParent(PathMastObj[sid], false);
  // The path ends at its own origin, so that origin goes where the tile sits
  // in the world, whatever the turn of the tile's anchor.
  copy->setPosition(obj->position());
  follower->pathComponent = path;
  follower->OrgPos = obj->localPosition();
  follower->Speed = kFlightSpeed;
  follower->DelayTime = kFirstStart + FlightOrder(sid, idx);
  follower->FixedRotate = obj->localEulerAngles();
  follower->StartHint = true;
  follower->RotFreeFlag = false;
  follower->PathObj = copy;
  if (idx == 0) FinalPathCount = 0;
  follower->StartFlag = PathFollower::StartWaiting;
  // Hidden from the frame it is made in, not only from the follower's first frame.
  follower->HoldBack();
}

// Later shapes leave first, and within the level each tile a little after the one before.
float MakeCube::FlightOrder(int sid, int idx) const { return kTileStep * idx + kShapeStep * (MjMastObjAmount - 1 - sid); }

void MakeCube::InitPathVal() {
  std::fill(PathRunFlag.begin(), PathRunFlag.end(), false);
  RunPathTime = FitFlightsToOpening();
  if (CardDefAmount > 0) PathDivStepTime = 3.0f / CardDefAmount;
  flightsPlanned_ = true;
}

PathFollower* MakeCube::PendingFlight(int tile) const {
  if (tile < 0 || tile >= PathMax || !TileLive(tile) || !PathScripts[tile]) return nullptr;
  return PathScripts[tile]->InFlight() ? PathScripts[tile] : nullptr;
}

// A big level would keep the player waiting for many seconds at the spacing
// above: the order stays, the whole wave is squeezed into the opening time
// (a short one with reduced motion).
float MakeCube::FitFlightsToOpening() {
  std::vector<int> pending;
  for (int j = 0; j < CardDefAmount; ++j)
    if (PendingFlight(j)) pending.push_back(j);
  float latest = 0.0f;
  for (int j : pending) latest = std::max(latest, FlightOrder(Cells[j].Sid, j));
  const float spread = ReducedMotion ? kShortStartSpread : kStartSpread;
  const float flight = ReducedMotion ? kShortFlightTime : kFlightTime;
  const float squeeze = latest > spread ? spread / latest : 1.0f;
  for (int j : pending) {
    PathFollower* follower = PathScripts[j];
    follower->DelayTime = kFirstStart + squeeze * FlightOrder(Cells[j].Sid, j);
    follower->Speed = std::max(kFlightSpeed, follower->pathComponent->length() / flight);
  }
  return kFirstStart + spread + flight + kFlightGrace;
}

bool MakeCube::Landed(int tile) const { return PendingFlight(tile) == nullptr; }

bool MakeCube::RestingTile(int tile, OpeningView::Tile& out) const {
  if (tile < 0 || tile >= static_cast<int>(Cells.size())) return false;
  const CCells& cell = Cells[tile];
  if (cell.Sid < 0 || cell.Sid >= MjMastMax || !MjMastObj[cell.Sid]) return false;
  out = {cell.Sid, MjMastObj[cell.Sid]->transformPoint(cell.OrgPos), eng::QuatFromEuler(cell.OrgRot)};
  return true;
}

bool MakeCube::FlightsPending() const {
  for (int j = 0; j < CardDefAmount; ++j)
    if (PendingFlight(j)) return true;
  return false;
}

// The flight phase ends when the last tile has landed (or, should one never
// land, a second after the last planned landing).
void MakeCube::UpdateCheckPath(float dtime) {
  if (FinalPathFlag) return;
  if (flightsPlanned_ && !FlightsPending()) {
    FinalPathFlag = true;
    return;
  }
  if (RunPathTime <= 0.0f) return;
  RunPathTime -= dtime;
  if (RunPathTime <= 0.0f) FinalPathFlag = true;
}
