#pragma once
// Where a frame's opaque tiles stand, to find the ones boxed in on all six
// sides by tiles of their size. Only slivers of such a tile show through the
// gaps between its neighbours, so its rounded edges are not worth a draw and it
// is drawn as a plain cube; from where the gaps do not lead to it, not at all.
// A neighbour counts when a tile stands at its place within an eighth of a side
// (one grid, turned as the tile).
#include <cstdint>
#include <unordered_map>

#include "engine/core/math.h"

namespace eng {

class BoxedInTiles {
 public:
  // A tile of side `side` (world units) centred at `centre`.
  void add(const Vec3& centre, float side);
  struct Enclosure {
    bool boxedIn = false;     // a tile beside each of the six faces
    bool surrounded = false;  // and at each edge and corner
    float gap = 0.0f;         // the widest gap to the six, in sides
    // A gap leads to the tile only along a ray that runs in it for a whole side,
    // nearly parallel to one of the tile's faces.
    bool seenFrom(const Mat4& world, const Vec3& centre, const Vec3& eye) const;
  };
  // How the tiles beside this one (whose axes are `world`'s) enclose it.
  Enclosure enclosure(const Mat4& world, const Vec3& centre, float side) const;
  void clear() { cells_.clear(); }

 private:
  static std::uint64_t Cell(const Vec3& point, float side);
  const Vec3* tileAt(const Vec3& point, float side) const;  // the centre of a tile in that cell
  // A tile about `step` sides away from the one at `centre`, the grid's gaps allowed for.
  const Vec3* neighbourAt(const Vec3& centre, const Vec3& step, float side) const;

  std::unordered_map<std::uint64_t, Vec3> cells_;
};

}  // namespace eng
