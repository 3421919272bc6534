#include "board/pop_in_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace {

constexpr float kStart = 0.2f;  // the share of its size the object starts at

// Eases out past 1 and back: the classic back-out curve.
float BackOut(float t) {
  const float c = 1.7f, u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

}  // namespace

void PopInScript::Start() {
  size_ = gameObject()->localScale();
  gameObject()->setLocalScale(size_ * kStart);
}

void PopInScript::Update() {
  time_ += engine().time().deltaTime;
  const float t = Duration > 0.0f ? std::min(time_ / Duration, 1.0f) : 1.0f;
  gameObject()->setLocalScale(size_ * (kStart + (1.0f - kStart) * BackOut(t)));
  if (t >= 1.0f) setEnabled(false);
}
