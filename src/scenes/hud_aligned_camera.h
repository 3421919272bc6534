#pragma once
// Keeps an orthographic effects camera lined up with the HUD, whatever the
// window: one world unit spans `refPerUnit` reference units of the 1080-wide
// canvas, and `worldPoint` shows on the UI object at `anchorPath` (the screen
// centre when there is none), moved by `anchorOffset` reference units. So a
// text in the effects' world lands where the HUD leaves room for it.
#include <string>

#include "engine/core/object.h"

namespace eng {
class Camera;
}

class HudAlignedCamera : public eng::Behaviour {
 public:
  std::string anchorPath;
  eng::Vec2 anchorOffset{0.0f};
  eng::Vec3 worldPoint{0.0f};
  float refPerUnit = 100.0f;
  float standOff = 50.0f;  // how far in front of worldPoint the camera stands

  // First frame: finds its camera and the anchor.
  void Start() override;
  // Every frame after the updates (and the HUD's own moves): the view follows the anchor.
  void LateUpdate() override;

 private:
  eng::Camera* camera_ = nullptr;
  eng::GameObject* anchor_ = nullptr;
};
