#pragma once
// What the play camera can tap, as a player at a portrait screen has it. The
// camera orbits the lit pile: it looks at the pile's middle from the distance
// that frames it, from every 45 degrees round and from tilts within the rig's
// limits (-45 to 75 degrees). From such a pose a tap reaches a tile when the
// line from the camera to the middle of one of its faces turned to the camera
// lies inside the play area between the HUD and the tray and meets no other
// tile on the way. A tap on a tile of another pile lights that pile, so those
// tiles count from the lit pile's poses at the usual tilt too, and from the
// far end of the zoom, where the camera looks at the middle of the whole level
// (through the face turned most to the camera). Worked out once per level; a
// game then only counts down the tiles standing in each line as they leave.
// The solver, the human-like player, the checker and the game's autoplayer all see through it.
#include <array>
#include <vector>

#include "levels/level_layout.h"
#include "levels/opening_view.h"

namespace levels {

class SightModel {
 public:
  // The portrait phone screen the tools judge levels at.
  static constexpr eng::Vec2 kPortrait{540.0f, 960.0f};
  static constexpr int kYawSteps = 8;

  // One camera pose round a pile, as the rig would stand.
  struct Pose {
    int pile = 0;  // shapeCount() for the poses at the far end of the zoom
    float yaw = 0.0f, tilt = 0.0f, distance = 0.0f;
    eng::Vec3 lookPoint{0.0f};
    bool usable = false;  // the camera stands clear of every tile
  };
  // The per-game part: blockers left on every line, open lines per pile and tile, tiles gone.
  struct State {
    std::vector<int> blockers;  // per line
    std::vector<int> open;      // per (pile the camera orbits, or the far end, tile): lines open from its poses
    std::vector<char> gone;
  };

  SightModel(const std::vector<OpeningView::Tile>& tiles, eng::Vec2 screen = kPortrait);
  explicit SightModel(const LevelLayout& layout) : SightModel(layout.WorldTiles()) {}

  State Fresh() const;
  // A tile leaves the board: the lines it stood in open up.
  void Remove(State& state, int tile) const;
  // A tile taken back (an undo) stands in its lines again.
  void Restore(State& state, int tile) const;
  // A tap reaches the tile from some pose round pile `from`.
  bool Reachable(const State& state, int tile, int from) const {
    if (state.gone[tile]) return false;
    if (state.open[static_cast<std::size_t>(from) * tiles_ + tile] > 0) return true;
    return shapeOf_[tile] != from && state.open[static_cast<std::size_t>(shapeCount_) * tiles_ + tile] > 0;
  }
  // In reach from its own pile's poses: what a player can take once the pile is lit.
  bool InReach(const State& state, int tile) const { return Reachable(state, tile, shapeOf_[tile]); }
  // A tap reaches the tile from this very pose.
  bool Seen(const State& state, int tile, int pose) const;
  // The poses round pile `from` from which a tap reaches the tile now.
  void PosesReaching(const State& state, int tile, int from, std::vector<int>& out) const;
  // The tiles a tap reaches from this very pose, each once, in tile order.
  void SeenFrom(const State& state, int pose, std::vector<int>& out) const;
  // The poses of a pile by how far the camera turns to them from pose `k`, pose `k` itself first.
  static const std::vector<int>& Nearest(int k);

  int tileCount() const { return tiles_; }
  int shapeOf(int tile) const { return shapeOf_[tile]; }
  int shapeCount() const { return shapeCount_; }
  static int PosesPerPile();
  // The pose k of a pile at the usual tilt, from the front: where a pile is first seen.
  static int UsualPose();
  // Pose `k` (0 .. PosesPerPile() - 1) of pile `pile`; the far ones follow the last pile's.
  static int PoseId(int pile, int k) { return pile * PosesPerPile() + k; }
  int poseCount() const { return static_cast<int>(poses_.size()); }
  const Pose& pose(int id) const { return poses_[id]; }
  // The orbit and tilt step between two poses of a pile (0 for the same one): how far the camera turns.
  static float TurnBetween(const Pose& a, const Pose& b);

 private:
  struct Line {
    int tile;
    int pose;
  };
  // Lines from a pose to the tiles it may tap: all faces turned to it for `allFaces`, else the most turned one.
  void AddLines(const std::vector<OpeningView::Tile>& tiles, const class TileGrid& grid, int pose, eng::Vec2 screen,
                const std::vector<char>& wanted, bool allFaces);
  std::vector<std::vector<int>> standsInLists_, byTileLists_;  // while building
  std::vector<std::array<eng::Vec3, 6>> normals_;             // while building

  int tiles_ = 0;
  int shapeCount_ = 0;
  std::vector<int> shapeOf_;
  std::vector<Pose> poses_;
  std::vector<Line> lines_;
  std::vector<int> initialBlockers_;
  std::vector<int> initialOpen_;
  // For every tile, the lines it stands in; for every (pile, tile), the tile's lines from that pile's poses.
  std::vector<int> standsInStart_, standsIn_;
  std::vector<int> linesOfStart_, linesOf_;
  std::vector<int> linesAtStart_;  // lines_ are kept by pose: the lines of pose p start here
};

}  // namespace levels
