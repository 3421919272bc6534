#pragma once
// The play screen's first look at a level, and the framing rule every level
// keeps there: the active pile (the first shape with tiles) lies whole inside
// the free part of the screen between the HUD's buttons and the tray, and no
// other pile stands between it and the camera, so the first tap always lands
// on the pile the level opens with.
#include <vector>

#include "camera_pose.h"
#include "level_layout.h"

namespace levels {

class OpeningView {
 public:
  // The camera and the free band. Game() gives the numbers of the play screen at
  // 540 x 960; the rule takes any others, so a re-aimed opening only needs new numbers.
  struct Settings {
    CameraPose pose;
    float fovDegrees = 64.0f;  // vertical
    float aspect = 540.0f / 960.0f;
    // The free band as fractions of the screen height from the bottom, and the
    // share of the width kept clear at each side.
    float bandLow = 0.0f, bandHigh = 1.0f, sideMargin = 0.0f;
  };
  static Settings Game();

  struct Verdict {
    int shape = -1;  // the active pile; -1 for a level without tiles
    // The pile's extent on the screen, in fractions of the width and the height from the bottom left.
    float left = 0.0f, right = 0.0f, low = 0.0f, high = 0.0f;
    bool fits = false;
    int blockedBy = -1;  // a shape standing between the pile and the camera, -1 when none does
    bool ok() const { return shape >= 0 && fits && blockedBy < 0; }
  };

  explicit OpeningView(Settings settings = Game()) : settings_(settings) {}

  // The framing of the level's active pile.
  Verdict Judge(const LevelLayout& layout) const;
  // The same for any shape, as if the camera had just opened on it.
  Verdict Judge(const LevelLayout& layout, int shape) const;
  // The first shape with tiles, as the board picks it at a level start; -1 when there is none.
  static int ActiveShape(const LevelLayout& layout);
  // Where the camera stands when it looks at `shape`: at the pose round the middle of its tiles.
  eng::Vec3 CameraFor(const LevelLayout& layout, int shape) const;

 private:
  // A tile as the pick sees it: a cube turned with its anchor.
  struct Box {
    eng::Vec3 centre;
    eng::Quat rotation, toLocal;
    int shape;
  };
  static std::vector<Box> Boxes(const LevelLayout& layout);
  // Screen position (fractions) of a world point seen from `camera` with the pose's rotation.
  eng::Vec2 Project(const eng::Vec3& camera, const eng::Vec3& point) const;
  // The shape of the first tile met on the way from `camera` to `point`, -1 when none is met.
  static int FirstHit(const std::vector<Box>& boxes, const eng::Vec3& camera, const eng::Vec3& point);

  Settings settings_;
};

}  // namespace levels
