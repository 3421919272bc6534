#include "levels/voxel_shape.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace levels {

namespace {

// Shifting by an even number of half steps keeps whole tiles on whole coordinates.
int EvenShift(int lo, int hi) {
  int centre = (lo + hi) / 2;
  if (centre % 2 != 0) centre -= centre > 0 ? 1 : -1;
  return -centre;
}

}  // namespace

std::int64_t VoxelShape::Key(const HalfCell& h) {
  constexpr std::int64_t kSpan = 1 << 20;
  return ((h.x + kSpan / 2) * kSpan + (h.y + kSpan / 2)) * kSpan + (h.z + kSpan / 2);
}

void VoxelShape::rebuildIndex() {
  index_.clear();
  for (const HalfCell& t : tiles_) index_.insert(Key(t));
}

bool VoxelShape::hasHalf(int hx, int hy, int hz) const { return index_.count(Key({hx, hy, hz})) != 0; }

bool VoxelShape::overlaps(const HalfCell& h) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz)
        if (hasHalf(h.x + dx, h.y + dy, h.z + dz)) return true;
  return false;
}

void VoxelShape::addHalf(int hx, int hy, int hz) {
  const HalfCell h{hx, hy, hz};
  if (overlaps(h)) return;
  tiles_.push_back(h);
  index_.insert(Key(h));
}

HalfCell VoxelShape::minCorner() const {
  HalfCell lo{0, 0, 0};
  if (tiles_.empty()) return lo;
  lo = tiles_.front();
  for (const HalfCell& t : tiles_) lo = {std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z)};
  return lo;
}

HalfCell VoxelShape::maxCorner() const {
  HalfCell hi{0, 0, 0};
  if (tiles_.empty()) return hi;
  hi = tiles_.front();
  for (const HalfCell& t : tiles_) hi = {std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z)};
  return hi;
}

void VoxelShape::settle() {
  if (tiles_.empty()) return;
  const HalfCell lo = minCorner(), hi = maxCorner();
  const int dx = EvenShift(lo.x, hi.x), dz = EvenShift(lo.z, hi.z);
  const int dy = -lo.y;
  for (HalfCell& t : tiles_) t = {t.x + dx, t.y + dy, t.z + dz};
  std::sort(tiles_.begin(), tiles_.end(), [](const HalfCell& a, const HalfCell& b) {
    return std::tie(a.y, a.z, a.x) < std::tie(b.y, b.z, b.x);
  });
  rebuildIndex();
}

void VoxelShape::trimToTriples() {
  while (!tiles_.empty() && tiles_.size() % 3 != 0) {
    int top = tiles_.front().y;
    for (const HalfCell& t : tiles_) top = std::max(top, t.y);
    const HalfCell lo = minCorner(), hi = maxCorner();
    const int cx = lo.x + hi.x, cz = lo.z + hi.z;  // twice the middle
    auto radius = [&](const HalfCell& t) { return (2 * t.x - cx) * (2 * t.x - cx) + (2 * t.z - cz) * (2 * t.z - cz); };
    // Two to go: a pair mirrored about the middle keeps the top even.
    if (tiles_.size() % 3 == 2) {
      auto pair = tiles_.end(), twin = tiles_.end();
      for (auto a = tiles_.begin(); a != tiles_.end() && pair == tiles_.end(); ++a) {
        if (a->y != top) continue;
        const HalfCell mirror{cx - a->x, a->y, cz - a->z};
        auto b = std::find(tiles_.begin(), tiles_.end(), mirror);
        if (b != tiles_.end() && b != a) pair = a, twin = b;
      }
      if (pair != tiles_.end()) {
        const HalfCell second = *twin;
        tiles_.erase(pair);
        tiles_.erase(std::find(tiles_.begin(), tiles_.end(), second));
        continue;
      }
    }
    // Otherwise the top tile nearest the middle.
    auto best = tiles_.end();
    for (auto t = tiles_.begin(); t != tiles_.end(); ++t)
      if (t->y == top && (best == tiles_.end() || radius(*t) < radius(*best))) best = t;
    tiles_.erase(best);
  }
  rebuildIndex();
}

VoxelShape VoxelShape::turnedQuarter() const {
  VoxelShape out(name_);
  for (const HalfCell& t : tiles_) out.tiles_.push_back({-t.z, t.y, t.x});
  out.rebuildIndex();
  return out;
}

VoxelShape VoxelShape::movedBy(int x, int y, int z) const {
  VoxelShape out(name_);
  for (const HalfCell& t : tiles_) out.tiles_.push_back({t.x + 2 * x, t.y + 2 * y, t.z + 2 * z});
  out.rebuildIndex();
  return out;
}

}  // namespace levels
