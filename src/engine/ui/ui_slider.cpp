/*
 * Keeps a slider's value between 0 and 1, moves its handle and fill to match, and turns a pointer
 * position into a value.
 */
#include <algorithm>

#include "engine/ui/ui.h"

namespace eng {

void UiSlider::setValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  const UiRect* rect = gameObject()->getComponent<UiRect>();
  const float width = rect ? rect->size.x : 0.0f;
  if (handle) {
    Vec3 p = handle->localPosition();
    // Measured from the centre: at width 200, a value of 0.75 puts the handle at x = 50.
    p.x = (value_ - 0.5f) * width;
    handle->setLocalPosition(p);
  }
  if (fill) {
    Vec3 p = fill->localPosition();
    p.x = -0.5f * width;
    fill->setLocalPosition(p);
    Vec3 s = fill->localScale();
    s.x = value_;
    fill->setLocalScale(s);
  }
}

void UiSlider::follow(const Vec2& pointer) {
  const UiRect* rect = gameObject()->getComponent<UiRect>();
  if (!rect) return;
  const Vec4 r = rect->screenRect();
  if (r.z <= 0.0f) return;
  const float before = value_;
  setValue((pointer.x - r.x) / r.z);
  // Compared after clamping, so dragging on past an end reports nothing.
  if (value_ != before && onValueChanged) {
    auto onChange = onValueChanged;  // a copy: the handler may destroy the slider
    onChange(value_);
  }
}

}  // namespace eng
