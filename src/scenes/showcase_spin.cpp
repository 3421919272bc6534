#include "scenes/showcase_spin.h"

#include <cmath>

#include "engine/core/engine.h"

void ShowcaseSpin::Start() { restY_ = gameObject()->localPosition().y; }

void ShowcaseSpin::Update() {
  const eng::Time& time = engine().time();
  gameObject()->rotate(axis, degreesPerSecond * time.deltaTime, false);
  if (bobHeight == 0.0f || bobPeriod <= 0.0f) return;
  eng::Vec3 p = gameObject()->localPosition();
  p.y = restY_ + bobHeight * std::sin((time.time + bobPhase) * glm::two_pi<float>() / bobPeriod);
  gameObject()->setLocalPosition(p);
}
