#pragma once
// Plays the play scene through the real input path: it asks the shared move
// policy what to take, turns the tile into a screen point, taps it through the
// scripted input source, and drags the camera round when it must turn the pile.
// Lives on an object that survives scene loads; prints the result and quits.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "autoplay/autoplay_policy.h"
#include "engine/core/object.h"
#include "engine/platform/random.h"

namespace eng {
class Camera;
class ScriptedInput;
class BoxCollider;
}  // namespace eng

class PlayScript;
class MakeCube;
class FreeLookCam;

class Autoplayer : public eng::Behaviour {
 public:
  // What to take next; the shared policy unless a test plays badly on purpose.
  using Policy = std::function<autoplay::Choice(const autoplay::BoardView&, eng::Random&)>;

  explicit Autoplayer(std::uint64_t seed = 1, Policy policy = autoplay::ChooseMove)
      : random_(seed), policy_(std::move(policy)) {}

  // On creation: finds the scripted input source it plays through.
  void Awake() override;
  // Every frame: waits, taps, drags or finishes, one action at a time.
  void Update() override;

  bool finished() const { return phase_ == Phase::Done; }
  bool won() const { return won_; }

  // A camera orbit the player can reach by dragging.
  struct Pose {
    float look = 0.0f;
    float tilt = 0.0f;
  };

 private:
  enum class Phase { Idle, Release, DragStart, DragMove, Dragging, Settle, Linger, Done };

  bool BindScene();
  bool Finished();
  bool Ready() const;
  void Decide();
  void ApplyChoice(const autoplay::Choice& choice);
  bool TapTile(int tile);
  bool TurnToward(const std::vector<int>& tiles);
  void Drag();
  void Finish(bool won);

  autoplay::BoardView ReadBoard();
  eng::GameObject* TileObject(int tile) const;
  std::optional<eng::Vec2> TapPoint(eng::GameObject& tile, bool forReach);
  // Runs `test` with the camera placed where the rig would put it for `pose`.
  bool WithCameraAt(const Pose& pose, const std::function<bool()>& test);
  std::vector<Pose> ReachPoses(std::size_t tileCount) const;
  Pose CurrentPose() const;
  float Remaining() const;
  eng::Vec2 DragHandle() const;
  bool InPlayArea(const eng::Vec3& screen) const;
  void Press(eng::Vec2 at);

  eng::ScriptedInput* input_ = nullptr;
  eng::Random random_;
  Policy policy_;
  const void* boundScene_ = nullptr;
  PlayScript* play_ = nullptr;
  MakeCube* board_ = nullptr;
  FreeLookCam* rig_ = nullptr;
  eng::Camera* camera_ = nullptr;
  std::vector<eng::GameObject*> tiles_;  // tile objects by tile number, this scene

  Phase phase_ = Phase::Idle;
  int waitFrames_ = 0;
  int idleFrames_ = 0;     // frames since the last tile was taken
  int failedTurns_ = 0;
  Pose goal_;
  eng::Vec2 dragAt_{0.0f};
  bool dragTilt_ = false;
  int holdFrames_ = 0;
  bool won_ = false;
};
