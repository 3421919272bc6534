#pragma once
// The keyboard's and game controllers' way onto the board: the tiles of the
// lit pile that a tap would take now are the focus's targets on the board (its
// ring round the one it is on), Enter or A takes that tile as a tap would, and
// Tab, Shift+Tab or the shoulder buttons light the next or previous pile. A
// tile that a turn of the camera hides, or that leaves, is no target: the focus
// moves to the nearest one that is. While the tiles fly in, the pile itself is
// the one target: a press there gets the opening's sign that it must wait, as a
// tap does, and the focus goes on to the nearest tile once play begins.
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui_focus.h"

class MakeCube;
class PlayScript;
class TileReach;

class TileFocus : public eng::Behaviour, public eng::FocusSource {
 public:
  // The focus starts on the board before the HUD's buttons (the dialogs' leading choices come first).
  static constexpr int kPriority = 1;
  // The key of the landing pile's target (no object has it).
  static constexpr std::uint64_t kLandingPile = ~std::uint64_t{0};

  // --- set in the scene ---
  PlayScript* Play = nullptr;
  MakeCube* Board = nullptr;

  // First frame: joins the UI's focus.
  void Start() override;

  void focusTargets(std::vector<eng::FocusTarget>& out) override;
  std::optional<eng::FocusTarget> focusTarget(std::uint64_t key) override;
  void activate(std::uint64_t key) override;
  bool cycle(int step) override;

 private:
  std::optional<TileReach> Reach() const;
  // The pile as the tiles fly in: round the middle of the room the HUD leaves it.
  std::optional<eng::FocusTarget> LandingPile();
  // The tile as a target: its tap point, and the ring round what the camera sees of it.
  std::optional<eng::FocusTarget> TargetOf(const eng::GameObject& tile, const TileReach& reach);
};
