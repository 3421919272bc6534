#pragma once
// Where a tap from where the camera stands would take a tile: one of the points
// a finger aims at (TileSight), inside the room the HUD leaves the piles, whose
// screen pick meets the tile first. The autoplayer taps there; the keyboard's
// and pads' focus rests only on tiles that have such a point.
#include <optional>

#include "engine/core/math.h"

namespace eng {
class Camera;
class GameObject;
class Physics;
}  // namespace eng

class TileReach {
 public:
  // The camera taps are made through, the reach of its pick ray, the screen and the HUD's
  // pick limit (a press above it is the HUD's).
  TileReach(const eng::Camera& camera, eng::Physics& physics, float reach, eng::Vec2 screen, float panelLimitY);

  // Inside the play area, a little in from its edges, and in front of the camera (z is the depth).
  bool InPlayArea(const eng::Vec3& screen) const;
  // A screen point from which a tap takes the tile now, or nothing.
  std::optional<eng::Vec2> TapPoint(const eng::GameObject& tile) const;

 private:
  const eng::Camera& camera_;
  eng::Physics& physics_;
  float reach_;
  eng::Vec2 screen_;
  float panelLimitY_;
};
