#pragma once
// The tiles of a level on voxel grids, one per pile in the pile's own frame:
// cells of half the pile's pitch, each tile filling the two by two by two
// cells round its centre (its sliver of gap included, so a line grazing a tile
// counts it). Which tiles a segment passes through is then a walk through the
// cells of the piles it comes near.
#include <vector>

#include "levels/opening_view.h"

namespace levels {

class TileGrid {
 public:
  TileGrid(const std::vector<OpeningView::Tile>& tiles, float pitch);

  // The tiles other than `self` that the segment from `a` to `b` passes through, each once, into `out`.
  // Not for use from two threads at once.
  void Crossed(const eng::Vec3& a, const eng::Vec3& b, int self, std::vector<int>& out) const;

 private:
  struct Pile {
    eng::Quat toLocal{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 anchor{0.0f};  // a tile's centre: the cells are laid from it
    eng::Vec3 origin{0.0f};  // the lowest cell corner, in cells
    int nx = 0, ny = 0, nz = 0;
    std::vector<int> cells;  // tile number or -1
    eng::Vec3 centre{0.0f};  // world bounding sphere
    float radius = -1.0f;
  };
  void Walk(const Pile& pile, const eng::Vec3& a, const eng::Vec3& b, int self, std::vector<int>& out) const;

  float cell_ = 1.0f;
  std::vector<Pile> piles_;
  mutable std::vector<int> seenAt_;  // the query that last met each tile, so a tile counts once
  mutable int query_ = 0;
};

}  // namespace levels
