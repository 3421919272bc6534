#pragma once
// Where a tap would take a tile: a point on one of the tile's faces turned to
// the camera, inside the room the HUD leaves the piles, whose screen pick meets
// the tile first. The autoplayer taps there; the keyboard's and pads' focus
// rests only on tiles that have such a point.
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace eng {
class Camera;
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

  // Calls visit(world point) for the centres of the tile's faces turned to `eye` and, with
  // `corners`, for points towards each face's corners; stops at the first visit that says true.
  template <class Visit>
  static bool ForEachFacePoint(const eng::GameObject& tile, const eng::BoxCollider& box, const eng::Vec3& eye,
                               bool corners, Visit&& visit);

 private:
  const eng::Camera& camera_;
  eng::Physics& physics_;
  float reach_;
  eng::Vec2 screen_;
  float panelLimitY_;
};

template <class Visit>
bool TileReach::ForEachFacePoint(const eng::GameObject& tile, const eng::BoxCollider& box, const eng::Vec3& eye,
                                 bool corners, Visit&& visit) {
  const float spreads[] = {0.0f, 0.3f};
  for (float spread : spreads) {
    if (!corners && spread > 0.0f) break;
    for (int axis = 0; axis < 3; ++axis) {
      for (float sign : {1.0f, -1.0f}) {
        eng::Vec3 local = box.center();
        local[axis] += sign * box.size()[axis] * 0.48f;
        eng::Vec3 normal(0.0f);
        normal[axis] = sign;
        if (glm::dot(tile.rotation() * normal, eye - tile.transformPoint(local)) <= 0.0f) continue;
        for (int corner = 0; corner < (spread > 0.0f ? 4 : 1); ++corner) {
          eng::Vec3 point = local;
          point[(axis + 1) % 3] += box.size()[(axis + 1) % 3] * spread * (corner & 1 ? 1.0f : -1.0f);
          point[(axis + 2) % 3] += box.size()[(axis + 2) % 3] * spread * (corner & 2 ? 1.0f : -1.0f);
          if (visit(tile.transformPoint(point))) return true;
        }
      }
    }
  }
  return false;
}
