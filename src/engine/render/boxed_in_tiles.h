#pragma once
// Where a frame's opaque tiles stand, to find the ones boxed in on all six
// sides by tiles of their size: only slivers of them show through the gaps, so
// their rounded edges are not worth a draw and they are drawn as plain cubes.
// A tile is found boxed in only when a tile stands at each of its six
// neighbours' places, within an eighth of a side (one grid, turned as the tile).
#include <cstdint>
#include <unordered_set>

#include "engine/core/math.h"

namespace eng {

class BoxedInTiles {
 public:
  // A tile of side `side` (world units) centred at `centre`.
  void add(const Vec3& centre, float side);
  // Whether a tile stands beside each of the six faces of this one, whose axes are `world`'s.
  bool boxedIn(const Mat4& world, const Vec3& centre, float side) const;
  void clear() { cells_.clear(); }

 private:
  static std::uint64_t Cell(const Vec3& point, float side);
  bool occupied(const Vec3& point, float side) const;

  std::unordered_set<std::uint64_t> cells_;
};

}  // namespace eng
