#include "levels/sight_model.h"

#include <algorithm>
#include <cmath>

namespace levels {

namespace {

constexpr int kYawSteps = 12;
constexpr float kTilts[] = {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f, 55.0f, 65.0f, 75.0f};
constexpr int kTiltCount = sizeof(kTilts) / sizeof(kTilts[0]);
// March step along a line, in half-tile steps.
constexpr float kStep = 0.25f;

// Where the rig puts the camera for an orbit angle and a tilt, relative to its target.
eng::Vec3 CameraOffset(int pose) {
  const float look = 360.0f / kYawSteps * static_cast<float>(pose % kYawSteps);
  const float tilt = kTilts[pose / kYawSteps];
  const eng::Quat rotation = eng::QuatFromEuler({0.0f, look, 0.0f}) * eng::QuatFromEuler({tilt, 0.0f, 0.0f});
  return rotation * eng::Vec3(0.0f, 0.0f, -SightModel::kCameraDistance);
}

// True when the segment from `a` to `b` passes within `radius` of `centre`.
bool SegmentNear(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& centre, float radius) {
  const eng::Vec3 ab = b - a;
  const float t = std::clamp(glm::dot(centre - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(a + ab * t - centre) < radius;
}

// The part [t0, t1] of the segment a + t (b - a), 0 <= t <= 1, inside the box lo..hi; false when it misses.
bool ClipToBox(const eng::Vec3& a, const eng::Vec3& b, const eng::Vec3& lo, const eng::Vec3& hi, float& t0, float& t1) {
  t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 3; ++k) {
    const float d = b[k] - a[k];
    if (std::abs(d) < 1e-9f) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    float e0 = (lo[k] - a[k]) / d, e1 = (hi[k] - a[k]) / d;
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0), t1 = std::min(t1, e1);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

int SightModel::PoseCount() { return kYawSteps * kTiltCount; }

int SightModel::ShapeGrid::cell(int x, int y, int z) const {
  if (x < 0 || y < 0 || z < 0 || x >= nx || y >= ny || z >= nz) return -1;
  return cells[(static_cast<std::size_t>(y) * nz + z) * nx + x];
}

void SightModel::ShapeGrid::Collect(const eng::Vec3& a, const eng::Vec3& b, float half, int self,
                                    std::vector<int>& out) const {
  const eng::Vec3 la = toLocal * (a - anchor) / half - origin, lb = toLocal * (b - anchor) / half - origin;
  float t0 = 0.0f, t1 = 1.0f;
  if (!ClipToBox(la, lb, eng::Vec3(0.0f), eng::Vec3(nx, ny, nz), t0, t1)) return;
  const float length = glm::length(lb - la);
  if (length < 1e-6f) return;
  for (float t = t0; t <= t1; t += kStep / length) {
    const eng::Vec3 p = la + (lb - la) * t;
    const int id = cell(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                        static_cast<int>(std::floor(p.z)));
    if (id >= 0 && id != self && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  }
}

SightModel::ShapeGrid SightModel::MakeGrid(const LevelLayout& layout, int shape, float half) const {
  ShapeGrid grid;
  const LevelLayout::Anchor& anchor = layout.shapes[shape];
  const eng::Quat rotation = eng::QuatFromEuler(anchor.euler);
  grid.anchor = anchor.position;
  grid.toLocal = glm::inverse(rotation);
  std::vector<std::pair<int, eng::Vec3>> tiles;
  eng::Vec3 lo(1e9f), hi(-1e9f), worldLo(1e9f), worldHi(-1e9f);
  for (std::size_t t = 0; t < layout.tiles.size(); ++t) {
    if (layout.tiles[t].shape != shape) continue;
    const eng::Vec3 c = glm::round(layout.tiles[t].local / half);
    tiles.emplace_back(static_cast<int>(t), c);
    lo = glm::min(lo, c), hi = glm::max(hi, c);
    const eng::Vec3 w = anchor.position + rotation * layout.tiles[t].local;
    worldLo = glm::min(worldLo, w), worldHi = glm::max(worldHi, w);
  }
  if (tiles.empty()) return grid;
  grid.centre = (worldLo + worldHi) * 0.5f;
  grid.radius = glm::length(worldHi - worldLo) * 0.5f + half * 1.8f;
  // A tile fills the 2 x 2 x 2 cells round its centre.
  grid.origin = lo - eng::Vec3(1.0f);
  grid.nx = static_cast<int>(hi.x - lo.x) + 2;
  grid.ny = static_cast<int>(hi.y - lo.y) + 2;
  grid.nz = static_cast<int>(hi.z - lo.z) + 2;
  grid.cells.assign(static_cast<std::size_t>(grid.nx) * grid.ny * grid.nz, -1);
  for (const auto& [id, c] : tiles) {
    const eng::Vec3 at = c - grid.origin;
    for (int dy = -1; dy <= 0; ++dy)
      for (int dz = -1; dz <= 0; ++dz)
        for (int dx = -1; dx <= 0; ++dx) {
          const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy, z = static_cast<int>(at.z) + dz;
          grid.cells[(static_cast<std::size_t>(y) * grid.nz + z) * grid.nx + x] = id;
        }
  }
  return grid;
}

SightModel::SightModel(const LevelLayout& layout, float pitch, const std::function<bool()>& stopped)
    : SightModel(Started(layout, pitch)) {
  while (!(stopped && stopped()) && !BuildSome(1)) {
  }
}

SightModel SightModel::Started(const LevelLayout& layout, float pitch) {
  SightModel model;
  const float half = pitch * 0.5f;
  for (const LevelLayout::Tile& t : layout.tiles) model.shapeOf_.push_back(t.shape);
  model.shapeCount_ = static_cast<int>(layout.shapes.size());
  model.building_ = std::make_unique<Building>(Building{&layout, half, {}, {}});
  for (int s = 0; s < model.shapeCount_; ++s) model.building_->grids.push_back(model.MakeGrid(layout, s, half));
  const std::size_t tiles = model.shapeOf_.size();
  model.initialBlockers_.assign(tiles * PoseCount(), 0);
  model.initialReachable_.assign(tiles, 0);
  model.building_->standsIn.resize(tiles);
  return model;
}

bool SightModel::BuildSome(int tiles) {
  if (!building_) return true;
  for (int i = 0; i < tiles && building_->next < shapeOf_.size(); ++i) LinesOf(building_->next++);
  if (building_->next < shapeOf_.size()) return false;
  Finish();
  return true;
}

// The lines from every camera pose to the tile, and the tiles standing in each.
void SightModel::LinesOf(std::size_t t) {
  const int s = shapeOf_[t];
  if (s < 0 || s >= shapeCount_) return;
  const Building& b = *building_;
  const LevelLayout::Anchor& anchor = b.layout->shapes[s];
  const eng::Vec3 centre = anchor.position + eng::QuatFromEuler(anchor.euler) * b.layout->tiles[t].local;
  const int poses = PoseCount();
  std::vector<int> blockers;
  for (int p = 0; p < poses; ++p) {
    const eng::Vec3 camera = b.grids[s].centre + CameraOffset(p);
    blockers.clear();
    for (int g = 0; g < shapeCount_; ++g)
      if (b.grids[g].radius > 0.0f && (g == s || SegmentNear(centre, camera, b.grids[g].centre, b.grids[g].radius)))
        b.grids[g].Collect(centre, camera, b.half, static_cast<int>(t), blockers);
    const int line = static_cast<int>(t) * poses + p;
    initialBlockers_[line] = static_cast<int>(blockers.size());
    if (blockers.empty()) initialReachable_[t] = 1;
    for (int blocker : blockers) building_->standsIn[blocker].push_back(line);
  }
}

void SightModel::Finish() {
  const std::vector<std::vector<int>>& standsIn = building_->standsIn;
  const std::size_t tiles = shapeOf_.size();
  standsInStart_.assign(tiles + 1, 0);
  for (std::size_t t = 0; t < tiles; ++t) {
    standsInStart_[t + 1] = standsInStart_[t] + static_cast<int>(standsIn[t].size());
    standsIn_.insert(standsIn_.end(), standsIn[t].begin(), standsIn[t].end());
  }
  building_.reset();
}

SightModel::State SightModel::Fresh() const {
  return State{initialBlockers_, initialReachable_, std::vector<char>(shapeOf_.size(), 0)};
}

void SightModel::Remove(State& state, int tile) const {
  state.gone[tile] = 1;
  state.reachable[tile] = 0;
  const int poses = PoseCount();
  for (int k = standsInStart_[tile]; k < standsInStart_[tile + 1]; ++k) {
    const int line = standsIn_[k];
    if (--state.blockers[line] == 0) {
      const int other = line / poses;
      if (!state.gone[other]) state.reachable[other] = 1;
    }
  }
}

}  // namespace levels
