#include "play/pivot_based_camera_rig.h"

#include "engine/render/components.h"

eng::GameObject* PivotBasedCameraRig::FindRigCamera(eng::GameObject& root) {
  eng::Camera* camera = root.getComponentInChildren<eng::Camera>();
  return camera ? camera->gameObject() : nullptr;
}

void PivotBasedCameraRig::Awake() {
  m_Cam = FindRigCamera(*gameObject());
  m_Pivot = m_Cam ? m_Cam->parent() : nullptr;
}
