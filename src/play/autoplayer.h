#pragma once
// Plays the play scene through the real input path. It sees the board as the
// level solver does, through the levels' sight model built from the board's
// own tiles at the play screen's size; asks the shared move policy what to
// take; turns and zooms the camera, through drags and the wheel, to a pose
// from which the model says a tap reaches the tile; and taps it through the
// scripted input source (a press and a release in place), where a pick from
// the real camera meets it first. Lives on an object that survives scene
// loads; prints the result and quits, also when there is no level to play
// (exit status 1).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/random.h"
#include "levels/autoplay_policy.h"
#include "levels/sight_model.h"
#include "play/tile_reach.h"

namespace eng {
class Camera;
class ScriptedInput;
}  // namespace eng

class PlayScript;
class MakeCube;
class FreeLookCam;
class ShapeFramer;

class Autoplayer : public eng::Behaviour {
 public:
  // What to take next; the shared policy unless a test plays badly on purpose.
  using Policy = std::function<autoplay::Choice(const autoplay::BoardView&, eng::Random&)>;
  // A camera orbit: turn and tilt in degrees, distance from the look point.
  struct Pose {
    float look = 0.0f;
    float tilt = 0.0f;
    float distance = 0.0f;
  };

  explicit Autoplayer(std::uint64_t seed = 1, Policy policy = autoplay::ChooseMove)
      : random_(seed), policy_(std::move(policy)) {}

  // On creation: finds the scripted input source it plays through.
  void Awake() override;
  // Every frame: waits, taps, drags, zooms or finishes, one action at a time.
  void Update() override;

  bool finished() const { return phase_ == Phase::Done; }
  bool won() const { return won_; }
  // Taps the sight model promised from a pose that the real camera could not make there.
  int modelMisses() const { return modelMisses_; }

 private:
  enum class Phase { Idle, Release, Zoom, DragStart, Dragging, Settle, Linger, Done };

  bool BindScene();
  bool Finished();
  bool Ready() const;
  void Decide();
  // Taps the target, or turns to a pose the model gives for it; else looks further.
  void Pursue();
  bool Stalled();
  bool TapTile(int tile);
  // Turns and zooms the camera to the pose, through drags and the wheel.
  void MoveTo(const Pose& pose);
  bool Tried(const Pose& pose) const;
  // Nothing the model offers can be tapped: looks all round, higher and lower,
  // nearer and further, for a pose from which a pick meets some tile.
  bool LookFurther(bool activeShapeOnly);
  void Zoom();
  void Drag();
  void Finish(bool won);
  void WaitForPlayScene();
  // Ends the run without a result: "result: unfinished (why)" and exit status 1.
  void Stop(const std::string& why);

  // The sight model of the level, once its tiles are dealt; tiles that left the board leave it.
  void SyncTiles();
  autoplay::BoardView ReadBoard() const;
  // The tile of pile `shape` whose nearest reaching pose round the lit pile is nearest the camera, or -1.
  int SwitchTileOf(int shape) const;
  // The model's poses from which a tap reaches the tile now, nearest the camera's first, less those tried.
  std::vector<Pose> ModelPoses(int tile) const;
  Pose FromModel(const levels::SightModel::Pose& pose) const;
  bool OnBoard(int tile) const { return tile >= 0 && tile < static_cast<int>(tiles_.size()) && tiles_[tile]; }
  int TileNumber(const eng::GameObject* object) const;
  // A pick from the pose meets the tile first at the middle of one of its faces.
  bool Probe(int tile, const Pose& pose);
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
  ShapeFramer* framer_ = nullptr;
  eng::Camera* camera_ = nullptr;
  std::vector<eng::GameObject*> tiles_;                         // tile objects by tile number, this level
  std::unordered_map<const eng::GameObject*, int> tileNumbers_;  // and back
  std::unique_ptr<levels::SightModel> sight_;
  levels::SightModel::State seen_;
  eng::Vec2 modelScreen_{0.0f};  // the screen the model judged the play area for
  std::vector<std::pair<Pose, PoseView>> views_;  // of the poses looked from in this decision
  float playDistance_ = 0.0f;  // the zoom the level was played at from the start

  Phase phase_ = Phase::Idle;
  int waitFrames_ = 0;
  int idleFrames_ = 0;  // frames since the last tile was taken
  int takenSeen_ = 0;   // the board's count of taken tiles then
  int switchesSinceTake_ = 0;
  int target_ = -1;           // the tile being gone for: to take, or to light its pile
  bool targetSwitch_ = false;
  int modelMisses_ = 0;
  Pose goal_;
  std::vector<Pose> tried_;  // poses moved to for the target, from where no tap came
  eng::Vec2 dragAt_{0.0f};
  bool dragTilt_ = false;
  float dragLeft_ = 0.0f;  // pixels the pointer has still to travel in this drag, signed
  bool pointerDown_ = false;
  bool won_ = false;
  bool playedIn_ = false;      // a play scene was bound once
  float outsideSeconds_ = 0.0f;  // game time spent before any play scene
};
