#include "engine/render/boxed_in_tiles.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Cells a quarter of a side wide; the side itself is part of the key, so tiles of
// another size (a taken tile shrinking away, a hinted one breathing) never count.
constexpr float kCellsPerSide = 4.0f;
// Neighbours stand a side apart, or a little more where the grid leaves gaps.
constexpr float kSpacings[] = {1.0f, 1.05f, 1.1f};
// Touching neighbours still leave cracks a pixel wide along their joins.
constexpr float kCrack = 0.02f;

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
  if (side > 0.0f) cells_.emplace(Cell(centre, side), centre);
}

const Vec3* BoxedInTiles::tileAt(const Vec3& point, float side) const {
  const auto found = cells_.find(Cell(point, side));
  return found == cells_.end() ? nullptr : &found->second;
}

// The tiles around this one on its own grid (its axes are `world`'s): the six beside
// its faces say whether it is boxed in, the twenty at its edges and corners whether
// it is surrounded.
BoxedInTiles::Enclosure BoxedInTiles::enclosure(const Mat4& world, const Vec3& centre, float side) const {
  Enclosure out;
  if (side <= 0.0f || cells_.size() < 7) return out;
  const Vec3 axes[3] = {glm::normalize(Vec3(world[0])), glm::normalize(Vec3(world[1])), glm::normalize(Vec3(world[2]))};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vec3* neighbour = neighbourAt(centre, axes[axis] * sign, side);
      if (!neighbour) return out;
      out.gap = std::max(out.gap, glm::dot(*neighbour - centre, axes[axis]) * sign / side - 1.0f);
    }
  out.boxedIn = true;
  out.surrounded = true;
  for (int i = 0; i < 27 && out.surrounded; ++i) {
    const Vec3 step(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1);
    if (glm::dot(step, step) > 1.0f)
      out.surrounded = neighbourAt(centre, axes[0] * step.x + axes[1] * step.y + axes[2] * step.z, side);
  }
  return out;
}

const Vec3* BoxedInTiles::neighbourAt(const Vec3& centre, const Vec3& step, float side) const {
  const Vec3* found = nullptr;
  for (float spacing : kSpacings)
    if (!found) found = tileAt(centre + step * (spacing * side), side);
  return found;
}

// A ray that reaches the tile runs through the gaps for a side or more, a third of
// that at least in gaps of one direction, so it drifts across them by less than
// their width: it is within 3 × gap of being parallel to one of the tile's faces.
bool BoxedInTiles::Enclosure::seenFrom(const Mat4& world, const Vec3& centre, const Vec3& eye) const {
  if (!surrounded) return true;
  const Vec3 toEye = glm::normalize(eye - centre);
  for (int axis = 0; axis < 3; ++axis)
    if (std::abs(glm::dot(glm::normalize(Vec3(world[axis])), toEye)) <= 3.0f * gap + kCrack) return true;
  return false;
}

}  // namespace eng
