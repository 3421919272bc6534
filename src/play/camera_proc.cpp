#include "play/camera_proc.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace {

// A step count moves one toward the sign of val, within ±limit; false when it is at the limit.
bool CountStep(int& count, float val, int limit) {
  if (val > 0.0f && count >= limit) return false;
  if (val <= 0.0f && count <= -limit) return false;
  count += val > 0.0f ? 1 : -1;
  return true;
}

}  // namespace

void CameraProc::CamMoveX(float val) {
  if (CamMoveXTime > 0.0f || !CountStep(CamMoveXCount, val, 30)) return;
  CamMoveXTime = 0.01f;
  CamMoveXSpeed = val * 0.4f;
}

void CameraProc::CamMoveY(float val) {
  if (CamMoveYTime > 0.0f || !CountStep(CamMoveYCount, val, 35)) return;
  CamMoveYTime = 0.01f;
  CamMoveYSpeed = val * 0.6f;
}

void CameraProc::CamZoom(float val) {
  if (CamZoomTime > 0.0f) return;
  if (val > 0.0f && CamZoomVal >= 30.0f) return;
  if (val <= 0.0f && CamZoomVal <= -70.0f) return;
  const float step = val > 0.0f ? std::min(val, 5.0f) * 0.6f : std::max(val, -5.0f) * 0.5f;
  CamZoomTime = 0.02f;
  CamZoomIOSpeed = step;
  CamZoomVal += step;
}

void CameraProc::CamZoom1(float val) {
  CamZoomIOSpeed = val;
  CamZoomTime = 0.12f;
  CamZoomVal += val;
}

void CameraProc::CamRotX(float val) {
  if (CamRotXTime > 0.0f) return;
  CamRotXTime = 0.15f;
  TargetXSpeed = val * 10.0f;
}

void CameraProc::CamRotY(float val) {
  engine().log().line("YYY " + eng::ArgString(val));
  if (CamRotYTime > 0.0f) return;
  CamRotYTime = 0.15f;
  TargetYSpeed = val * 10.0f;
}

void CameraProc::Update() {
  const float t = engine().time().deltaTime;
  eng::GameObject& self = *gameObject();
  if (CamRotXTime > 0.0f) {
    CamRotXTime -= t;
    if (target) {
      // Orbit about the world vertical axis through the target.
      const eng::Quat turn = glm::angleAxis(glm::radians(t * TargetXSpeed), eng::Vec3(0.0f, 1.0f, 0.0f));
      const eng::Vec3 pivot = target->position();
      self.setPosition(pivot + turn * (self.position() - pivot));
      self.setRotation(turn * self.rotation());
    }
  }
  if (CamRotYTime > 0.0f) CamRotYTime -= t;
  if (CamZoomTime > 0.0f) {
    CamZoomTime -= t;
    self.translate({0.0f, 0.0f, t * CamZoomIOSpeed});
  }
  if (CamMoveXTime > 0.0f) {
    CamMoveXTime -= t;
    self.translate({-t * CamMoveXSpeed, 0.0f, 0.0f});
  }
  if (CamMoveYTime > 0.0f) {
    CamMoveYTime -= t;
    self.translate({0.0f, -t * CamMoveYSpeed, 0.0f});
  }
}
