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
#include <functional>
#include <memory>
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

  // Worked out whole. `stopped`, asked before each pose's lines, leaves the model
  // unfinished (and unusable) when it says so.
  SightModel(const std::vector<OpeningView::Tile>& tiles, eng::Vec2 screen = kPortrait,
             const std::function<bool()>& stopped = {});
  explicit SightModel(const LevelLayout& layout, const std::function<bool()>& stopped = {})
      : SightModel(layout.WorldTiles(), kPortrait, stopped) {}
  // To be worked out a few poses at a time (BuildSome), so a caller sharing a browser
  // page's only thread keeps its frames.
  static SightModel Started(const LevelLayout& layout);
  SightModel(SightModel&&) noexcept;
  SightModel& operator=(SightModel&&) noexcept;
  ~SightModel();
  // Works out the lines of the next `poses` poses; true once the model is whole.
  bool BuildSome(int poses);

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
  // What a build in progress holds.
  struct Building;
  SightModel() = default;
  // Every pose, with the look point and distance that frame its pile, before any line.
  void StartBuilding(const std::vector<OpeningView::Tile>& tiles, eng::Vec2 screen);
  // The lines of one pose: a pile's to its own tiles, every face turned to the camera, and at the
  // usual tilt to other piles' tiles; the far end's to every tile; those two the most turned face.
  void AddLines(int pose);
  // Lines to the tiles `wanted` lets through: all faces turned to the camera for `allFaces`, else the most turned.
  void AddLines(int pose, bool (*wanted)(int shape, int pile), bool allFaces);
  void Finish();
  std::unique_ptr<Building> building_;  // null once the model is whole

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
