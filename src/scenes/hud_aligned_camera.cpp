#include "scenes/hud_aligned_camera.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"

namespace {
constexpr float kReferenceWidth = 1080.0f;
}

void HudAlignedCamera::Start() {
  camera_ = gameObject()->getComponent<eng::Camera>();
  anchor_ = anchorPath.empty() ? nullptr : engine().find(anchorPath);
}

void HudAlignedCamera::LateUpdate() {
  const eng::Vec2 screen = engine().screenSize();
  if (!camera_ || screen.x <= 0.0f || screen.y <= 0.0f) return;
  const float pixelsPerRef = screen.x / kReferenceWidth;
  const float pixelsPerUnit = pixelsPerRef * refPerUnit;
  eng::Vec2 anchor = screen * 0.5f;
  if (anchor_ && gameObject()->scene().contains(anchor_)) anchor = eng::Vec2(anchor_->position());
  anchor += anchorOffset * pixelsPerRef;
  camera_->orthographic = true;
  camera_->orthographicSize = screen.y * 0.5f / pixelsPerUnit;
  const eng::Vec2 centre = eng::Vec2(worldPoint) - (anchor - screen * 0.5f) / pixelsPerUnit;
  gameObject()->setPosition({centre.x, centre.y, worldPoint.z - standOff});
  gameObject()->setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}
