#pragma once
// A delayed straight move of an object to a point.
#include <string>

#include "engine/core/object.h"

class FreeMoveScript : public eng::Behaviour {
 public:
  static constexpr int PbThemesShiftMax = 8;
  static constexpr int StatusMoving = 2;
  static constexpr int StatusArrived = 9;

  std::string Langauge;
  eng::GameObject* MainManager = nullptr;
  eng::Vec3 OrgPosition{0.0f};
  float KeyBusyTime = 0.0f;
  int PathId = 0;
  eng::Vec3 NewPosition{0.0f};
  float DelayTime = 0.5f;
  float Speed = 10.0f;
  float MoveTime = -1.0f;  // no limit while negative
  int Status = StatusMoving;

  // Every frame while moving: delay, then the move toward NewPosition.
  void Update() override;
};
