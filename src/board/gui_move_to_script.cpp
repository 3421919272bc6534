#include "board/gui_move_to_script.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

void GuiMoveToScript::Start() {
  m_SpriteRenderer = gameObject()->getComponent<eng::UiImage>();
  if (m_SpriteRenderer) OrgClr = m_SpriteRenderer->color;
  OrgPosition = gameObject()->position();
  OrgScale = gameObject()->localScale();
  LimitSca = OrgScale.x * 0.1f;
}

void GuiMoveToScript::Update() {
  const float dt = engine().time().deltaTime;
  if (Status != StatusMove && Status != StatusShrink) return;
  if (DelayTime >= 0.0f) {
    DelayTime -= dt;
    return;
  }
  if (Status == StatusMove) Move(dt);
  else Shrink(dt);
}

void GuiMoveToScript::Move(float dt) {
  if (MoveTime <= 0.0f) return;
  eng::GameObject* self = gameObject();
  MoveTime -= dt;
  self->setPosition(eng::MoveTowards(self->position(), NewPosition, Speed * dt));
  if (MoveTime <= 0.0f) {
    self->setPosition(NewPosition);
    Status = StatusRest;
  }
}

void GuiMoveToScript::Shrink(float dt) {
  if (MoveTime < 0.0f) return;
  eng::GameObject* self = gameObject();
  MoveTime -= dt;
  const float step = std::min(1.5f * dt, LimitSca);
  const eng::Vec3 scale = self->localScale();
  self->setLocalScale(scale.x - step < 0.0f ? eng::Vec3(0.0f) : scale - eng::Vec3(step));
  if (MoveTime <= 0.0f) {
    self->setLocalScale(eng::Vec3(0.0f));
    self->scene().destroy(self);
  }
}
