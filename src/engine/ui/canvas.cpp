#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace eng {

float Canvas::scaleFactor(const Vec2& screen) const {
  if (followFrame) return UiFrame::Of(screen).unit;
  if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for match 0.5.
  const float logWidth = std::log2(screen.x / referenceSize.x);
  const float logHeight = std::log2(screen.y / referenceSize.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::addLayout(Layout layout) {
  layouts_.push_back(std::move(layout));
  relayout(engine().screenSize());
}

void Canvas::relayout(const Vec2& screen) {
  const UiFrame frame = UiFrame::Of(screen);
  if (followFrame)
    if (auto* rect = gameObject()->getComponent<UiRect>()) rect->size = frame.size;
  laidOutFor_ = screen;
  ++passes_;
  for (const Layout& layout : layouts_) layout(frame);
}

}  // namespace eng
