#include "levels/pile_sight.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "levels/tile_size.h"

namespace {

constexpr float kHalfTile = kTileSize * 0.5f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Piles lie on a grid of a tile and a sliver: a neighbour's centre stands about this far off.
constexpr float kNeighbourStep = kTileSize * 1.05f;
// A face turned less than this (cosine) toward the eye shows too thin to count.
constexpr float kFacingCosine = 0.1f;
// Rays across a pile's screen box for its coverage.
constexpr int kCoverageGrid = 12;

// Where a ray from `origin` along `direction` enters the tile's cube; infinity when it misses.
float EntryDistance(const OpeningView::Tile& tile, const eng::Vec3& origin, const eng::Vec3& direction) {
  const eng::Quat toLocal = glm::conjugate(tile.rotation);
  const eng::Vec3 o = toLocal * (origin - tile.centre), d = toLocal * direction;
  float enter = -kInfinity, leave = kInfinity;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-9f) {
      if (std::abs(o[k]) > kHalfTile) return kInfinity;
      continue;
    }
    float a = (-kHalfTile - o[k]) / d[k], b = (kHalfTile - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a), leave = std::min(leave, b);
  }
  return enter <= leave && leave > 0.0f ? std::max(enter, 0.0f) : kInfinity;
}

// True when the ray from `from` along unit `direction`, up to `limit`, passes within `radius` of `centre`.
bool RayNear(const eng::Vec3& from, const eng::Vec3& direction, float limit, const eng::Vec3& centre, float radius) {
  const float t = std::clamp(glm::dot(centre - from, direction), 0.0f, limit);
  return glm::length(from + direction * t - centre) < radius;
}

}  // namespace

PileSight::PileSight(const std::vector<OpeningView::Tile>& tiles) : tiles_(tiles) {
  int shapes = 0;
  for (const auto& t : tiles) shapes = std::max(shapes, t.shape + 1);
  std::vector<eng::Vec3> lo(shapes, eng::Vec3(1e9f)), hi(shapes, eng::Vec3(-1e9f));
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const OpeningView::Tile& t = tiles[i];
    lo[t.shape] = glm::min(lo[t.shape], t.centre), hi[t.shape] = glm::max(hi[t.shape], t.centre);
    cells_[CellKey(t.centre)].push_back(i);
  }
  piles_.resize(shapes);
  for (int s = 0; s < shapes; ++s)
    if (lo[s].x <= hi[s].x) piles_[s] = {(lo[s] + hi[s]) * 0.5f, glm::length(hi[s] - lo[s]) * 0.5f + kHalfTile * 1.8f};
  openFaces_.resize(tiles.size());
  facesFound_.assign(tiles.size(), 0);
}

// Worked out for a tile the first time it is asked about: most questions are about one pile.
const std::vector<PileSight::Face>& PileSight::OpenFaces(std::size_t tile) const {
  if (facesFound_[tile]) return openFaces_[tile];
  facesFound_[tile] = 1;
  for (int k = 0; k < 6; ++k) {
    eng::Vec3 axis(0.0f);
    axis[k / 2] = k % 2 ? 1.0f : -1.0f;
    const eng::Vec3 normal = tiles_[tile].rotation * axis;
    if (!Occupied(tiles_[tile].centre + normal * kNeighbourStep))
      openFaces_[tile].push_back({tiles_[tile].centre + normal * (kHalfTile + 0.05f), normal});
  }
  return openFaces_[tile];
}

long long PileSight::CellKey(const eng::Vec3& point) const {
  const eng::Vec3 c = glm::floor(point / kTileSize);
  return (static_cast<long long>(c.x) * 73856093LL) ^ (static_cast<long long>(c.y) * 19349663LL) ^
         (static_cast<long long>(c.z) * 83492791LL);
}

// A tile stands with its centre near `point`.
bool PileSight::Occupied(const eng::Vec3& point) const {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dz = -1; dz <= 1; ++dz) {
        const auto it = cells_.find(CellKey(point + eng::Vec3(dx, dy, dz) * kTileSize));
        if (it == cells_.end()) continue;
        for (std::size_t i : it->second)
          if (glm::length(tiles_[i].centre - point) < kTileSize * 0.45f) return true;
      }
  return false;
}

