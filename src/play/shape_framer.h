#pragma once
// Frames the pile being played: where the camera's look point stands, how far
// the opening move backs out, and how near the zoom may come.
#include <vector>

#include "engine/core/object.h"
#include "levels/level_overview.h"
#include "levels/opening_view.h"

class MakeCube;
class FreeLookCam;

// Sits on a child of "MastTargetObj" that the camera rig follows. When a level's
// tiles are dealt it works out the opening pose of the first pile (the look
// point, orbit angle, tilt and distance of OpeningView::Frame) and turns the rig
// to where the opening move starts; on a shape switch it frames the new pile
// from the player's own angle. When the window changes shape it frames the pile
// again for the new play area, from the angle the player has; on request it
// brings back the pile's opening view. Zoomed out past the lit pile, the look
// point glides to the middle of the whole level, which the far end of the zoom
// shows whole; a hard level opens there, in an establishing view that settles
// on the lit pile while the tiles fly in. Nothing else moves the view: taking
// tiles leaves it where it is, so tiles never slide under the pointer.
class ShapeFramer : public eng::Behaviour {
 public:
  // The distance the opening move backs out to.
  static float OpeningDistance;
  // The nearest the camera may come to its look point: about a tile off the active pile.
  static float NearestDistance;
  // The zoom's far limit: 300, or farther where the level needs it to show whole.
  static float FarthestDistance;
  // The establishing view: asked for by the play controller, run here while its
  // timer runs; a tap raises the skip flag and the view settles at once.
  static bool EstablishFlag;
  static float EstablishingTime;
  static bool SkipEstablishingFlag;
  // Raised by the play screen (a button, a double tap): the lit pile's opening view again.
  static bool ResetViewFlag;
  // Restores the program-start values of the statics.
  static void ResetStatics();
  // A zoom step toward `wanted` from `current` that never ends nearer than NearestDistance.
  static float ZoomedIn(float current, float wanted);
  // A zoom step out toward `wanted` from `current`, while short of FarthestDistance.
  static float ZoomedOut(float current, float wanted);
  // The establishing view's parts: a hold on the whole level, then the settle onto the lit pile.
  static constexpr float kEstablishingHold = 1.0f;
  static constexpr float kEstablishingSettle = 1.0f;
  static constexpr float kEstablishingTotal = kEstablishingHold + kEstablishingSettle;
  static constexpr float kEstablishingSkip = 0.3f;

  // The point the camera turns about when it stands at this orbit angle, tilt and
  // distance: the lit pile's, gliding to the whole level's middle as the zoom goes out.
  eng::Vec3 LookPointAt(float yaw, float tilt, float distance) const;

  // How quickly the distance eases to a new pile's after a switch (per second).
  float followRate = 4.0f;
  // The opening stands at its pose at once instead of swinging round to it (a setting).
  bool ReducedMotion = false;

  // First frame: finds the board and the rig, and clears the last level's framing.
  void Start() override;
  // Every frame: frames a newly dealt level or a newly shown pile, and holds the look point.
  void Update() override;
  // After every frame's updates: the look point again, whatever moved the target this frame.
  void LateUpdate() override;

 private:
  std::vector<OpeningView::Tile> BoardTiles() const;
  void Open(const std::vector<OpeningView::Tile>& tiles, int shape);
  void SwitchTo(const std::vector<OpeningView::Tile>& tiles, int shape);
  // How the pile frames as dealt, whole, from the front at the usual tilt.
  OpeningView::Pose DealtFraming(int shape, eng::Vec2 screen) const;
  // The pile of the running level whole in the play area of a resized window.
  void Reframe();
  // The rig turns, moves and backs out to the opening pose of the lit pile.
  void ResetView();
  // Eases the distance to `goal`, until the player zooms for himself.
  void EaseTo(float goal);
  void HoldLookPoint();
  void EaseDistance();
  void EndSwing();
  // The whole level's sphere and the far limit that shows it, for the window of now.
  void Survey(const std::vector<OpeningView::Tile>& tiles);
  // One frame of the establishing view: from the whole level down to the opening pose.
  void Establish();
  OpeningView::Pose CurrentPose() const;

  MakeCube* board_ = nullptr;
  FreeLookCam* rig_ = nullptr;
  int shape_ = -1;  // the pile framed, -1 before the level is dealt
  std::vector<OpeningView::Tile> dealt_;  // every tile of the level where it rests, taken ones too
  eng::Vec3 lookPoint_{0.0f};
  float pileDistance_ = OpeningView::kOpeningDistance;  // the distance that shows the lit pile whole
  LevelOverview overview_;
  OpeningView::Pose opening_;  // the lit pile's opening pose, where the establishing view settles
  OpeningView::Pose establishFrom_;
  float establishSpan_ = 0.0f;  // the length of the establishing leg under way, 0 before it starts
  float distanceGoal_ = -1.0f;  // -1: not easing
  float distanceWritten_ = -1.0f;
  // The opening's orbit angle, kept until the opening swing (a rate per frame) has ended.
  float openingYaw_ = 0.0f;
  eng::Vec2 framedFor_{0.0f};  // the window the pile was framed for
  enum class Swing { None, Due, Running } swing_ = Swing::None;
};
