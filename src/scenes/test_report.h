#pragma once
// For tests that drive the real window from outside (xdotool): logs, whenever
// it changes, where a tap takes a tile and where the buttons are, in window
// pixels from the top left, as
//   "test-taps ready=1 over=0 tray=5,5,18 tile=12,0,5,270,480 ..."
//   (tile number, shape, face or 0 for a blank tile of another pile, x, y)
//   "test-buttons UiPanel/TopPanel/Canvas/ButtonHint=60,120 ..."
// Lives on an object that survives scene loads (--test-report-taps).
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Engine;
class UiButton;
}  // namespace eng

class TestReport : public eng::Behaviour {
 public:
  // A tile a tap at `at` (engine pixels, origin bottom left) would pick: takes it, or lights its pile.
  struct TileTarget {
    int tile = -1;
    int shape = 0;
    int face = 0;  // 0 for a blank tile of another pile
    eng::Vec2 at{0.0f};
  };
  // The tiles of the play scene that a tap at their centre picks first; none outside play.
  static std::vector<TileTarget> TileTargets(eng::Engine& engine);
  // The board takes taps now: play runs, nothing holds a press back, no dialog is open.
  static bool BoardReady(eng::Engine& engine);
  // Buttons that take a press now.
  static std::vector<const eng::UiButton*> LiveButtons(eng::Engine& engine);

  // Every GUI pass, when the frame's camera and layout are final.
  void OnGUI() override;

 private:
  std::string TilesLine();
  std::string ButtonsLine();
  // A point in engine pixels (origin bottom left) as "x,y" from the top left.
  std::string WindowPoint(eng::Vec2 at) const;

  std::string lastTiles_, lastButtons_;
};
