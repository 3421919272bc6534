#include "board/path_follower.h"

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/path/path_component.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"

eng::PathComponent* PathFollower::livePath() const { return link_.Live(gameObject()->scene()); }

void PathFollower::SetVisible(bool on) {
  if (!renderer_) renderer_ = gameObject()->getComponent<eng::MeshRenderer>();
  if (renderer_) renderer_->setEnabled(on);
}

void PathFollower::SetPickable(bool on) {
  if (auto* box = gameObject()->getComponent<eng::BoxCollider>()) box->setEnabled(on);
}

void PathFollower::HoldBack() {
  SetVisible(false);
  SetPickable(false);
}

void PathFollower::Start() {
  if (!link_.Attach(pathComponent, [this] { OnPathChanged(); })) return;
  eng::PathComponent* path = pathComponent;
  endOfPathMode = eng::EndOfPathInstruction::Stop;
  distanceTravelled = 0.0f;
  gameObject()->setPosition(path->GetPointAtDistance(0.0f, endOfPathMode));
  OrgScale = gameObject()->localScale();
  if (StartHint) HoldBack();
  TestTime = 0.0f;
  TotalTime = path->length();
  gameObject()->setLocalEulerAngles(eng::Vec3(0.0f, 180.0f, 180.0f));
  roty = 0.0f;
}

void PathFollower::Update() {
  if (!pathComponent || StartFlag == StartIdle) return;
  eng::PathComponent* path = livePath();
  const float dt = engine().time().deltaTime;
  MakeCube::RunPathFinalTime = 0.0f;
  TestTime += dt;
  if (StartFlag == StartWaiting && DelayTime > 0.0f) {
    DelayTime -= dt;
    if (DelayTime > 0.0f) return;
    StartFlag = StartFlying;
    if (StartHint) SetVisible(true);
    return;
  }
  if (!path) {
    StartFlag = StartIdle;
    SetVisible(true);
    SetPickable(true);
    return;
  }
  distanceTravelled += Speed * dt;
  gameObject()->setLocalEulerAngles(FixedRotate);
  gameObject()->setPosition(path->GetPointAtDistance(distanceTravelled, endOfPathMode));
  if (distanceTravelled >= TotalTime) Arrive();
}

void PathFollower::Arrive() {
  if (livePath()) {
    link_.Detach(gameObject()->scene());
    gameObject()->scene().destroy(PathObj);
  }
  StartFlag = StartIdle;
  SetPickable(true);
  MakeCube::FinalPathCount += 1;
}

void PathFollower::OnDisable() { link_.Detach(gameObject()->scene()); }

void PathFollower::OnPathChanged() {
  if (eng::PathComponent* path = livePath()) distanceTravelled = path->GetClosestDistanceAlongPath(gameObject()->position());
}
