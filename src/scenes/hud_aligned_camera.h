#pragma once
// Keeps an orthographic effects camera lined up with the HUD, whatever the
// window: one world unit spans `refPerUnit` reference units of the UI frame,
// and `worldPoint` shows on the UI object at `anchorPath` (the screen centre
// when there is none), moved by `anchorOffset` reference units. So a text in
// the effects' world lands where the HUD leaves room for it.
#include <string>

#include "engine/core/object.h"

namespace eng {
class Camera;
}

class HudAlignedCamera : public eng::Behaviour {
 public:
  std::string anchorPath;
  bool anchorBottom = false;  // the anchor's bottom edge rather than its centre
  eng::Vec2 anchorOffset{0.0f};
  eng::Vec3 worldPoint{0.0f};
  float refPerUnit = 100.0f;
  float standOff = 50.0f;  // how far in front of worldPoint the camera stands
  // When above 0: worldPoint shows at least this many reference units below the window's
  // top (a short landscape window would otherwise push it off the screen).
  float belowTop = 0.0f;

  // First frame: finds its camera.
  void Start() override;
  // Every frame after the updates (and the HUD's own moves): the view follows the anchor.
  void LateUpdate() override;

 private:
  eng::Camera* camera_ = nullptr;
  eng::GameObject* anchor_ = nullptr;
};
