#include "levels/human_player.h"

#include <algorithm>

namespace levels {

HumanPlayer::HumanPlayer(const SightModel& sight, const std::vector<int>& faces, eng::Random& random)
    : sight_(sight), faces_(faces), random_(random), state_(sight.Fresh()), tray_(sight.tileCount()),
      left_(sight.tileCount()) {
  pose_ = SameTurnOf(SightModel::PoseId(0, SightModel::UsualPose()), active_);
}

int HumanPlayer::SameTurnOf(int pose, int pile) const {
  const int far = SightModel::PoseId(sight_.shapeCount(), 0);
  // From the far end of the zoom the camera comes back to the usual tilt, the same way round.
  const int k = pose >= far ? SightModel::UsualPose() - SightModel::UsualPose() % SightModel::kYawSteps + (pose - far)
                            : pose % SightModel::PosesPerPile();
  return SightModel::PoseId(pile, k);
}

autoplay::BoardView HumanPlayer::ViewAt(int pose) const {
  sight_.SeenFrom(state_, pose, seen_);
  autoplay::BoardView view;
  view.activeShape = active_;
  for (int t : seen_) view.tiles.push_back({t, sight_.shapeOf(t), faces_[t], sight_.shapeOf(t) == active_, true});
  view.trayFaces = tray_.Faces();
  view.trayCapacity = TrayModel::kSlots;
  return view;
}

std::vector<int> HumanPlayer::PosesByNearness() const {
  std::vector<int> poses;
  const int far = SightModel::PoseId(sight_.shapeCount(), 0);
  const int from = pose_ >= far ? SightModel::UsualPose() : pose_ % SightModel::PosesPerPile();
  for (int k : SightModel::Nearest(from)) {
    const int id = SightModel::PoseId(active_, k);
    if (sight_.pose(id).usable) poses.push_back(id);
  }
  // Zooming all the way out to look for another pile comes last.
  for (int id = far; id < sight_.poseCount(); ++id)
    if (sight_.pose(id).usable) poses.push_back(id);
  return poses;
}

// A take worth making where it shows at once: a triple on screen, or one the tray completes.
// Failing that, the nearest pose with a take that keeps the tray roomy, then one from which
// another pile can be lit, then the nearest forced take.
autoplay::Choice HumanPlayer::Look() {
  int roomy = -1, elsewhere = -1, forced = -1;
  for (int pose : PosesByNearness()) {
    autoplay::BoardView view = ViewAt(pose);
    autoplay::StayAfterGoingRound(view, switchesSinceTake_, sight_.shapeCount());
    const autoplay::Worth worth = autoplay::BestTakeWorth(view);
    if (worth >= autoplay::kTripleInReach) {
      pose_ = pose;
      return autoplay::ChooseMove(view, random_);
    }
    if (worth == autoplay::kSpeculative && roomy < 0) roomy = pose;
    if (worth == autoplay::kForced && forced < 0) forced = pose;
    const bool otherPile = std::any_of(view.tiles.begin(), view.tiles.end(),
                                       [&](const autoplay::TileView& t) { return t.shape != active_; });
    if (otherPile && elsewhere < 0) elsewhere = pose;
  }
  for (int pose : {roomy, elsewhere, forced}) {
    if (pose < 0) continue;
    pose_ = pose;
    autoplay::BoardView view = ViewAt(pose);
    autoplay::StayAfterGoingRound(view, switchesSinceTake_, sight_.shapeCount());
    return autoplay::ChooseMove(view, random_);
  }
  return {};
}

void HumanPlayer::Take(int tile, SolveResult& tally) {
  ++tally.takes;
  tally.trayLoad += tray_.filled();
  tray_.Add(faces_[tile]);
  sight_.Remove(state_, tile);
  --left_;
  tray_.Settle();
}

LevelSolver::Outcome HumanPlayer::Play(SolveResult& tally) {
  using Kind = autoplay::Choice::Kind;
  while (left_ > 0 || tray_.filled() > 0) {
    if (tray_.won()) return LevelSolver::Outcome::Won;
    const autoplay::Choice choice = Look();
    if (choice.kind == Kind::SwitchShape && choice.shape != active_) {
      active_ = choice.shape;
      pose_ = SameTurnOf(pose_, active_);
      ++switchesSinceTake_;
      ++tally.switches;
      continue;
    }
    if (choice.kind != Kind::Take || choice.tile < 0 || sight_.shapeOf(choice.tile) != active_)
      return LevelSolver::Outcome::Stuck;
    switchesSinceTake_ = 0;
    int tile = choice.tile;
    // A misread: another tile of the lit pile on screen goes to the tray instead.
    bool misread = false;
    if (random_.value() < kMisreadShare) {
      std::vector<int> others;
      for (const autoplay::TileView& t : ViewAt(pose_).tiles)
        if (t.shape == active_ && t.tile != choice.tile) others.push_back(t.tile);
      if (!others.empty()) tile = others[random_.range(0, static_cast<int>(others.size()))], misread = true;
    }
    Take(tile, tally);
    if (tray_.lost()) return LevelSolver::Outcome::Lost;
    if (misread && undos_ > 0 && tray_.TakeBackLast()) {
      --undos_;
      sight_.Restore(state_, tile);
      ++left_;
    }
  }
  return tray_.won() ? LevelSolver::Outcome::Won : LevelSolver::Outcome::Lost;
}

}  // namespace levels
