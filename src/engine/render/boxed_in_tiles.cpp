#include "engine/render/boxed_in_tiles.h"

#include <cmath>

namespace eng {

namespace {

// Cells a quarter of a side wide; the side itself is part of the key, so tiles of
// another size (a taken tile shrinking away, a hinted one breathing) never count.
constexpr float kCellsPerSide = 4.0f;
// Neighbours stand a side apart, or a little more where the grid leaves gaps.
constexpr float kSpacings[] = {1.0f, 1.05f, 1.1f};

std::uint64_t Field(float value, int bits) {
  const auto n = static_cast<std::int64_t>(std::lround(value));
  return static_cast<std::uint64_t>(n) & ((std::uint64_t{1} << bits) - 1);
}

}  // namespace

std::uint64_t BoxedInTiles::Cell(const Vec3& point, float side) {
  const Vec3 at = point * (kCellsPerSide / side);
  return Field(at.x, 16) << 48 | Field(at.y, 16) << 32 | Field(at.z, 16) << 16 | Field(side * 16.0f, 16);
}

void BoxedInTiles::add(const Vec3& centre, float side) {
  if (side > 0.0f) cells_.insert(Cell(centre, side));
}

bool BoxedInTiles::occupied(const Vec3& point, float side) const { return cells_.count(Cell(point, side)) > 0; }

bool BoxedInTiles::boxedIn(const Mat4& world, const Vec3& centre, float side) const {
  if (side <= 0.0f || cells_.size() < 7) return false;
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 along = glm::normalize(Vec3(world[axis]));
    for (float sign : {1.0f, -1.0f}) {
      bool found = false;
      for (float spacing : kSpacings) found = found || occupied(centre + along * (sign * spacing * side), side);
      if (!found) return false;
    }
  }
  return true;
}

}  // namespace eng
