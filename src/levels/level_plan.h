#pragma once
// One level as the generator designs it: its shapes and where each one stands.
#include <string>
#include <vector>

#include "levels/level_kind.h"
#include "levels/level_layout.h"
#include "levels/voxel_shape.h"

namespace levels {

struct PlacedShape {
  VoxelShape shape;
  float x = 0.0f, y = 0.0f, z = 0.0f;  // anchor position in world units, never negative
  int yawDegrees = 0;        // anchor turn about the vertical; the tiles turn with it
};

struct LevelPlan {
  int difficulty = 0;  // 0 easy, 1 hard
  int level = 0;       // 0 .. 179
  std::string name;    // catalogue entry
  LevelKind kind = LevelKind::Piles;
  // The first level of its kind names the kind for the tip the play screen shows (level_text.h).
  std::string tip;
  std::vector<PlacedShape> shapes;
  int tileCount() const {
    int n = 0;
    for (const PlacedShape& s : shapes) n += s.shape.count();
    return n;
  }
};

}  // namespace levels
