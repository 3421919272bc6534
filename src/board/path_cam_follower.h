#pragma once
// Glides its object along a path while turning it to face its way, then
// settles on fixed final angles.
#include "board/path_link.h"
#include "engine/core/object.h"
#include "engine/path/vertex_path.h"

namespace eng {
class PathComponent;
class MeshRenderer;
}  // namespace eng

class PathCamFollower : public eng::Behaviour {
 public:
  eng::PathComponent* pathComponent = nullptr;
  eng::EndOfPathInstruction endOfPathMode = eng::EndOfPathInstruction::Stop;
  float Speed = 5.0f;
  bool FixedRotateFlag = false;
  eng::Vec3 FixedRotate{0.0f};
  eng::Vec3 OrgPos{0.0f};
  int StartFlag = 0;  // 0 idle or finished, 1 waiting, 2 moving
  float DelayTime = 0.0f;
  bool RotFreeFlag = false;
  eng::GameObject* PathObj = nullptr;
  float distanceTravelled = 0.0f;
  float TotalTime = 0.0f;
  float roty = 0.0f;
  int StartFlago = 0;
  eng::Vec3 OrgScale{1.0f};
  float MidDistance = 0.0f;
  int counts = 0;
  eng::Vec3 velocity{0.0f};

  // First frame: hidden at the start of the path, with a report of the path.
  void Start() override;
  // Every frame: a trace line.
  void Update() override;
  // After every frame's updates: the glide and the turn.
  void LateUpdate() override;
  // When the object goes away: stop listening to the path.
  void OnDisable() override;

  // The path was reshaped: continue from the point nearest to the object.
  void OnPathChanged();

 private:
  // The path while its object is still in the scene, else null.
  eng::PathComponent* livePath() const;
  void Glide(eng::PathComponent& path, float dt);

  eng::MeshRenderer* renderer_ = nullptr;
  PathLink link_;
};
