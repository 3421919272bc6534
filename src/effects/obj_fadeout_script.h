#pragma once
// A world sprite that fades out after a delay and is then destroyed.
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class ObjFadeoutScript : public eng::Behaviour {
 public:
  float Speed = 0.1f;  // opacity lost per frame
  float LifeTime = 1.0f;
  float DelayTime = 0.5f;
  eng::Color OrgClr{1.0f};
  eng::SpriteRenderer* m_SpriteRenderer = nullptr;

  // First frame: the object's end is booked at once.
  void Start() override;
  // Every frame: delay, then the fade.
  void Update() override;
};
