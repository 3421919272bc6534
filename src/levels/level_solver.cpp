#include "levels/level_solver.h"

#include <algorithm>

#include "levels/autoplay_policy.h"
#include "levels/face_dealer.h"
#include "levels/human_player.h"
#include "levels/tray_model.h"

namespace levels {

LevelSolver::Outcome LevelSolver::Play(std::uint64_t seed, SolveResult& tally, Player player) const {
  eng::Random random(seed);
  const std::vector<int> faces = FaceDealer::Deal(layout_.tileShapes(), random);
  if (player == Player::Human) return HumanPlayer(sight_, faces, random).Play(tally);
  return PlayAsSolver(random, faces, tally);
}

LevelSolver::Outcome LevelSolver::PlayAsSolver(eng::Random& random, const std::vector<int>& faces,
                                               SolveResult& tally) const {
  SightModel::State state = sight_.Fresh();
  TrayModel tray(sight_.tileCount());
  int active = 0;
  int switchesInARow = 0;
  for (int left = sight_.tileCount(); left > 0 || tray.filled() > 0;) {
    if (tray.won()) return Outcome::Won;
    // What a tap reaches from round the lit pile: its own tiles, and other piles' tiles to light them.
    autoplay::BoardView view = View(sight_, faces, active, tray, [&](int t) { return sight_.Reachable(state, t, active); });
    autoplay::StayAfterGoingRound(view, switchesInARow, sight_.shapeCount());
    const autoplay::Choice choice = autoplay::ChooseMove(view, random);
    if (choice.kind == autoplay::Choice::Kind::SwitchShape && choice.shape != active) {
      active = choice.shape;
      ++switchesInARow;
      ++tally.switches;
      continue;
    }
    const int t = choice.tile;
    const bool takeable = choice.kind == autoplay::Choice::Kind::Take && t >= 0 && t < sight_.tileCount() &&
                          sight_.InReach(state, t) && sight_.shapeOf(t) == active;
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

SolveResult LevelSolver::Solve(int deals, std::uint64_t seed, Player player,
                               const std::function<bool()>& stopped) const {
  SolveResult result;
  result.tiles = sight_.tileCount();
  result.shapes = sight_.shapeCount();
  const SightModel::State start = sight_.Fresh();
  for (int t = 0; t < sight_.tileCount(); ++t) result.inReach += sight_.InReach(start, t) ? 1 : 0;
  for (int d = 0; d < deals && !(stopped && stopped()); ++d) Count(Play(DealSeed(seed, d), result, player), result);
  return result;
}

void LevelSolver::Count(Outcome outcome, SolveResult& tally) {
  ++tally.deals;
  tally.wins += outcome == Outcome::Won ? 1 : 0;
  tally.stuck += outcome == Outcome::Stuck ? 1 : 0;
}

}  // namespace levels
