#pragma once
// The human-like player of the level tools (docs/levels.md): it sees one camera
// pose at a time, among those the sight model gives the lit pile and the far
// end of the zoom; it counts copies of a face only among the tiles on screen;
// it turns to nearby poses first and further only when nothing good shows; it
// misreads a share of its takes (takes another takeable tile on screen) and
// takes a misread back with the level's undos while it has them; no hints.
// Beside that it plays by the shared move policy, as the solver does.
#include <vector>

#include "engine/platform/random.h"
#include "levels/autoplay_policy.h"
#include "levels/level_solver.h"
#include "levels/sight_model.h"
#include "levels/tray_model.h"

namespace levels {

class HumanPlayer {
 public:
  static constexpr double kMisreadShare = 0.02;
  // The undos a level gives the player; the play screen starts its counter here.
  static constexpr int kUndosPerLevel = 3;

  // One game on the dealt faces, drawing its choices from `random`.
  HumanPlayer(const SightModel& sight, const std::vector<int>& faces, eng::Random& random);

  // Plays the game to its end; its switches, takes and tray load go to `tally`.
  LevelSolver::Outcome Play(SolveResult& tally);

 private:
  // What shows at a pose: the lit pile's tiles on screen face up, other piles' tiles blank.
  autoplay::BoardView ViewAt(int pose) const;
  // The poses the player may turn to, nearest the one it stands at first, the far end of the zoom last.
  std::vector<int> PosesByNearness() const;
  // Looks round for a move, standing at the pose where it shows.
  autoplay::Choice Look();
  void Take(int tile, SolveResult& tally);
  // The lit pile's own pose the same way round as pose `pose`.
  int SameTurnOf(int pose, int pile) const;

  const SightModel& sight_;
  const std::vector<int>& faces_;
  eng::Random& random_;
  SightModel::State state_;
  TrayModel tray_;
  int active_ = 0;
  int pose_ = 0;
  int left_ = 0;
  int undos_ = kUndosPerLevel;
  int switchesSinceTake_ = 0;
  mutable std::vector<int> seen_;  // the tiles a pose shows, kept to spare allocations
};

}  // namespace levels
