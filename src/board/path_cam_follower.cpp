/*
 * Moves an object along a path and hides it until it is under way. Start links it to the path and
 * records the length; after that StartFlag steers LateUpdate, with 0 for idle, 1 for waiting out
 * DelayTime and any other value for gliding. Glide advances the distance, position and turn each
 * frame and sets StartFlag back to 0 at the end. While a flight waits or runs, it holds the shared
 * MakeCube::RunPathFinalTime at zero.
 */
#include "board/path_cam_follower.h"

#include <string>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/path/path_component.h"
#include "engine/render/components.h"

namespace {

const char* ModeName(eng::EndOfPathInstruction mode) {
  switch (mode) {
    case eng::EndOfPathInstruction::Loop: return "Loop";
    case eng::EndOfPathInstruction::Reverse: return "Reverse";
    case eng::EndOfPathInstruction::Stop:
    default: return "Stop";
  }
}

}  // namespace

eng::PathComponent* PathCamFollower::livePath() const { return link_.Live(gameObject()->scene()); }

void PathCamFollower::Start() {
  if (!link_.Attach(pathComponent, [this] { OnPathChanged(); })) return;
  eng::PathComponent* path = pathComponent;
  eng::Log& log = engine().log();
  renderer_ = gameObject()->getComponent<eng::MeshRenderer>();
  endOfPathMode = eng::EndOfPathInstruction::Stop;
  distanceTravelled = 0.0f;
  gameObject()->setPosition(path->GetPointAtDistance(0.0f, endOfPathMode));
  OrgScale = gameObject()->localScale();
  // Stays hidden at the start of the path; Glide shows it from its second step on.
  if (renderer_) renderer_->setEnabled(false);
  const std::vector<float>& times = path->path().times();
  // A path may have fewer than two time entries, and a missing one is logged as 0.
  auto timeAt = [&](size_t i) { return i < times.size() ? times[i] : 0.0f; };
  log.line(".......................c " + std::to_string(path->length()));
  log.line(std::string(".......................d ") + ModeName(endOfPathMode));
  log.line(".......................e " + std::to_string(timeAt(0)));
  log.line(".......................e " + std::to_string(timeAt(1)));
  log.line(".......................f " + std::to_string(times.empty() ? 0.0f : times.back()));
  log.line(".......................g " + std::to_string(times.size()));
  counts = 0;
  roty = 0.0f;
  // TotalTime holds a length, not a time. With length 10, MidDistance is 5, and at Speed 4 with
  // frames of 0.02 each step is 0.08, so the flight takes about 125 frames.
  TotalTime = path->length();
  MidDistance = TotalTime * 0.5f;
}

void PathCamFollower::Update() { engine().log().line("Update " + std::to_string(MakeCube::RunPathFinalTime)); }

void PathCamFollower::LateUpdate() {
  eng::PathComponent* path = livePath();
  if (!path || StartFlag == 0) return;
  engine().log().line("LateUpdate " + std::to_string(MakeCube::RunPathFinalTime));
  MakeCube::RunPathFinalTime = 0.0f;
  const float dt = engine().time().deltaTime;
  if (StartFlag == 1 && DelayTime > 0.0f) {
    DelayTime -= dt;
    // The frame that uses up the delay still returns, so gliding begins with the next one.
    if (DelayTime <= 0.0f) StartFlag = 2;
    return;
  }
  Glide(*path, dt);
}

void PathCamFollower::Glide(eng::PathComponent& path, float dt) {
  eng::GameObject* self = gameObject();
  if (distanceTravelled > 0.0f && renderer_) renderer_->setEnabled(true);
  distanceTravelled += Speed * dt;
  // In the first half the look point is the position before this step; in the second half it is
  // the path point one step ahead.
  const eng::Vec3 look = distanceTravelled <= MidDistance
                             ? self->position()
                             : path.GetPointAtDistance(distanceTravelled + Speed * dt, endOfPathMode);
  const eng::Vec3 target = path.GetPointAtDistance(distanceTravelled, endOfPathMode);
  self->setPosition(eng::SmoothDamp(self->position(), target, velocity, Speed * dt, dt));
  const eng::Vec3 toLook = look - self->position();
  // A step too small to give a direction keeps the old turn, as normalizing a zero vector has no
  // valid result.
  if (glm::dot(toLook, toLook) > 1e-12f) {
    const eng::Quat facing = glm::quatLookAtLH(glm::normalize(toLook), eng::Vec3(0.0f, 1.0f, 0.0f));
    self->setRotation(facing);
  }
  // Only the turn about the vertical axis is kept, so the object stays upright on a sloping path.
  self->setLocalEulerAngles(eng::Vec3(0.0f, self->localEulerAngles().y, 0.0f));
  counts += 1;
  if (distanceTravelled >= TotalTime) {
    self->setLocalEulerAngles(FixedRotate);
    StartFlag = 0;
  }
}

void PathCamFollower::OnDisable() { link_.Detach(gameObject()->scene()); }

void PathCamFollower::OnPathChanged() {
  // When the path changes, progress continues from the point on it closest to where the object is
  // now.
  if (eng::PathComponent* path = livePath()) distanceTravelled = path->GetClosestDistanceAlongPath(gameObject()->position());
}
