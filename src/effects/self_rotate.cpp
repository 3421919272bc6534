#include "effects/self_rotate.h"

#include "engine/core/engine.h"

void SelfRotate::Update() {
  gameObject()->rotate(eng::Vec3(0.0f, 0.0f, -1.0f), 10.0f * engine().time().deltaTime, true);
}
