#include "effects/auto_rotate.h"

#include "engine/core/engine.h"

namespace {
const eng::Vec3 kFacingAway{0.0f, 180.0f, 0.0f};
}

void AutoRotate::Start() {
  gameObject()->setEulerAngles(kFacingAway);
  OrgSca = gameObject()->localScale();
  gameObject()->setLocalScale(eng::Vec3(0.0f));
}

void AutoRotate::Update() {
  if (StatusFlag == 0) return;
  if (StatusFlag == 1) {
    gameObject()->setLocalScale(eng::Vec3(0.0f));
    gameObject()->setEulerAngles(kFacingAway);
    Speed = -300.0f;
    DelayTime = 0.2f;
    StatusFlag = 2;
    return;
  }
  Run(engine().time().deltaTime);
}

void AutoRotate::Run(float dt) {
  eng::GameObject* self = gameObject();
  if (DelayTime >= 0.0f) {
    DelayTime -= dt;
    if (DelayTime < 0.0f) self->setLocalScale(OrgSca);
    return;
  }
  rot = self->eulerAngles();
  if (rot.y > 181.0f || rot.y < 0.0f) {
    self->setEulerAngles(eng::Vec3(0.0f));
    StatusFlag = 0;
    return;
  }
  self->rotate(eng::Vec3(0.0f, 1.0f, 0.0f), Speed * dt, true);
}
