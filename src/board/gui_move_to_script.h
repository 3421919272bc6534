#pragma once
// Carries a tray tile: glides it to its slot, moves it along the tray, or
// shrinks it away and destroys it.
#include "engine/core/object.h"

namespace eng {
class UiImage;
}

class GuiMoveToScript : public eng::Behaviour {
 public:
  static constexpr int StatusIdle = 0;
  static constexpr int StatusMove = 10;
  static constexpr int StatusShrink = 20;
  static constexpr int StatusRest = -1;

  eng::Vec3 NewPosition{0.0f};
  eng::Vec3 OrgPosition{0.0f};
  eng::Vec3 OrgScale{1.0f};
  float LimitSca = 0.1f;
  float Speed = 150.5f;
  float MoveTime = 0.0f;
  float DelayTime = 0.5f;
  int Status = StatusIdle;
  eng::UiImage* m_SpriteRenderer = nullptr;
  eng::Color OrgClr{1.0f};

  // First frame: remember where and how large the tile started.
  void Start() override;
  // Every frame: the move or the shrink by Status.
  void Update() override;

 private:
  void Move(float dt);
  void Shrink(float dt);
};
