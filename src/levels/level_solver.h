#pragma once
// Plays a level many times, each with a fresh deal from the game's dealing,
// through the shared move policy: it sees only the faces of the active shape's
// tiles in reach, takes only tiles in reach and keeps the tray by the board's rules.
#include <cstdint>
#include <functional>
#include <utility>

#include "levels/level_layout.h"
#include "levels/sight_model.h"

namespace levels {

struct SolveResult {
  int tiles = 0;
  int shapes = 0;
  int inReach = 0;  // tiles a player can tap at the start
  int deals = 0;
  int wins = 0;
  int stuck = 0;  // games where the policy had no move left with tiles on the board
  long switches = 0;  // shape switches over all games
  long takes = 0;     // tiles taken over all games
  long trayLoad = 0;  // filled tray slots before each take, summed
  double winRate() const { return deals > 0 ? static_cast<double>(wins) / deals : 0.0; }
  double switchesPerGame() const { return deals > 0 ? static_cast<double>(switches) / deals : 0.0; }
  // How full the tray stands, on average, when a tile is taken: the pressure a level puts on it.
  double meanTrayLoad() const { return takes > 0 ? static_cast<double>(trayLoad) / takes : 0.0; }
};

class LevelSolver {
 public:
  // `stopped` is asked while the sight model is built, and before each game.
  LevelSolver(const LevelLayout& layout, float pitch, const std::function<bool()>& stopped = {})
      : layout_(layout), sight_(layout, pitch, stopped) {}
  // Over a sight model of the layout worked out already (SightModel::BuildSome).
  LevelSolver(const LevelLayout& layout, SightModel sight) : layout_(layout), sight_(std::move(sight)) {}

  // Plays `deals` games; `stopped`, asked before each one, ends the run early.
  SolveResult Solve(int deals, std::uint64_t seed, const std::function<bool()>& stopped = {}) const;
  // One game with the given seed; its switches and takes are added to `tally`.
  enum class Outcome { Won, Lost, Stuck };
  Outcome Play(std::uint64_t seed, SolveResult& tally) const;
  // The seed of game `deal` of a run of Solve(…, seed).
  static std::uint64_t DealSeed(std::uint64_t seed, int deal) {
    return seed * 1000003ull + static_cast<std::uint64_t>(deal);
  }
  // The tally of one more game of a run.
  static void Count(Outcome outcome, SolveResult& tally);

 private:
  const LevelLayout& layout_;
  SightModel sight_;
};

}  // namespace levels
