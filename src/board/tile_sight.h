#pragma once
// Where a finger aims at a tile: the middles of its faces turned to the eye
// (and, for a real tap, points toward each face's corners). A tap there takes
// the tile when the pick ray from the eye through that point meets the tile
// first; the autoplayer aims by it and the board's shade of covered tiles
// tests it.
#include "engine/core/object.h"
#include "engine/physics/physics.h"

class TileSight {
 public:
  // Calls `visit` with each point in world space until it returns true; true if one did.
  template <class Visit>
  static bool ForEachFacePoint(const eng::GameObject& tile, const eng::BoxCollider& box, const eng::Vec3& eye,
                               bool corners, Visit&& visit);
  // A face of the tile turned to the eye can be tapped in its middle from there.
  static bool Reached(const eng::Physics& physics, const eng::GameObject& tile, const eng::Vec3& eye, float reach);
};

template <class Visit>
bool TileSight::ForEachFacePoint(const eng::GameObject& tile, const eng::BoxCollider& box, const eng::Vec3& eye,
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
