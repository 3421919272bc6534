#pragma once
// A hard level's piles laid out on one grid of whole tiles: walls, cores,
// shafts and the figure on top are added as sets of cells, then placed as the
// level's shapes, each with an anchor of its own and all turned together.
#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_plan.h"

namespace levels {

class Structure {
 public:
  // Adds a pile whose tiles stand at its cells (half-tile steps, as VoxelShape
  // keeps them); an empty one is left out. Piles become shapes in the order added.
  void Add(VoxelShape cells);
  // Stands `figure` upright, facing the front, centred on column x with its front in row z, on
  // the highest tile under it or on the ground; it becomes the first pile. At the foot of a
  // structure, so that the opening camera, looking at the figure, sees the structure rise behind it.
  void StandFigure(VoxelShape figure, int x, int z);
  // Weaves a share of the tiles after the first pile across those piles: each tile whose lot
  // falls under `share` goes to the pile its diagonal (x + y + z) picks, so neighbours go to
  // different piles and no pile clears without the others. With one such pile, it is split in two.
  void Weave(double share, std::uint64_t salt);
  // The tiles of every pile so far.
  int tileCount() const;
  // Highest tile top in column (x, z), in whole tiles; -1 when the column is empty.
  int TopAt(int x, int z) const;

  // The piles as placed shapes, turned `yawDegrees` about the grid's origin.
  std::vector<PlacedShape> Place(int yawDegrees) const;

  // A box of whole tiles with its lowest corner at cell (x, y, z), w across, h high, d deep.
  static VoxelShape Cuboid(int x, int y, int z, int w, int h, int d, const std::string& name);
  // A lot in [0, 1) drawn by one cell: the same cell and salt always draw the same lot,
  // so a share kept by `lot < share` holds every cell a smaller share holds.
  static double Lot(std::uint64_t salt, int x, int y, int z);
  // `value` rounded down or up by `lot`: up when the lot falls under its fraction,
  // so sizes made this way grow smoothly, on average, with `value`.
  static int Rounded(double value, double lot);

 private:
  std::vector<VoxelShape> piles_;
};

}  // namespace levels
