#include <algorithm>
#include <string>

#include "board/make_cube.h"
#include "board/path_follower.h"
#include "engine/core/engine.h"
#include "engine/path/path_component.h"

namespace {

const char* kPathTemplate = "Paths/PathStart";
constexpr float kFlightSpeed = 15.0f;
constexpr float kFlightPhaseTime = 4.0f;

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
  follower->DelayTime = 0.1f + 0.01f * idx + 0.5f * (MjMastObjAmount - 1 - sid);
  follower->FixedRotate = obj->localEulerAngles();
  follower->StartHint = true;
  follower->RotFreeFlag = false;
  follower->PathObj = copy;
  if (idx == 0) FinalPathCount = 0;
  follower->StartFlag = PathFollower::StartWaiting;
}

void MakeCube::InitPathVal() {
  std::fill(PathRunFlag.begin(), PathRunFlag.end(), false);
  RunPathTime = kFlightPhaseTime;
  if (CardDefAmount > 0) PathDivStepTime = 3.0f / CardDefAmount;
}

void MakeCube::UpdateCheckPath(float dtime) {
  if (RunPathTime <= 0.0f) return;
  RunPathTime -= dtime;
  if (RunPathTime <= 0.0f) FinalPathFlag = true;
}
