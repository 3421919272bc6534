#pragma once
// Which board tiles a finger can reach from a set of camera poses around the
// look point, kept as the board changes. Tiles only ever leave the board, so a
// tile found reachable stays so, and a tile found hidden is looked at again only
// when one of the tiles that stood in its way leaves: a decision costs what
// changed since the last one, not the whole board. New poses (the look point
// moved, the zoom changed) start afresh.
#include <functional>
#include <vector>

class ReachMap {
 public:
  // A camera orbit: turn and tilt in degrees, distance from the look point.
  struct Pose {
    float look = 0.0f;
    float tilt = 0.0f;
    float distance = 0.0f;
  };
  // What a tap test of one tile from one pose found: it is under a finger there,
  // or these tiles stand in the way (none when it is off the screen there).
  struct Probe {
    bool reachable = false;
    std::vector<int> blockers;
  };
  using Prober = std::function<Probe(int tile, const Pose& pose)>;

  // Everything unknown again, for `tiles` tiles seen from these poses.
  void reset(std::vector<Pose> poses, int tiles);
  // The tile has left the board: the tiles it hid are unknown again.
  void left(int tile);
  // What is known of the tile no longer holds (the camera stands a little off the pose).
  void forget(int tile);
  // The same, only if the tile was found hidden.
  void forgetHidden(int tile);
  // The pose from which the tile can be tapped, or -1; tests what is unknown.
  int reachPose(int tile, const Prober& probe);
  const std::vector<Pose>& poses() const { return poses_; }
  bool empty() const { return poses_.empty(); }

 private:
  enum class State { Unknown, Reachable, Hidden, Gone };
  struct Entry {
    State state = State::Unknown;
    int pose = -1;
  };

  std::vector<Pose> poses_;
  std::vector<Entry> entries_;
  std::vector<std::vector<int>> hid_;  // hid_[b]: the tiles that b stood in front of
};
