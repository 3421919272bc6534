#pragma once
// A target follower with a pivot child that carries the camera.
#include "play/abstract_target_follower.h"

class PivotBasedCameraRig : public AbstractTargetFollower {
 public:
  eng::GameObject* m_Cam = nullptr;
  eng::GameObject* m_Pivot = nullptr;
  eng::Vec3 m_LastTargetPosition{0.0f};

  // On creation: finds the camera in the rig and its pivot.
  void Awake() override;

  // The first object of the rig (the root, then its descendants) that has a camera.
  static eng::GameObject* FindRigCamera(eng::GameObject& root);
};
