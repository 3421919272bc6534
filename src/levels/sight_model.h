#pragma once
// What a player can see and tap from the orbit camera: a tile is within reach
// when, from one of a set of camera poses round the middle of its shape (every
// 30 degrees of orbit, tilts from -40 to 75 at the usual distance), the line from the camera
// to the tile's centre meets no other tile of any shape. Worked out once per
// level; a game then only counts down the tiles standing in each line as they leave.
#include <functional>
#include <memory>
#include <vector>

#include "levels/level_layout.h"

namespace levels {

class SightModel {
 public:
  static constexpr float kCameraDistance = 204.0f;

  // The per-game part: blockers left on every line, and which tiles are in reach.
  struct State {
    std::vector<int> blockers;  // per tile and pose
    std::vector<char> reachable;
    std::vector<char> gone;
  };

  // Worked out whole. `stopped`, asked before each tile's lines, leaves the model
  // unfinished (and unusable) when it says so.
  SightModel(const LevelLayout& layout, float pitch, const std::function<bool()>& stopped = {});
  // To be worked out a few tiles at a time (BuildSome), so a caller sharing a
  // browser page's only thread keeps its frames; `layout` must outlive the build.
  static SightModel Started(const LevelLayout& layout, float pitch);
  // Works out the next `tiles` tiles' lines; true once the model is whole.
  bool BuildSome(int tiles);

  State Fresh() const;
  // A tile leaves the board: the lines it stood in open up.
  void Remove(State& state, int tile) const;
  int tileCount() const { return static_cast<int>(shapeOf_.size()); }
  int shapeOf(int tile) const { return shapeOf_[tile]; }
  int shapeCount() const { return shapeCount_; }
  static int PoseCount();

 private:
  // The tiles of one shape on a grid of half-tile cells in the shape's own frame.
  struct ShapeGrid {
    eng::Vec3 anchor{0.0f};
    eng::Quat toLocal{1.0f, 0.0f, 0.0f, 0.0f};
    eng::Vec3 origin{0.0f};  // lowest cell corner, half-tile units
    int nx = 0, ny = 0, nz = 0;
    std::vector<int> cells;  // tile number or -1
    eng::Vec3 centre{0.0f};  // world bounding sphere
    float radius = 0.0f;
    int cell(int x, int y, int z) const;
    // Tiles other than `self` met on the way from world point a to world point b.
    void Collect(const eng::Vec3& a, const eng::Vec3& b, float half, int self, std::vector<int>& out) const;
  };

  ShapeGrid MakeGrid(const LevelLayout& layout, int shape, float half) const;

  // What a build in progress holds.
  struct Building {
    const LevelLayout* layout;
    float half;
    std::vector<ShapeGrid> grids;
    std::vector<std::vector<int>> standsIn;
    std::size_t next = 0;  // the next tile to work out
  };
  SightModel() = default;
  void LinesOf(std::size_t tile);
  void Finish();
  std::unique_ptr<Building> building_;  // null once the model is whole

  std::vector<int> shapeOf_;
  int shapeCount_ = 0;
  std::vector<int> initialBlockers_;
  std::vector<char> initialReachable_;
  // For every tile, the (tile, pose) lines it stands in: CSR layout.
  std::vector<int> standsInStart_;
  std::vector<int> standsIn_;
};

}  // namespace levels
