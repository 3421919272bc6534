#pragma once
// A flip-in about the vertical axis: hidden for a moment facing away, then
// turning to face forward.
#include "engine/core/object.h"

class AutoRotate : public eng::Behaviour {
 public:
  float smooth = 2.0f;
  float tiltAngle = 30.0f;
  float Speed = 200.0f;  // degrees per second about the local vertical axis
  float DelayTime = 0.2f;
  int StatusFlag = 0;  // 0 idle, 1 (re)start, 2 running
  eng::Vec3 rot{0.0f};
  eng::Vec3 OrgSca{1.0f};

  // First frame: face away and hide until the effect runs.
  void Start() override;
  // Every frame: the flip-in by StatusFlag.
  void Update() override;

 private:
  void Run(float dt);
};
