#include "play/abstract_target_follower.h"

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

void AbstractTargetFollower::Start() {
  if (m_AutoTargetPlayer) {
    if (eng::GameObject* player = engine().scene().findWithTag("Player")) SetTarget(player);
  }
  if (m_Target) targetRigidbody = m_Target->getComponent<eng::BoxCollider>();
}

void AbstractTargetFollower::SetTarget(eng::GameObject* newTransform) { m_Target = newTransform; }

bool AbstractTargetFollower::TargetExists() const { return m_Target && engine().scene().contains(m_Target); }

bool AbstractTargetFollower::TargetLive() const { return TargetExists() && m_Target->activeSelf(); }

void AbstractTargetFollower::FindAndTargetPlayer() {
  if (eng::GameObject* player = engine().scene().findWithTag("Player")) SetTarget(player);
}

void AbstractTargetFollower::FollowStep(int type) {
  if (m_AutoTargetPlayer && !TargetLive()) FindAndTargetPlayer();
  if (m_UpdateType == type) FollowTarget(engine().time().deltaTime);
}

void AbstractTargetFollower::Update() { FollowStep(FixedUpdateStep); }

void AbstractTargetFollower::LateUpdate() { FollowStep(LateUpdateStep); }

void AbstractTargetFollower::ManualUpdate() { FollowStep(ManualUpdateStep); }