float PileSight::NearestEntry(const eng::Vec3& from, const eng::Vec3& direction, float limit, int shape, bool own,
                              std::size_t self) const {
  float nearest = limit;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const int s = tiles_[i].shape;
    if (i == self || (s == shape) != own || !RayNear(from, direction, limit, piles_[s].centre, piles_[s].radius)) continue;
    nearest = std::min(nearest, EntryDistance(tiles_[i], from, direction));
  }
  return nearest;
}

// Some open face of the tile is turned to the eye with nothing of its own pile in the way,
// and every such face is blocked by another pile.
bool PileSight::HiddenByOthers(std::size_t tile, const eng::Vec3& eye) const {
  const int shape = tiles_[tile].shape;
  bool seen = false;
  for (const Face& face : OpenFaces(tile)) {
    const eng::Vec3 to = face.point - eye;
    const float length = glm::length(to);
    const eng::Vec3 direction = to / length;
    if (-glm::dot(face.normal, direction) < kFacingCosine) continue;
    if (NearestEntry(eye, direction, length, shape, true, tile) < length) continue;
    seen = true;
    if (NearestEntry(eye, direction, length, shape, false, tile) >= length) return false;
  }
  return seen;
}

int PileSight::HiddenByOthers(int shape, const eng::Vec3& eye, bool stopAtFirst) const {
  int hidden = 0;
  for (std::size_t t = 0; t < tiles_.size(); ++t) {
    if (tiles_[t].shape != shape || !HiddenByOthers(t, eye)) continue;
    ++hidden;
    if (stopAtFirst) break;
  }
  return hidden;
}

float PileSight::FrontCoverage(int shape, const eng::Mat4& viewProjection, eng::Vec2 screen,
                               const OpeningView::Rect& box) const {
  const eng::Mat4 inverse = glm::inverse(viewProjection);
  int onPile = 0, covered = 0;
  for (int i = 0; i < kCoverageGrid; ++i)
    for (int j = 0; j < kCoverageGrid; ++j) {
      const eng::Vec2 pixel(box.left + (box.right - box.left) * (i + 0.5f) / kCoverageGrid,
                            box.bottom + (box.top - box.bottom) * (j + 0.5f) / kCoverageGrid);
      const eng::Vec2 ndc = 2.0f * pixel / screen - 1.0f;
      const eng::Vec4 nearPoint = inverse * eng::Vec4(ndc, -1.0f, 1.0f), farPoint = inverse * eng::Vec4(ndc, 1.0f, 1.0f);
      const eng::Vec3 from = eng::Vec3(nearPoint) / nearPoint.w;
      const eng::Vec3 direction = glm::normalize(eng::Vec3(farPoint) / farPoint.w - from);
      const float pile = NearestEntry(from, direction, kInfinity, shape, true, tiles_.size());
      if (!std::isfinite(pile)) continue;
      ++onPile;
      if (NearestEntry(from, direction, pile, shape, false, tiles_.size()) < pile) ++covered;
    }
  return onPile ? static_cast<float>(covered) / static_cast<float>(onPile) : 0.0f;
}

bool PileSight::ShowsTakeable(int shape, const eng::Vec3& eye, const eng::Mat4& viewProjection, eng::Vec2 screen,
                              const OpeningView::Rect& area) const {
  for (std::size_t t = 0; t < tiles_.size(); ++t) {
    if (tiles_[t].shape != shape) continue;
    for (const Face& face : OpenFaces(t)) {
      const eng::Vec3 to = face.point - eye;
      const float length = glm::length(to);
      const eng::Vec3 direction = to / length;
      if (-glm::dot(face.normal, direction) < kFacingCosine) continue;
      const eng::Vec4 clip = viewProjection * eng::Vec4(face.point, 1.0f);
      if (clip.w <= 0.0f) continue;
      const eng::Vec2 pixel = (eng::Vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
      if (pixel.x < area.left || pixel.x > area.right || pixel.y < area.bottom || pixel.y > area.top) continue;
      if (NearestEntry(eye, direction, length, shape, true, t) >= length &&
          NearestEntry(eye, direction, length, shape, false, t) >= length)
        return true;
    }
  }
  return false;
}

bool PileSight::Clear(const eng::Vec3& eye, float clearance) const {
  return std::none_of(tiles_.begin(), tiles_.end(),
                      [&](const OpeningView::Tile& t) { return glm::length(t.centre - eye) < clearance; });
}
