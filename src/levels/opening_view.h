#pragma once
// How the play camera frames a pile, worked out from the tiles alone: the free
// play area between the HUD's buttons and the tray, the camera pose that shows
// a pile whole inside it with no other pile in front, and the checks of both.
// The play scene frames its piles with it; the level tools and tests check
// levels with the very same code.
#include <string>
#include <vector>

#include "engine/core/math.h"

class OpeningView {
 public:
  // One tile where it rests on the board: its pile, centre and world rotation.
  struct Tile {
    int shape = 0;
    eng::Vec3 centre{0.0f};
    eng::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // A screen rectangle in pixels, origin bottom left.
  struct Rect {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool contains(const Rect& inner) const;
  };
  // Where the orbit rig puts the camera: the point it turns about, its orbit
  // angle and tilt (degrees) and the camera's distance from that point.
  struct Pose {
    eng::Vec3 lookPoint{0.0f};
    float yaw = 0.0f, tilt = kOpeningTilt, distance = kOpeningDistance;
  };

  // The rig's lens and the opening move of the play controller.
  static constexpr float kFieldOfView = 64.0f;  // vertical, degrees
  static constexpr float kOpeningTilt = 36.0f;
  static constexpr float kOpeningDistance = 204.0f;  // the nearest an opening stands
  static constexpr float kFarthestDistance = 300.0f;  // the zoom's far limit
  static constexpr float kMoveStartDistance = 60.0f;
  static constexpr float kMoveStep = 3.0f;        // distance added per frame while backing out
  static constexpr float kMoveOrbitRate = 0.25f;  // orbit rate while backing out
  static constexpr float kTurnSpeed = 1.5f;       // the rig's degrees per frame per unit of rate
  // The most of a pile's screen box that other piles may cover in front of it: the
  // tops of walls round a keep seen from above, never a pile looming before it.
  static constexpr float kMostFrontCoverage = 0.15f;

  // The tiles of a level from its level and shape texts, placed as the board places them.
  static std::vector<Tile> FromLevelTexts(const std::string& levelText, const std::string& shapeText);
  // The pile the board shows first: the lowest-numbered one with tiles; -1 without tiles.
  static int FirstShape(const std::vector<Tile>& tiles);

  // The free area the play screen's layout leaves between the HUD and the tray
  // (and, in landscape, between its two columns of buttons), with the HUD's
  // shift on tall screens.
  static Rect PlayArea(eng::Vec2 screen);
  // The opening pose of pile `shape`: of the poses at which the pile fits the
  // play area and no other pile hides any of its tiles the eye would see, the
  // one whose screen box other piles cover least in front of it (the usual
  // tilt and the designed front preferred among poses alike); the pile's fit
  // from the front when no pose passes (Check tells).
  static Pose Frame(const std::vector<Tile>& tiles, int shape, eng::Vec2 screen);
  // The pose that shows pile `shape` from a given orbit angle and tilt: the look
  // point above or below the pile's middle so the pile sits halfway up the play
  // area, and the nearest distance from `nearest` on at which it fits whole
  // (the far limit when it never does).
  static Pose FitAt(const std::vector<Tile>& tiles, int shape, float yaw, float tilt, eng::Vec2 screen,
                    float nearest = kOpeningDistance);
  // The orbit angle the rig starts at so that the opening move ends at `pose`.
  static float OpeningStartYaw(const Pose& pose);

  // The box the pile's tiles cover on the screen at `pose`.
  static Rect ProjectedBox(const std::vector<Tile>& tiles, int shape, const Pose& pose, eng::Vec2 screen);
  // Tiles of pile `shape` that the camera would see past its own pile (an open
  // face turned to it) but other piles hide whole.
  static int TilesHiddenByOthers(const std::vector<Tile>& tiles, int shape, const Pose& pose);
  // Of the sight lines through the pile's screen box that meet the pile, the
  // share that meet another pile first: 0 when nothing stands in front of it.
  static float FrontCoverage(const std::vector<Tile>& tiles, int shape, const Pose& pose, eng::Vec2 screen);
  // True when the pile is whole in the play area, the camera stands clear of every
  // tile, no other pile hides a tile of the pile and other piles cover at most
  // kMostFrontCoverage of its screen box in front of it.
  static bool Check(const std::vector<Tile>& tiles, int shape, const Pose& pose, eng::Vec2 screen);
  // The nearest the camera may come to the look point: one tile off the pile's far side from it.
  static float NearestDistance(const std::vector<Tile>& tiles, int shape, const eng::Vec3& lookPoint);

  // The camera of a pose: position, rotation, and view-projection as the play camera has them.
  static eng::Vec3 CameraPosition(const Pose& pose);
  static eng::Quat CameraRotation(const Pose& pose);
  static eng::Mat4 ViewProjection(const Pose& pose, eng::Vec2 screen);
};
