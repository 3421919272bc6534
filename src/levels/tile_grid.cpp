#include "levels/tile_grid.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

// True when the segment from `a` to `b` passes within `radius` of `centre`.
bool SegmentNear(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& centre, float radius) {
  const eng::Vec3 ab = b - a;
  const float t = std::clamp(glm::dot(centre - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  const eng::Vec3 off = a + ab * t - centre;
  return glm::dot(off, off) < radius * radius;
}

}  // namespace

TileGrid::TileGrid(const std::vector<OpeningView::Tile>& tiles, float pitch) : cell_(pitch * 0.5f) {
  seenAt_.assign(tiles.size(), -1);
  int shapes = 0;
  for (const OpeningView::Tile& t : tiles) shapes = std::max(shapes, t.shape + 1);
  piles_.resize(shapes);
  std::vector<std::vector<std::pair<int, eng::Vec3>>> members(shapes);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    Pile& pile = piles_[tiles[i].shape];
    if (members[tiles[i].shape].empty()) {
      pile.toLocal = glm::conjugate(tiles[i].rotation);
      pile.anchor = tiles[i].centre;
    }
    members[tiles[i].shape].emplace_back(static_cast<int>(i), glm::round(pile.toLocal * (tiles[i].centre - pile.anchor) / cell_));
  }
  for (int s = 0; s < shapes; ++s) {
    Pile& pile = piles_[s];
    if (members[s].empty()) continue;
    eng::Vec3 lo(1e9f), hi(-1e9f), worldLo(1e9f), worldHi(-1e9f);
    for (const auto& [id, c] : members[s]) {
      lo = glm::min(lo, c), hi = glm::max(hi, c);
      worldLo = glm::min(worldLo, tiles[id].centre), worldHi = glm::max(worldHi, tiles[id].centre);
    }
    pile.centre = (worldLo + worldHi) * 0.5f;
    pile.radius = glm::length(worldHi - worldLo) * 0.5f + cell_ * 1.8f;
    pile.origin = lo - eng::Vec3(1.0f);
    pile.nx = static_cast<int>(hi.x - lo.x) + 2;
    pile.ny = static_cast<int>(hi.y - lo.y) + 2;
    pile.nz = static_cast<int>(hi.z - lo.z) + 2;
    pile.cells.assign(static_cast<std::size_t>(pile.nx) * pile.ny * pile.nz, -1);
    for (const auto& [id, c] : members[s]) {
      const eng::Vec3 at = c - pile.origin;
      for (int dz = -1; dz <= 0; ++dz)
        for (int dy = -1; dy <= 0; ++dy)
          for (int dx = -1; dx <= 0; ++dx) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy, z = static_cast<int>(at.z) + dz;
            pile.cells[(static_cast<std::size_t>(z) * pile.ny + y) * pile.nx + x] = id;
          }
    }
  }
}

void TileGrid::Crossed(const eng::Vec3& a, const eng::Vec3& b, int self, std::vector<int>& out) const {
  out.clear();
  ++query_;
  for (const Pile& pile : piles_)
    if (pile.radius > 0.0f && SegmentNear(a, b, pile.centre, pile.radius)) Walk(pile, a, b, self, out);
}

// The cells the segment passes through, one cell face crossing at a time.
void TileGrid::Walk(const Pile& pile, const eng::Vec3& a, const eng::Vec3& b, int self, std::vector<int>& out) const {
  const eng::Vec3 la = pile.toLocal * (a - pile.anchor) / cell_ - pile.origin;
  const eng::Vec3 d = pile.toLocal * (b - a) / cell_;
  const int counts[3] = {pile.nx, pile.ny, pile.nz};
  float t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-9f) {
      if (la[k] < 0.0f || la[k] > counts[k]) return;
      continue;
    }
    float e0 = -la[k] / d[k], e1 = (counts[k] - la[k]) / d[k];
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0), t1 = std::min(t1, e1);
    if (t0 > t1) return;
  }
  const eng::Vec3 start = la + d * t0;
  int cell[3], step[3];
  float next[3], delta[3];
  for (int k = 0; k < 3; ++k) {
    cell[k] = std::clamp(static_cast<int>(std::floor(start[k])), 0, counts[k] - 1);
    step[k] = d[k] > 0.0f ? 1 : -1;
    if (std::abs(d[k]) < 1e-9f) {
      next[k] = delta[k] = 1e30f;
      continue;
    }
    next[k] = t0 + (static_cast<float>(cell[k] + (d[k] > 0.0f ? 1 : 0)) - start[k]) / d[k];
    delta[k] = std::abs(1.0f / d[k]);
  }
  for (;;) {
    const int tile = pile.cells[(static_cast<std::size_t>(cell[2]) * pile.ny + cell[1]) * pile.nx + cell[0]];
    if (tile >= 0 && tile != self && seenAt_[tile] != query_) {
      seenAt_[tile] = query_;
      out.push_back(tile);
    }
    const int k = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
    if (next[k] > t1) break;
    cell[k] += step[k];
    if (cell[k] < 0 || cell[k] >= counts[k]) break;
    next[k] += delta[k];
  }
}

}  // namespace levels
