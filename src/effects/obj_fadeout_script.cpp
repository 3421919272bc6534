#include "effects/obj_fadeout_script.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"

void ObjFadeoutScript::Start() {
  m_SpriteRenderer = gameObject()->getComponent<eng::SpriteRenderer>();
  if (m_SpriteRenderer) OrgClr = m_SpriteRenderer->color;
  gameObject()->scene().destroy(gameObject(), LifeTime + DelayTime);
}

void ObjFadeoutScript::Update() {
  const float dt = engine().time().deltaTime;
  if (DelayTime > 0.0f) {
    DelayTime -= dt;
    return;
  }
  if (LifeTime <= 0.0f) return;
  LifeTime -= dt;
  if (!m_SpriteRenderer) return;
  float& alpha = m_SpriteRenderer->color.a;
  alpha -= Speed;
  if (alpha < 0.01f) alpha = 0.0f;
}
