#pragma once
// Turns its object steadily about an axis and lets it bob gently: the slow
// motion of the showcase pile and its loose tiles.
#include "engine/core/object.h"

class ShowcaseSpin : public eng::Behaviour {
 public:
  eng::Vec3 axis{0.0f, 1.0f, 0.0f};  // world axis
  float degreesPerSecond = 10.0f;
  float bobHeight = 0.0f;  // world units, up and down
  float bobPeriod = 4.0f;  // seconds
  float bobPhase = 0.0f;   // seconds

  // Every frame: a little turn and the bob's height for this time.
  void Update() override;
  // On the first frame: the height the bob swings around.
  void Start() override;

 private:
  float restY_ = 0.0f;
};
