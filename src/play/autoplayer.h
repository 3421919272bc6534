#pragma once
// Plays the play scene through the real input path: it asks the shared move
// policy what to take, turns the tile into a screen point, taps it through the
// scripted input source (a press and a release in place), and drags and zooms
// the camera when it must see the pile from elsewhere. Lives on an object that
// survives scene loads; prints the result and quits, also when there is no
// level to play (exit status 1).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/random.h"
#include "levels/autoplay_policy.h"
#include "play/reach_map.h"
#include "play/tile_reach.h"

namespace eng {
class Camera;
class ScriptedInput;
}  // namespace eng

class PlayScript;
class MakeCube;
class FreeLookCam;

class Autoplayer : public eng::Behaviour {
 public:
  // What to take next; the shared policy unless a test plays badly on purpose.
  using Policy = std::function<autoplay::Choice(const autoplay::BoardView&, eng::Random&)>;
  using Pose = ReachMap::Pose;

  explicit Autoplayer(std::uint64_t seed = 1, Policy policy = autoplay::ChooseMove)
      : random_(seed), policy_(std::move(policy)) {}

  // On creation: finds the scripted input source it plays through.
  void Awake() override;
  // Every frame: waits, taps, drags, zooms or finishes, one action at a time.
  void Update() override;

  bool finished() const { return phase_ == Phase::Done; }
  bool won() const { return won_; }

 private:
  enum class Phase { Idle, Release, Zoom, DragStart, Dragging, Settle, Linger, Done };

  bool BindScene();
  bool Finished();
  bool Ready() const;
  void Decide();
  void ApplyChoice(const autoplay::Choice& choice);
  bool Stalled();
  bool TapTile(int tile);
  // Turns and zooms the camera to the pose, through drags and the wheel.
  void MoveTo(const Pose& pose);
  bool Tried(const Pose& pose) const;
  static bool Near(const Pose& a, const Pose& b);
  // Nothing can be tapped from the usual poses: looks all round, higher and lower,
  // nearer and further, for a pose from which some tile (of the active shape, or
  // of any) can.
  bool LookFurther(bool activeShapeOnly);
  bool ActiveShapeHidden();
  void Zoom();
  void Drag();
  void Finish(bool won);
  void WaitForPlayScene();
  // Ends the run without a result: "result: unfinished (why)" and exit status 1.
  void Stop(const std::string& why);

  // The tile objects by number, once per level; tiles that left the board leave the reach map.
  void SyncTiles();
  // The usual poses around where the camera looks now, made anew when the look point or the zoom moved.
  void RefreshPoses();
  autoplay::BoardView ReadBoard();
  // A tile of the other shape `shape` that a finger can reach, or -1.
  int ReachableTileOf(int shape);
  int TileNumber(const eng::GameObject* object) const;
  ReachMap::Probe Probe(int tile, const Pose& pose);
  // A screen point from where the camera stands whose pick meets this tile first.
  std::optional<eng::Vec2> TapPoint(int tile);
  // The eye and the view of the camera standing where the rig would put it for a pose.
  struct PoseView {
    eng::Vec3 eye{0.0f};
    eng::Mat4 viewProj{1.0f};
  };
  const PoseView& ViewFrom(const Pose& pose);
  eng::Vec3 ScreenPoint(const PoseView& view, const eng::Vec3& world) const;
  Pose CurrentPose() const;
  eng::Vec3 LookPoint() const;
  float Remaining() const;
  eng::Vec2 DragHandle() const;
  // The tap reach from where the camera stands now.
  TileReach Reach() const;
  void Press(eng::Vec2 at);
  // Lets go of the pointer where it was last pressed or moved to.
  void Release();

  eng::ScriptedInput* input_ = nullptr;
  eng::Random random_;
  Policy policy_;
  const void* boundScene_ = nullptr;
  PlayScript* play_ = nullptr;
  MakeCube* board_ = nullptr;
  FreeLookCam* rig_ = nullptr;
  eng::Camera* camera_ = nullptr;
  std::vector<eng::GameObject*> tiles_;                         // tile objects by tile number, this level
  std::unordered_map<const eng::GameObject*, int> tileNumbers_;  // and back
  ReachMap reach_;
  std::vector<std::pair<Pose, PoseView>> views_;  // of the poses seen in this decision
  eng::Vec3 posesAround_{0.0f};  // the look point the reach map's poses were made for
  eng::Vec3 hiddenAskedAround_{0.0f};  // and the one the active shape's hidden tiles were last asked at
  float posesDistance_ = 0.0f;
  float playDistance_ = 0.0f;    // the zoom the level was played at from the start

  Phase phase_ = Phase::Idle;
  int waitFrames_ = 0;
  int idleFrames_ = 0;  // frames since the last tile was taken
  int takenSeen_ = 0;   // the board's count of taken tiles then
  int failedTurns_ = 0;
  int switchesSinceTake_ = 0;
  Pose goal_;
  std::vector<Pose> tried_;  // poses moved to since the last tap
  eng::Vec2 dragAt_{0.0f};
  bool dragTilt_ = false;
  float dragLeft_ = 0.0f;  // pixels the pointer has still to travel in this drag, signed
  bool pointerDown_ = false;
  bool won_ = false;
  bool playedIn_ = false;      // a play scene was bound once
  float outsideSeconds_ = 0.0f;  // game time spent before any play scene
};
