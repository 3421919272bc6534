#pragma once
// Brings an object in from small: it grows to its own size with a slight
// overshoot, so a tile put back on its pile is seen arriving.
#include "engine/core/object.h"

class PopInScript : public eng::Behaviour {
 public:
  float Duration = 0.3f;

  // First frame: remembers the object's size and starts it small.
  void Start() override;
  // Every frame until the object stands at its size; then the script switches itself off.
  void Update() override;

 private:
  eng::Vec3 size_{1.0f};
  float time_ = 0.0f;
};
