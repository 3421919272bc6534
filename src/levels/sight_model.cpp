#include "levels/sight_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "levels/level_overview.h"
#include "levels/tile_grid.h"
#include "levels/tile_size.h"

namespace levels {

namespace {

// Tilts the camera takes, within the rig's -45 to 75; tiles of other piles count from the usual one.
constexpr float kTilts[] = {-40.0f, -15.0f, 10.0f, OpeningView::kOpeningTilt, 56.0f, 75.0f};
constexpr int kTiltCount = sizeof(kTilts) / sizeof(kTilts[0]);
constexpr int kSwitchTilt = 3;
// A face turned less than this (cosine) toward the camera shows too thin to tap.
constexpr float kFacing = 0.2f;
// Taps keep this far (a share of the screen's shorter side) inside the play area, and lines
// grazing a tile count it in the way (the grid fills the gaps between tiles): what the model
// lets a player tap, a finger can.
constexpr float kMarginShare = 0.03f;
// The camera must stand at least this far from any tile's centre.
constexpr float kCameraClearance = kTileSize * 1.2f;

// The six face normals of a tile.
std::array<eng::Vec3, 6> FaceNormals(const OpeningView::Tile& tile) {
  std::array<eng::Vec3, 6> normals;
  for (int face = 0; face < 6; ++face) {
    eng::Vec3 axis(0.0f);
    axis[face / 2] = face % 2 ? 1.0f : -1.0f;
    normals[face] = tile.rotation * axis;
  }
  return normals;
}

bool Clear(const std::vector<OpeningView::Tile>& tiles, const eng::Vec3& eye) {
  return std::none_of(tiles.begin(), tiles.end(),
                      [&](const OpeningView::Tile& t) { return glm::length(t.centre - eye) < kCameraClearance; });
}

}  // namespace

int SightModel::PosesPerPile() { return kYawSteps * kTiltCount; }

int SightModel::UsualPose() { return kSwitchTilt * kYawSteps; }

float SightModel::TurnBetween(const Pose& a, const Pose& b) {
  return std::abs(std::remainder(a.yaw - b.yaw, 360.0f)) + std::abs(a.tilt - b.tilt);
}

struct SightModel::Building {
  Building(const std::vector<OpeningView::Tile>& given, eng::Vec2 view) : tiles(given), screen(view), grid(tiles, GridPitch()) {}
  std::vector<OpeningView::Tile> tiles;
  eng::Vec2 screen;
  TileGrid grid;  // over `tiles`, which stay put while the build lasts
  std::vector<std::array<eng::Vec3, 6>> normals;
  std::vector<int> blockers;      // every line's blockers, line after line
  std::vector<int> blockersStart;  // where each line's begin in `blockers`
  int next = 0;  // the next pose to work out
};

SightModel::SightModel(SightModel&&) noexcept = default;
SightModel& SightModel::operator=(SightModel&&) noexcept = default;
SightModel::~SightModel() = default;

SightModel::SightModel(const std::vector<OpeningView::Tile>& tiles, eng::Vec2 screen,
                       const std::function<bool()>& stopped) {
  StartBuilding(tiles, screen);
  while (!(stopped && stopped()) && !BuildSome(1)) {
  }
}

SightModel SightModel::Started(const LevelLayout& layout) {
  SightModel model;
  model.StartBuilding(layout.WorldTiles(), kPortrait);
  return model;
}

void SightModel::StartBuilding(const std::vector<OpeningView::Tile>& tiles, eng::Vec2 screen) {
  tiles_ = static_cast<int>(tiles.size());
  building_ = std::make_unique<Building>(tiles, screen);
  Building& b = *building_;
  for (const OpeningView::Tile& t : tiles) {
    shapeOf_.push_back(t.shape);
    shapeCount_ = std::max(shapeCount_, t.shape + 1);
    b.normals.push_back(FaceNormals(t));
  }
  b.blockersStart.push_back(0);
  for (int pile = 0; pile < shapeCount_; ++pile) {
    const bool any = std::find(shapeOf_.begin(), shapeOf_.end(), pile) != shapeOf_.end();
    const OpeningView::Pose framed =
        any ? OpeningView::FitAt(tiles, pile, 0.0f, OpeningView::kOpeningTilt, screen) : OpeningView::Pose{};
    for (int k = 0; k < PosesPerPile(); ++k) {
      const OpeningView::Pose view{framed.lookPoint, 360.0f / kYawSteps * static_cast<float>(k % kYawSteps),
                                   kTilts[k / kYawSteps], framed.distance};
      poses_.push_back({pile, view.yaw, view.tilt, view.distance, view.lookPoint,
                        any && Clear(tiles, OpeningView::CameraPosition(view))});
    }
  }
  // The far end of the zoom: the look point at the level's middle, all of it in the play area.
  const LevelOverview overview(tiles);
  const float far = std::max(OpeningView::kFarthestDistance, overview.Distance(screen));
  for (int k = 0; k < kYawSteps && !tiles.empty(); ++k) {
    const float yaw = 360.0f / kYawSteps * static_cast<float>(k);
    const OpeningView::Pose view{overview.LookPoint(yaw, OpeningView::kOpeningTilt, far, screen), yaw,
                                 OpeningView::kOpeningTilt, far};
    poses_.push_back({shapeCount_, yaw, view.tilt, far, view.lookPoint, Clear(tiles, OpeningView::CameraPosition(view))});
  }
}

bool SightModel::BuildSome(int poses) {
  if (!building_) return true;
  for (int i = 0; i < poses && building_->next < poseCount(); ++i) AddLines(building_->next++);
  if (building_->next < poseCount()) return false;
  Finish();
  return true;
}

void SightModel::AddLines(int pose) {
  const int pile = poses_[pose].pile;
  if (pile == shapeCount_) {
    AddLines(pose, [](int, int) { return true; }, false);
    return;
  }
  AddLines(pose, [](int shape, int lit) { return shape == lit; }, true);
  if ((pose % PosesPerPile()) / kYawSteps == kSwitchTilt)
    AddLines(pose, [](int shape, int lit) { return shape != lit; }, false);
}

void SightModel::Finish() {
  Building& b = *building_;
  // Lines are made pose by pose, so each pose's lines lie together.
  linesAtStart_.assign(poses_.size() + 1, 0);
  for (const Line& line : lines_) ++linesAtStart_[line.pose + 1];
  for (std::size_t p = 0; p < poses_.size(); ++p) linesAtStart_[p + 1] += linesAtStart_[p];
  const std::size_t rows = static_cast<std::size_t>(shapeCount_ + 1) * tiles_;
  const auto rowOf = [&](int line) {
    return static_cast<std::size_t>(poses_[lines_[line].pose].pile) * tiles_ + lines_[line].tile;
  };
  initialOpen_.assign(rows, 0);
  for (int line = 0; line < static_cast<int>(lines_.size()); ++line)
    if (initialBlockers_[line] == 0) ++initialOpen_[rowOf(line)];
  // Both lists in line order, by a count and a fill: for every tile the lines it stands in,
  // for every (pile, tile) the tile's lines from that pile's poses.
  const auto pack = [&](std::size_t keys, auto&& forEachKey, std::vector<int>& start, std::vector<int>& flat) {
    start.assign(keys + 1, 0);
    forEachKey([&](std::size_t key, int) { ++start[key + 1]; });
    for (std::size_t k = 0; k < keys; ++k) start[k + 1] += start[k];
    flat.assign(start.back(), 0);
    std::vector<int> at(start.begin(), start.end() - 1);
    forEachKey([&](std::size_t key, int line) { flat[at[key]++] = line; });
  };
  pack(static_cast<std::size_t>(tiles_), [&](auto&& visit) {
    for (int line = 0; line < static_cast<int>(lines_.size()); ++line)
      for (int k = b.blockersStart[line]; k < b.blockersStart[line + 1]; ++k) visit(b.blockers[k], line);
  }, standsInStart_, standsIn_);
  pack(rows, [&](auto&& visit) {
    for (int line = 0; line < static_cast<int>(lines_.size()); ++line) visit(rowOf(line), line);
  }, linesOfStart_, linesOf_);
  building_.reset();
}

void SightModel::AddLines(int id, bool (*wanted)(int shape, int pile), bool allFaces) {
  const Pose& pose = poses_[id];
  if (!pose.usable) return;
  Building& b = *building_;
  const OpeningView::Pose view{pose.lookPoint, pose.yaw, pose.tilt, pose.distance};
  const eng::Vec3 eye = OpeningView::CameraPosition(view);
  const eng::Mat4 viewProjection = OpeningView::ViewProjection(view, b.screen);
  const OpeningView::Rect area = OpeningView::PlayArea(b.screen);
  const float margin = kMarginShare * std::min(b.screen.x, b.screen.y);
  std::vector<int> crossed;
  for (int t = 0; t < tiles_; ++t) {
    if (!wanted(shapeOf_[t], pose.pile)) continue;
    // The faces turned to the camera, the most turned first.
    std::pair<float, int> faces[6];
    int count = 0;
    const eng::Vec3 toEye = glm::normalize(eye - b.tiles[t].centre);
    for (int f = 0; f < 6; ++f) {
      const float facing = glm::dot(b.normals[t][f], toEye);
      if (facing >= kFacing) faces[count++] = {facing, f};
    }
    for (int i = 1; i < count; ++i)
      for (int j = i; j > 0 && faces[j].first > faces[j - 1].first; --j) std::swap(faces[j], faces[j - 1]);
    for (int i = 0; i < (allFaces ? count : std::min(count, 1)); ++i) {
      const eng::Vec3 point = b.tiles[t].centre + b.normals[t][faces[i].second] * (kTileSize * 0.5f + 0.05f);
      const eng::Vec4 clip = viewProjection * eng::Vec4(point, 1.0f);
      if (clip.w <= 1e-3f) continue;
      const eng::Vec2 pixel = (eng::Vec2(clip) / clip.w + 1.0f) * 0.5f * b.screen;
      if (pixel.x < area.left + margin || pixel.x > area.right - margin || pixel.y < area.bottom + margin ||
          pixel.y > area.top - margin)
        continue;
      b.grid.Crossed(eye, point, t, crossed);
      lines_.push_back({t, id});
      initialBlockers_.push_back(static_cast<int>(crossed.size()));
      b.blockers.insert(b.blockers.end(), crossed.begin(), crossed.end());
      b.blockersStart.push_back(static_cast<int>(b.blockers.size()));
    }
  }
}

SightModel::State SightModel::Fresh() const {
  return State{initialBlockers_, initialOpen_, std::vector<char>(tiles_, 0)};
}

void SightModel::Remove(State& state, int tile) const {
  if (state.gone[tile]) return;
  state.gone[tile] = 1;
  for (int k = standsInStart_[tile]; k < standsInStart_[tile + 1]; ++k) {
    const int line = standsIn_[k];
    if (--state.blockers[line] == 0)
      ++state.open[static_cast<std::size_t>(poses_[lines_[line].pose].pile) * tiles_ + lines_[line].tile];
  }
}

void SightModel::Restore(State& state, int tile) const {
  if (!state.gone[tile]) return;
  state.gone[tile] = 0;
  for (int k = standsInStart_[tile]; k < standsInStart_[tile + 1]; ++k) {
    const int line = standsIn_[k];
    if (state.blockers[line]++ == 0)
      --state.open[static_cast<std::size_t>(poses_[lines_[line].pose].pile) * tiles_ + lines_[line].tile];
  }
}

bool SightModel::Seen(const State& state, int tile, int pose) const {
  if (state.gone[tile]) return false;
  const std::size_t at = static_cast<std::size_t>(poses_[pose].pile) * tiles_ + tile;
  for (int k = linesOfStart_[at]; k < linesOfStart_[at + 1]; ++k)
    if (lines_[linesOf_[k]].pose == pose && state.blockers[linesOf_[k]] == 0) return true;
  return false;
}

void SightModel::SeenFrom(const State& state, int pose, std::vector<int>& out) const {
  out.clear();
  for (int line = linesAtStart_[pose]; line < linesAtStart_[pose + 1]; ++line) {
    const int tile = lines_[line].tile;
    // A tile's lines from one pose are made one after another.
    if (state.blockers[line] == 0 && !state.gone[tile] && (out.empty() || out.back() != tile)) out.push_back(tile);
  }
}

const std::vector<int>& SightModel::Nearest(int k) {
  static const std::vector<std::vector<int>> orders = [] {
    std::vector<std::vector<int>> all(PosesPerPile());
    const auto turn = [](int a, int b) {
      const int yaw = std::abs(a % kYawSteps - b % kYawSteps);
      return std::min(yaw, kYawSteps - yaw) * (360.0f / kYawSteps) + std::abs(kTilts[a / kYawSteps] - kTilts[b / kYawSteps]);
    };
    for (int from = 0; from < PosesPerPile(); ++from) {
      std::vector<int>& order = all[from];
      for (int k = 0; k < PosesPerPile(); ++k) order.push_back(k);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return turn(from, a) < turn(from, b); });
    }
    return all;
  }();
  return orders[k];
}

void SightModel::PosesReaching(const State& state, int tile, int from, std::vector<int>& out) const {
  out.clear();
  if (state.gone[tile]) return;
  for (int row : {from, shapeOf_[tile] != from ? shapeCount_ : -1}) {
    if (row < 0) continue;
    const std::size_t at = static_cast<std::size_t>(row) * tiles_ + tile;
    for (int k = linesOfStart_[at]; k < linesOfStart_[at + 1]; ++k) {
      const int line = linesOf_[k];
      if (state.blockers[line] == 0 && (out.empty() || out.back() != lines_[line].pose)) out.push_back(lines_[line].pose);
    }
  }
}

}  // namespace levels
