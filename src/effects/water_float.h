#pragma once
// Bobs and wobbles an object like something floating on water.
#include "engine/core/object.h"

class WaterFloat : public eng::Behaviour {
 public:
  eng::Vec3 MovingDistances{0.002f, 0.001f, 0.0f};
  float speed = 1.0f;
  eng::Vec3 WaveRotations{0.0f};
  float WaveRotationsSpeed = 0.3f;
  eng::Vec3 AxisOffsetSpeed{0.0f};  // constant drift, units per second
  eng::GameObject* actualPos = nullptr;

  // First frame: the transform that floats.
  void Start() override;
  // Every frame: the wobble, the bob and the drift.
  void Update() override;
};
