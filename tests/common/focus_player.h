#pragma once
// Plays a level through the focus alone, as a player with the keyboard or a
// game controller does: it looks at what the game shows it (the tiles the
// focus can rest on, the tile the focus is on, the tray), lets the shared move
// policy choose, walks the focus there one direction at a time and takes the
// tile, lights another pile when the policy says so, and turns the camera when
// no tile of the lit pile can be taken from where it stands. Every press goes
// through the presser the test gives it: keys, or a controller's buttons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "levels/autoplay_policy.h"
#include "play/play_script.h"
#include "play/tile_focus.h"

namespace focustest {

enum class Press { Up, Down, Left, Right, Take, NextPile, Turn };

// The way there, one press at a time: the arrow towards the goal; back where it has been on the
// way, the other way round; going round in circles, nothing (the caller decides what then).
class FocusWalk {
 public:
  std::optional<Press> next(const eng::FocusTarget& at, std::uint64_t goal, eng::Vec2 goalPoint) {
    if (goal != walkingTo_) walkingTo_ = goal, visited_.clear(), revisits_ = 0;
    if (std::find(visited_.begin(), visited_.end(), at.key) != visited_.end()) ++revisits_;
    visited_.push_back(at.key);
    if (revisits_ > 6) {
      visited_.clear(), revisits_ = 0;
      return std::nullopt;
    }
    const eng::Vec2 d = goalPoint - at.point;
    const Press across = d.x > 0.0f ? Press::Right : Press::Left, along = d.y > 0.0f ? Press::Up : Press::Down;
    const bool acrossFirst = std::fabs(d.x) >= std::fabs(d.y);
    return (revisits_ % 2 == 0) == acrossFirst ? across : along;
  }

 private:
  std::uint64_t walkingTo_ = 0;
  std::vector<std::uint64_t> visited_;
  int revisits_ = 0;
};

// Presses until the focus is on the widget at `path` (true), or the presses run out.
inline bool WalkFocusTo(eng::Engine& engine, const std::string& path, const std::function<void(Press)>& press,
                        int presses = 40) {
  FocusWalk walk;
  for (; presses > 0; --presses) {
    eng::GameObject* goal = engine.find(path);
    const eng::FocusTarget* at = engine.ui().focusedTarget();
    if (!goal) return false;
    if (at && !at->source && at->key == goal->id()) return true;
    if (!at) {
      press(Press::Down);  // shows the focus
      continue;
    }
    const eng::Vec4 r = goal->getComponent<eng::UiRect>()->screenRect();
    const std::optional<Press> way = walk.next(*at, goal->id(), {r.x + r.z * 0.5f, r.y + r.w * 0.5f});
    if (!way) return false;
    press(*way);
  }
  return false;
}

class FocusPlayer {
 public:
  // `press` sends one press (down, then up) and runs the frames it needs; `frames` runs frames.
  FocusPlayer(eng::Engine& engine, std::function<void(Press)> press, std::function<void(int)> frames)
      : engine_(engine), press_(std::move(press)), frames_(std::move(frames)) {}

  // Presses until the level is won or lost, at most `presses` of them; true when it is won.
  bool PlayToTheEnd(int presses) {
    for (int left = presses; left > 0 && PlayScript::GameOverType == 0; --left) {
      if (!Ready()) {
        frames_(1);
        ++left;  // waiting is no press
        if (++waited_ > 60 * 60) return false;
        continue;
      }
      waited_ = 0;
      Act();
    }
    for (int wait = 0; wait < 600 && PlayScript::GameOverType == 1; ++wait) frames_(1);
    return PlayScript::GameOverType == 2;
  }

 private:
  PlayScript* Play() const {
    const auto plays = engine_.scene().findAll<PlayScript>();
    return plays.empty() ? nullptr : plays.front();
  }
  TileFocus* Focus() const {
    const auto sources = engine_.scene().findAll<TileFocus>();
    return sources.empty() ? nullptr : sources.front();
  }
  MakeCube* Board() const {
    eng::GameObject* scripts = engine_.find("Scripts");
    return scripts ? scripts->getComponent<MakeCube>() : nullptr;
  }
  // A pick would be heard, and no match waits in the tray.
  bool Ready() const {
    PlayScript* play = Play();
    MakeCube* board = Board();
    if (!play || !board || !Focus() || play->RunStep != 2102 || !play->PickReady()) return false;
    std::vector<int> count(64, 0);
    for (int s = 0; s < 6; ++s)
      if (board->SpaceCells[s].Exist && ++count[board->SpaceCells[s].Type & 63] >= 3) return false;
    return true;
  }

  void Act() {
    MakeCube& board = *Board();
    std::vector<eng::FocusTarget> targets;
    Focus()->focusTargets(targets);
    autoplay::BoardView view;
    view.activeShape = MakeCube::TouchLocShape;
    for (int s = 0; s < 6; ++s)
      if (board.SpaceCells[s].Exist) view.trayFaces.push_back(board.SpaceCells[s].Type);
    std::vector<bool> shapeSeen(MakeCube::MjMastMax, false);
    for (int tile = 0; tile < MakeCube::CardDefAmount; ++tile) {
      const CCells& cell = board.Cells[tile];
      if (cell.Idx < 0 || !cell.Cobj) continue;
      const bool reachable = std::any_of(targets.begin(), targets.end(),
                                         [&](const eng::FocusTarget& t) { return t.key == cell.Cobj->id(); });
      if (cell.Sid != view.activeShape) {
        // Another pile: Tab lights it, whatever the camera sees.
        if (cell.Sid < 0 || cell.Sid >= MakeCube::MjMastMax || shapeSeen[cell.Sid]) continue;
        shapeSeen[cell.Sid] = true;
        view.tiles.push_back({tile, cell.Sid, cell.Type, false, true});
        continue;
      }
      view.tiles.push_back({tile, cell.Sid, cell.Type, reachable, reachable});
    }
    // The tile chosen stays the goal while the focus walks to it and it can still be taken.
    auto target = std::find_if(targets.begin(), targets.end(), [&](const eng::FocusTarget& t) { return t.key == goal_; });
    if (target == targets.end()) {
      const autoplay::Choice choice = autoplay::ChooseMove(view, random_);
      if (choice.kind == autoplay::Choice::Kind::SwitchShape) return press_(Press::NextPile);
      if (choice.kind != autoplay::Choice::Kind::Take) return press_(Press::Turn);
      goal_ = board.Cells[choice.tile].Cobj->id();
      target = std::find_if(targets.begin(), targets.end(), [&](const eng::FocusTarget& t) { return t.key == goal_; });
      if (target == targets.end()) return press_(Press::Turn);
    }
    WalkTo(*target);
  }

  // One press towards the goal, or the take once the focus is on it; going round in circles, the camera turns.
  void WalkTo(const eng::FocusTarget& goal) {
    const eng::FocusTarget* at = engine_.ui().focusedTarget();
    if (!at) return press_(Press::Down);  // shows the focus
    if (at->key == goal.key && at->source == goal.source) return press_(Press::Take);
    press_(walk_.next(*at, goal.key, goal.point).value_or(Press::Turn));
  }

  eng::Engine& engine_;
  std::function<void(Press)> press_;
  std::function<void(int)> frames_;
  eng::Random random_{11};
  int waited_ = 0;
  std::uint64_t goal_ = 0;  // the tile object the focus walks to
  FocusWalk walk_;
};

}  // namespace focustest
