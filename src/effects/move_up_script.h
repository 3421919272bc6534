#pragma once
// A world sprite that rises slowly and fades.
#include <string>

#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class MoveUpScript : public eng::Behaviour {
 public:
  static constexpr int PbThemesShiftMax = 8;

  std::string Langauge;
  eng::GameObject* MainManager = nullptr;
  float KeyBusyTime = 0.0f;
  eng::Vec3 NewPosition{0.0f};
  eng::Vec3 OrgPosition{0.0f};
  float DelayTime = 0.25f;
  float MoveTime = 1.5f;
  eng::Color OrgClr{1.0f};
  eng::SpriteRenderer* m_SpriteRenderer = nullptr;

  // First frame: the start point and a target 30 units above it.
  void Start() override;
  // Every frame: delay, then rise and fade.
  void Update() override;
};
