// Well levels: a block of layers, each layer two tiles high and a pile of its
// own, with shafts sunk into it. The tiles standing in the shafts, one below
// the block's top, are one pile, and only the top tile of each shaft shows at a time.
#include <algorithm>
#include <cmath>

#include "levels/level_planner.h"

namespace levels {

namespace {

constexpr int kLayer = 2;  // tiles per layer of the block

}  // namespace

Structure LevelPlanner::Wells(Design& d) {
  const int width = d.progress < 0.5 ? 5 : 6;
  // Deeper shafts hide more; each shaft is as deep as its lot rounds the level's depth.
  const double depth = 2.0 + d.severity * 4.0 + d.progress * 2.0;
  const int height = static_cast<int>(std::ceil(depth)) + 2;
  // Shafts on the inner cells of a chequerboard, as many as the level's place asks.
  std::vector<std::pair<int, int>> cells;
  for (int x = 1; x < width - 1; ++x)
    for (int z = 1; z < width - 1; ++z)
      if ((x + z) % 2 == 0) cells.emplace_back(x, z);
  std::stable_sort(cells.begin(), cells.end(), [&](const auto& a, const auto& b) {
    return Structure::Lot(d.salt, a.first, 2, a.second) < Structure::Lot(d.salt, b.first, 2, b.second);
  });
  const int wanted = Structure::Rounded(4.0 + d.progress * 3.0 + d.severity * 3.0, Structure::Lot(d.salt, 0, 4, 0));
  cells.resize(std::min(cells.size(), static_cast<std::size_t>(wanted)));
  std::vector<int> bottoms;
  for (const auto& [x, z] : cells) bottoms.push_back(height - 1 - Structure::Rounded(depth, Structure::Lot(d.salt, x, 5, z)));
  const int first = -(width / 2);
  // 0: block, 1: a tile in a shaft, 2: the open mouth of a shaft.
  auto cell = [&](int x, int y, int z) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (cells[i] == std::make_pair(x, z) && y >= std::max(1, bottoms[i])) return y == height - 1 ? 2 : 1;
    return 0;
  };
  VoxelShape wells("shafts");
  std::vector<VoxelShape> layers((height + kLayer - 1) / kLayer, VoxelShape("block layer"));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int z = 0; z < width; ++z) {
        const int what = cell(x, y, z);
        if (what < 2) (what == 1 ? wells : layers[y / kLayer]).addTile(first + x, y, first + z);
      }
  Structure s;
  s.Add(wells);
  // The layers from the top down, in the order they come off.
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) s.Add(*it);
  s.StandFigure(d.figure, 0, first - 1);
  return s;
}

}  // namespace levels
