#include "effects/water_float.h"

#include <cmath>

#include "engine/core/engine.h"

void WaterFloat::Start() { actualPos = gameObject(); }

void WaterFloat::Update() {
  if (!actualPos) return;
  const eng::Time& time = engine().time();
  const float s = std::sin(speed * time.time);
  const float w = std::sin(time.time * WaveRotationsSpeed);
  // The quaternion's own components serve as the base angles of the wobble.
  const eng::Quat q = actualPos->rotation();
  actualPos->setEulerAngles(eng::Vec3(q.x, q.y, q.z) + WaveRotations * w);
  actualPos->setPosition(actualPos->position() + MovingDistances * s + AxisOffsetSpeed * time.deltaTime);
}
