#pragma once
// Flies a board tile along its own copy of the opening path: hidden until its
// start delay has passed, then at a fixed speed with the tile's own orientation.
#include "board/path_link.h"
#include "engine/core/object.h"
#include "engine/path/vertex_path.h"

namespace eng {
class PathComponent;
class MeshRenderer;
}  // namespace eng

class PathFollower : public eng::Behaviour {
 public:
  static constexpr int StartIdle = 0;
  static constexpr int StartWaiting = 1;
  static constexpr int StartFlying = 2;

  eng::PathComponent* pathComponent = nullptr;
  eng::EndOfPathInstruction endOfPathMode = eng::EndOfPathInstruction::Stop;
  float Speed = 5.0f;
  bool FixedRotateFlag = false;
  eng::Vec3 FixedRotate{0.0f};
  eng::Vec3 OrgPos{0.0f};
  int StartFlag = StartIdle;
  float DelayTime = 0.0f;
  bool RotFreeFlag = false;
  eng::GameObject* PathObj = nullptr;
  bool StartHint = false;
  float distanceTravelled = 0.0f;
  float TotalTime = 0.0f;
  float roty = 0.0f;
  int StartFlago = 0;
  eng::Vec3 OrgScale{1.0f};
  float TestTime = 0.0f;

  // First frame: the tile waits hidden at the start of its path.
  void Start() override;
  // Every frame: the start delay, then the flight.
  void Update() override;
  // When the tile goes away: stop listening to a path that may outlive it.
  void OnDisable() override;

  // The path was reshaped: continue from the point nearest to the tile.
  void OnPathChanged();
  // Until it lands the tile is neither seen nor hit by a pick or a sight line.
  void HoldBack();
  // Waiting or flying: the tile is not in its place yet.
  bool InFlight() const { return StartFlag != StartIdle; }

 private:
  // The path copy while it is still in the scene, else null.
  eng::PathComponent* livePath() const;
  void SetVisible(bool on);
  void SetPickable(bool on);
  void Arrive();

  eng::MeshRenderer* renderer_ = nullptr;
  PathLink link_;
};
