#include "levels/level_solver.h"

#include <algorithm>

#include "levels/autoplay_policy.h"
#include "levels/face_dealer.h"
#include "levels/tray_model.h"

namespace levels {

namespace {

autoplay::BoardView View(const SightModel& sight, const SightModel::State& state, const std::vector<int>& faces,
                         int active, const TrayModel& tray) {
  autoplay::BoardView view;
  view.activeShape = active;
  // Tiles out of reach show the player nothing useful, so only those in reach are listed.
  for (int t = 0; t < sight.tileCount(); ++t)
    if (state.reachable[t]) view.tiles.push_back({t, sight.shapeOf(t), faces[t], sight.shapeOf(t) == active, true});
  view.trayFaces = tray.Faces();
  view.trayCapacity = TrayModel::kSlots;
  return view;
}

}  // namespace

LevelSolver::Outcome LevelSolver::Play(std::uint64_t seed, SolveResult& tally) const {
  eng::Random random(seed);
  const std::vector<int> faces = FaceDealer::Deal(layout_.tileShapes(), random);
  SightModel::State state = sight_.Fresh();
  TrayModel tray(sight_.tileCount());
  int active = 0;
  int switchesInARow = 0;
  for (int left = sight_.tileCount(); left > 0 || tray.filled() > 0;) {
    if (tray.won()) return Outcome::Won;
    const autoplay::Choice choice = autoplay::ChooseMove(View(sight_, state, faces, active, tray), random);
    if (choice.kind == autoplay::Choice::Kind::SwitchShape && choice.shape != active &&
        switchesInARow <= sight_.shapeCount()) {
      active = choice.shape;
      ++switchesInARow;
      ++tally.switches;
      continue;
    }
    const int t = choice.tile;
    const bool takeable = choice.kind == autoplay::Choice::Kind::Take && t >= 0 && t < sight_.tileCount() &&
                          state.reachable[t] && sight_.shapeOf(t) == active;
    if (!takeable) return Outcome::Stuck;
    switchesInARow = 0;
    ++tally.takes;
    tally.trayLoad += tray.filled();
    tray.Add(faces[t]);
    sight_.Remove(state, t);
    --left;
    tray.Settle();
    if (tray.lost()) return Outcome::Lost;
  }
  return tray.won() ? Outcome::Won : Outcome::Lost;
}

SolveResult LevelSolver::Solve(int deals, std::uint64_t seed, const std::function<bool()>& stopped) const {
  SolveResult result;
  result.tiles = sight_.tileCount();
  result.shapes = sight_.shapeCount();
  const SightModel::State start = sight_.Fresh();
  result.inReach = static_cast<int>(std::count(start.reachable.begin(), start.reachable.end(), 1));
  for (int d = 0; d < deals && !(stopped && stopped()); ++d) Count(Play(DealSeed(seed, d), result), result);
  return result;
}

void LevelSolver::Count(Outcome outcome, SolveResult& tally) {
  ++tally.deals;
  tally.wins += outcome == Outcome::Won ? 1 : 0;
  tally.stuck += outcome == Outcome::Stuck ? 1 : 0;
}

}  // namespace levels
