#pragma once
// Plays a level many times, each with a fresh deal from the game's dealing,
// through the shared move policy: it sees the faces of the lit pile's tiles a
// tap can reach from some pose round that pile, lights another pile through a
// tile a tap reaches from there, and keeps the tray by the board's rules.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/random.h"
#include "levels/autoplay_policy.h"
#include "levels/level_layout.h"
#include "levels/sight_model.h"
#include "levels/tray_model.h"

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
  // Who plays: the solver itself, which sees every pose round the lit pile at once, or
  // the human-like player, which sees one at a time and slips now and then (human_player.h).
  enum class Player { Solver, Human };
  enum class Outcome { Won, Lost, Stuck };

  // `stopped` is asked while the sight model is built, and before each game.
  explicit LevelSolver(const LevelLayout& layout, const std::function<bool()>& stopped = {})
      : layout_(layout), sight_(layout, stopped) {}
  // Over a sight model of the layout worked out already (SightModel::BuildSome).
  LevelSolver(const LevelLayout& layout, SightModel sight) : layout_(layout), sight_(std::move(sight)) {}

  // Plays `deals` games; `stopped`, asked before each one, ends the run early.
  SolveResult Solve(int deals, std::uint64_t seed, Player player = Player::Solver,
                    const std::function<bool()>& stopped = {}) const;
  // One game with the given seed; its switches and takes are added to `tally`.
  Outcome Play(std::uint64_t seed, SolveResult& tally, Player player = Player::Solver) const;
  // The seed of game `deal` of a run of Solve(…, seed).
  static std::uint64_t DealSeed(std::uint64_t seed, int deal) {
    return seed * 1000003ull + static_cast<std::uint64_t>(deal);
  }
  // The tally of one more game of a run.
  static void Count(Outcome outcome, SolveResult& tally);

  // The move policy's view of the board: the tiles `shows` lets through, the lit
  // pile's face up and other piles' blank (a tap on one lights its pile), and the tray.
  template <class Shows>
  static autoplay::BoardView View(const SightModel& sight, const std::vector<int>& faces, int active,
                                  const TrayModel& tray, Shows&& shows) {
    autoplay::BoardView view;
    view.activeShape = active;
    for (int t = 0; t < sight.tileCount(); ++t)
      if (shows(t)) view.tiles.push_back({t, sight.shapeOf(t), faces[t], sight.shapeOf(t) == active, true});
    view.trayFaces = tray.Faces();
    view.trayCapacity = TrayModel::kSlots;
    return view;
  }

 private:
  Outcome PlayAsSolver(eng::Random& random, const std::vector<int>& faces, SolveResult& tally) const;

  const LevelLayout& layout_;
  SightModel sight_;
};

}  // namespace levels
