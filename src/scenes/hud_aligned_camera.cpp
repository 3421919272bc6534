#include "scenes/hud_aligned_camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_frame.h"

void HudAlignedCamera::Start() { camera_ = gameObject()->getComponent<eng::Camera>(); }

void HudAlignedCamera::LateUpdate() {
  const eng::Vec2 screen = engine().screenSize();
  if (!camera_ || screen.x <= 0.0f || screen.y <= 0.0f) return;
  const eng::UiFrame frame = eng::UiFrame::Of(screen);
  const float pixelsPerRef = frame.unit;
  const float pixelsPerUnit = pixelsPerRef * refPerUnit;
  // A hidden anchor cannot be found by its path: looked for until it shows.
  if (!anchorPath.empty() && !(anchor_ && gameObject()->scene().contains(anchor_))) anchor_ = engine().find(anchorPath);
  eng::Vec2 anchor = screen * 0.5f;
  if (anchor_ && gameObject()->scene().contains(anchor_)) {
    anchor = eng::Vec2(anchor_->position());
    const auto* rect = anchor_->getComponent<eng::UiRect>();
    if (anchorBottom && rect) anchor.y = rect->screenRect().y;
  }
  anchor += anchorOffset * pixelsPerRef;
  if (belowTop > 0.0f) anchor.y = std::min(anchor.y, screen.y - belowTop * pixelsPerRef);
  camera_->orthographic = true;
  camera_->orthographicSize = screen.y * 0.5f / pixelsPerUnit;
  const eng::Vec2 centre = eng::Vec2(worldPoint) - (anchor - screen * 0.5f) / pixelsPerUnit;
  gameObject()->setPosition({centre.x, centre.y, worldPoint.z - standOff});
  gameObject()->setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}
