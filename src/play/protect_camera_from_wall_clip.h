#pragma once
// Keeps the rig's camera in front of whatever stands between it and the pivot,
// never nearer than closestDistance1: the distance the zoom and the opening move set.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics.h"

class ProtectCameraFromWallClip : public eng::Behaviour {
 public:
  static float closestDistance1;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  // Orders hits by ascending distance.
  struct RayHitComparer {
    bool operator()(const eng::RaycastHit& a, const eng::RaycastHit& b) const { return a.distance < b.distance; }
  };

  float clipMoveTime = 0.05f;
  float returnTime = 0.4f;
  float sphereCastRadius = 0.1f;
  bool visualiseInEditor = false;
  float closestDistance = 0.5f;
  bool protecting() const { return protecting_; }
  std::string dontClipTag = "Player";

  eng::GameObject* m_Cam = nullptr;
  eng::GameObject* m_Pivot = nullptr;
  float m_OriginalDist = 0.0f;
  float m_MoveVelocity = 0.0f;
  float m_CurrentDist = 0.0f;
  eng::Ray m_Ray;
  std::vector<eng::RaycastHit> m_Hits;
  RayHitComparer m_RayHitComparer;

  // First frame: finds the camera and its pivot and keeps the starting distance.
  void Start() override;
  // After every frame's updates: places the camera along the pivot's back axis.
  void LateUpdate() override;

 private:
  bool Ignored(const eng::BoxCollider& collider) const;
  bool StartsInside();
  float NearestHitDistance(float targetDist);

  bool protecting_ = false;
  std::vector<eng::BoxCollider*> m_Overlaps;  // kept between frames: the query fills it without allocating
};
