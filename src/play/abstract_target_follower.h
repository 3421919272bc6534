#pragma once
// Base of the camera rig: follows a target object, at the time its update type chooses.
#include "engine/core/object.h"

namespace eng {
class BoxCollider;
}

class AbstractTargetFollower : public eng::Behaviour {
 public:
  // When the follow step runs.
  enum UpdateType { FixedUpdateStep = 0, LateUpdateStep = 1, ManualUpdateStep = 2 };

  eng::GameObject* m_Target = nullptr;
  bool m_AutoTargetPlayer = true;
  int m_UpdateType = FixedUpdateStep;
  eng::BoxCollider* targetRigidbody = nullptr;

  // First frame: the "Player" object becomes the target when auto-targeting.
  void Start() override;
  // Moves the rig toward its target by one step of deltaTime.
  virtual void FollowTarget(float deltaTime) = 0;
  virtual void SetTarget(eng::GameObject* newTransform);
  // Every frame: the follow step of the physics-step type (a frame is our physics step).
  void Update() override;
  // After every frame's updates: the follow step of the late type.
  void LateUpdate() override;

  void FindAndTargetPlayer();
  void ManualUpdate();
  eng::GameObject* Target() const { return m_Target; }

 protected:
  // True while the target object has not been destroyed.
  bool TargetExists() const;
  // True when the target still exists and its own object is active.
  bool TargetLive() const;

 private:
  void FollowStep(int type);
};
