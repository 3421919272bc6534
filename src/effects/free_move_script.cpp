#include "effects/free_move_script.h"

#include "engine/core/engine.h"

void FreeMoveScript::Update() {
  if (Status != StatusMoving) return;
  const float dt = engine().time().deltaTime;
  eng::GameObject* self = gameObject();
  if (DelayTime >= 0.0f) {
    DelayTime -= dt;
    return;
  }
  if (MoveTime >= 0.0f) {
    MoveTime -= dt;
    if (MoveTime < 0.0f) {
      self->setPosition(NewPosition);
      Status = StatusArrived;
    }
  }
  self->setPosition(eng::MoveTowards(self->position(), NewPosition, Speed * dt));
  const eng::Vec3 left = self->position() - NewPosition;
  if (glm::dot(left, left) < 1e-10f) Status = StatusArrived;
}
