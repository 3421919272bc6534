#include "effects/move_up_script.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"

void MoveUpScript::Start() {
  m_SpriteRenderer = gameObject()->getComponent<eng::SpriteRenderer>();
  if (m_SpriteRenderer) OrgClr = m_SpriteRenderer->color;
  OrgPosition = gameObject()->localPosition();
  NewPosition = OrgPosition + eng::Vec3(0.0f, 30.0f, 0.0f);
}

void MoveUpScript::Update() {
  const float dt = engine().time().deltaTime;
  if (DelayTime >= 0.0f) {
    DelayTime -= dt;
    return;
  }
  if (MoveTime < 0.0f) return;
  MoveTime -= dt;
  eng::GameObject* self = gameObject();
  self->setPosition(eng::MoveTowards(self->position(), NewPosition, 1.0f * dt));
  if (!m_SpriteRenderer) return;
  float& alpha = m_SpriteRenderer->color.a;
  alpha -= 1.25f * dt;
  if (alpha < 0.01f) alpha = 0.0f;
}
