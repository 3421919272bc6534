#include "effects/gui_move_up_script.h"

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

void GuiMoveUpScript::Start() {
  m_SpriteRenderer = gameObject()->getComponent<eng::UiImage>();
  if (m_SpriteRenderer) OrgClr = m_SpriteRenderer->color;
  OrgPosition = gameObject()->position();
  NewPosition = OrgPosition + eng::Vec3(0.0f, 350.0f, 0.0f);
}

void GuiMoveUpScript::Update() {
  if (StartFlag == 0) return;
  eng::GameObject* self = gameObject();
  const float dt = engine().time().deltaTime;
  if (StartFlag == 1) {
    self->scene().destroy(self, DelayTime + MoveTime);
    OrgPosition = self->position();
    NewPosition = OrgPosition + eng::Vec3(0.0f, 300.0f, 0.0f);
    StartFlag = 2;
  }
  if (DelayTime > 0.0f) {
    DelayTime -= dt;
    return;
  }
  if (MoveTime <= 0.0f) return;
  MoveTime -= dt;
  if (MoveTime <= 0.0f) {
    StartFlag = 0;
    self->scene().destroy(self);
  }
  Fade();
  self->setPosition(eng::MoveTowards(self->position(), NewPosition, Speed * dt));
}

void GuiMoveUpScript::Fade() {
  if (m_SpriteRenderer) m_SpriteRenderer->color.a *= 0.975f;
  if (auto* text = gameObject()->getComponent<eng::UiText>()) text->color.a *= 0.975f;
}
