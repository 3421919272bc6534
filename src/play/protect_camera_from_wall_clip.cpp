#include "play/protect_camera_from_wall_clip.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "play/pivot_based_camera_rig.h"

float ProtectCameraFromWallClip::closestDistance1 = 0.5f;

void ProtectCameraFromWallClip::ResetStatics() { closestDistance1 = 0.5f; }

void ProtectCameraFromWallClip::Start() {
  m_Cam = PivotBasedCameraRig::FindRigCamera(*gameObject());
  m_Pivot = m_Cam ? m_Cam->parent() : nullptr;
  m_OriginalDist = m_Cam ? glm::length(m_Cam->localPosition()) : 0.0f;
  m_CurrentDist = m_OriginalDist;
}

bool ProtectCameraFromWallClip::Ignored(const eng::BoxCollider& collider) const {
  return collider.isTrigger || (!collider.rigidbodyTag.empty() && collider.rigidbodyTag == dontClipTag);
}

bool ProtectCameraFromWallClip::StartsInside() {
  engine().physics().overlapSphere(m_Ray.origin, sphereCastRadius, m_Overlaps);
  for (eng::BoxCollider* c : m_Overlaps)
    if (!Ignored(*c)) return true;
  return false;
}

// The distance that the nearest obstacle allows, or targetDist when nothing is in the way.
float ProtectCameraFromWallClip::NearestHitDistance(float targetDist) {
  std::sort(m_Hits.begin(), m_Hits.end(), m_RayHitComparer);
  float nearest = std::numeric_limits<float>::infinity();
  for (const eng::RaycastHit& hit : m_Hits) {
    if (hit.distance >= nearest || !hit.collider || Ignored(*hit.collider)) continue;
    nearest = hit.distance;
    targetDist = -m_Pivot->inverseTransformPoint(hit.point).z;
    protecting_ = true;
  }
  return targetDist;
}

void ProtectCameraFromWallClip::LateUpdate() {
  if (!m_Cam || !m_Pivot) return;
  protecting_ = false;
  const eng::Vec3 forward = m_Pivot->forward();
  m_Ray.origin = m_Pivot->position() + forward * sphereCastRadius;
  m_Ray.direction = -forward;
  const eng::Physics& physics = engine().physics();
  if (StartsInside()) {
    m_Ray.origin += forward * sphereCastRadius;
    physics.raycastAll(m_Ray, m_OriginalDist - sphereCastRadius, m_Hits);
  } else {
    physics.sphereCastAll(m_Ray, sphereCastRadius, m_OriginalDist + sphereCastRadius, m_Hits);
  }
  const float targetDist = NearestHitDistance(m_OriginalDist);
  const float smoothTime = targetDist < m_CurrentDist ? clipMoveTime : returnTime;
  m_CurrentDist = eng::SmoothDamp(m_CurrentDist, targetDist, m_MoveVelocity, smoothTime, engine().time().deltaTime);
  if (m_CurrentDist < closestDistance1)
    m_CurrentDist = closestDistance1;
  else if (m_CurrentDist > m_OriginalDist)
    m_CurrentDist = m_OriginalDist;
  m_Cam->setLocalPosition({0.0f, 0.0f, -m_CurrentDist});
}
