#include "effects/auto_cells_status_proc.h"

#include "engine/core/engine.h"

void AutoCellsStatusProc::Update() {
  if (Status != StatusRemove || RemoveScaleTime <= 0.0f) return;
  eng::GameObject* self = gameObject();
  RemoveScaleTime -= engine().time().deltaTime;
  if (RemoveScaleTime <= 0.0f) {
    self->scene().destroy(self);
    Status = -1;
  }
  const eng::Vec3 scale = self->localScale();
  self->setLocalScale(0.9f * scale.x < 0.0f ? eng::Vec3(0.0f) : scale * 0.9f);
}
