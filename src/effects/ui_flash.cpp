#include "effects/ui_flash.h"

#include <cmath>

#include "engine/core/engine.h"

void UiFlash::Start() {
  image_ = gameObject()->getComponent<eng::UiImage>();
  if (image_) rest_ = image_->color;
}

void UiFlash::Flash() {
  if (!image_) Start();
  time_ = 0.0f;
}

void UiFlash::Update() {
  if (!Flashing() || !image_) return;
  time_ += engine().time().deltaTime;
  if (time_ >= Duration) {
    time_ = -1.0f;
    Show(0.0f);
    return;
  }
  // Up quickly, down gently: a half sine with its peak at a third of the way.
  const float t = time_ / Duration;
  Show(std::sin(3.14159265f * (t < 1.0f / 3.0f ? t * 1.5f : 0.5f + (t - 1.0f / 3.0f) * 0.75f)));
}

void UiFlash::Show(float glow) {
  const float share = Strength * glow;
  image_->color = eng::Color(rest_.r + (Light.r - rest_.r) * share, rest_.g + (Light.g - rest_.g) * share,
                             rest_.b + (Light.b - rest_.b) * share, rest_.a);
}
