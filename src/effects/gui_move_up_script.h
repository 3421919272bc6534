#pragma once
// A user-interface text or image that rises, fades and disappears.
#include "engine/core/object.h"

namespace eng {
class UiImage;
}

class GuiMoveUpScript : public eng::Behaviour {
 public:
  eng::Vec3 NewPosition{0.0f};
  eng::Vec3 OrgPosition{0.0f};
  float Speed = 150.5f;
  float MoveTime = 0.0f;
  float DelayTime = 0.5f;
  int StartFlag = 0;  // 0 idle, 1 start, 2 running
  eng::UiImage* m_SpriteRenderer = nullptr;
  eng::Color OrgClr{1.0f};

  // First frame: the start point and a target above it.
  void Start() override;
  // Every frame once started: the rise and the fade.
  void Update() override;

 private:
  void Fade();
};
