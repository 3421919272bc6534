#pragma once
// The whole level at a glance: the sphere round all of its tiles, the nearest
// distance from which it shows whole in the play area however the camera is
// turned, and the look point that puts it in the middle of that area. The far
// end of the zoom and a hard level's establishing view stand there.
#include <vector>

#include "levels/opening_view.h"

class LevelOverview {
 public:
  LevelOverview() = default;
  explicit LevelOverview(const std::vector<OpeningView::Tile>& tiles);

  bool empty() const { return radius_ <= 0.0f; }
  // The nearest distance of the camera from the level's middle at which all of it is in the play area.
  float Distance(eng::Vec2 screen) const;
  // The look point that puts the level's middle in the middle of the play area
  // for a camera at this orbit angle, tilt and distance.
  eng::Vec3 LookPoint(float yaw, float tilt, float distance, eng::Vec2 screen) const;

 private:
  eng::Vec3 centre_{0.0f};
  float radius_ = 0.0f;
};
