#include "levels/level_structure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace levels {

void Structure::Add(VoxelShape cells) {
  cells.trimToTriples();
  if (cells.count() > 0) piles_.push_back(std::move(cells));
}

void Structure::Weave(double share, std::uint64_t salt) {
  if (share <= 0.0 || piles_.size() < 2) return;
  const int count = std::max(2, static_cast<int>(piles_.size()) - 1);
  std::vector<VoxelShape> woven;
  for (int k = 0; k < count; ++k)
    woven.emplace_back(k + 1 < static_cast<int>(piles_.size()) ? piles_[k + 1].name() : piles_[1].name());
  for (std::size_t i = 1; i < piles_.size(); ++i)
    for (const HalfCell& t : piles_[i].tiles()) {
      const int x = t.x / 2, y = t.y / 2, z = t.z / 2;
      const int k = Lot(salt, x, y, z) < share ? ((x + y + z) % count + count) % count : static_cast<int>(i) - 1;
      woven[k].addHalf(t.x, t.y, t.z);
    }
  piles_.resize(1);
  for (VoxelShape& w : woven) Add(std::move(w));
}

int Structure::tileCount() const {
  int n = 0;
  for (const VoxelShape& p : piles_) n += p.count();
  return n;
}

int Structure::TopAt(int x, int z) const {
  int top = -1;
  for (const VoxelShape& p : piles_)
    for (const HalfCell& t : p.tiles())
      if (t.x == 2 * x && t.z == 2 * z) top = std::max(top, t.y / 2);
  return top;
}

void Structure::StandFigure(VoxelShape figure, int x, int z) {
  figure.settle();
  figure = figure.movedBy(0, 0, -figure.minCorner().z / 2);
  const HalfCell lo = figure.minCorner(), hi = figure.maxCorner();
  // The figure's columns: it stands on the highest tile under them, or on the ground.
  int floor = -1;
  for (int fx = lo.x / 2; fx <= hi.x / 2; ++fx)
    for (int fz = lo.z / 2; fz <= hi.z / 2; ++fz) floor = std::max(floor, TopAt(x + fx, z + fz));
  VoxelShape placed = figure.movedBy(x, floor + 1, z);
  placed.trimToTriples();
  piles_.insert(piles_.begin(), std::move(placed));
}

std::vector<PlacedShape> Structure::Place(int yawDegrees) const {
  const float half = GridPitch() * 0.5f;
  const eng::Quat turn = eng::QuatFromEuler({0.0f, static_cast<float>(yawDegrees), 0.0f});
  std::vector<PlacedShape> shapes;
  for (const VoxelShape& cells : piles_) {
    PlacedShape s;
    s.shape = cells;
    s.shape.settle();
    // Settling only moves the pile; the anchor stands where that move came from.
    const HalfCell from = cells.minCorner(), to = s.shape.minCorner();
    const eng::Vec3 anchor = turn * (eng::Vec3(from.x - to.x, 0.0f, from.z - to.z) * half);
    s.x = anchor.x;
    s.y = static_cast<float>(from.y - to.y) * half;
    s.z = anchor.z;
    s.yawDegrees = (yawDegrees % 360 + 360) % 360;
    shapes.push_back(std::move(s));
  }
  return shapes;
}

VoxelShape Structure::Cuboid(int x, int y, int z, int w, int h, int d, const std::string& name) {
  VoxelShape box(name);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      for (int k = 0; k < d; ++k) box.addTile(x + i, y + j, z + k);
  return box;
}

double Structure::Lot(std::uint64_t salt, int x, int y, int z) {
  std::uint64_t h = salt ^ (static_cast<std::uint64_t>(x + 512) << 40) ^ (static_cast<std::uint64_t>(y + 512) << 20) ^
                    static_cast<std::uint64_t>(z + 512);
  h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
  h = (h ^ (h >> 29)) * 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 32;
  return static_cast<double>(h % 100000) / 100000.0;
}

int Structure::Rounded(double value, double lot) {
  const double whole = std::floor(value);
  return static_cast<int>(whole) + (lot < value - whole ? 1 : 0);
}

}  // namespace levels
