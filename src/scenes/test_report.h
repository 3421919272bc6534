#pragma once
// For tests that drive the real window from outside (xdotool): logs, whenever
// it changes, where a tap takes a tile and where the buttons are, in window
// pixels from the top left, with the frame that shows it, as
//   "test-taps frame=812 ready=1 over=0 settled=1 look=-32.5 tilt=36.0 tray=5,5,18 tile=12,0,5,270,480 ..."
//   (tile number, shape, face or 0 for a blank tile of another pile, x, y);
//   settled: no press is held and the camera has stood still for a quarter
//   second of game time, so the tiles are where a tap finds them; look and
//   tilt: the camera rig's orbit and tilt, in degrees
//   "test-buttons frame=812 busy=0 releases=7 UiPanel/TopPanel/Canvas/ButtonHint=60,120 ..."
//   (busy: the screen still ignores presses, as it does for a moment after it opens;
//   releases: the primary-button releases the game has seen, so a test knows its
//   tap has been handled, and whatever it did logged)
// So a test waits on what the game reports, never on the wall clock.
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
  // A screen's controller ignores presses for now (its input lock runs).
  static bool ScreenBusy(eng::Engine& engine);

  // Every GUI pass, when the frame's camera and layout are final.
  void OnGUI() override;

 private:
  std::string TilesLine();
  std::string ButtonsLine();
  // Follows the play camera: how long (game time) it has stood still.
  void WatchCamera();
  // Logs `line` with the frame in front when it differs from `last`.
  void LogChange(std::string line, const char* kind, std::string& last);
  // A point in engine pixels (origin bottom left) as "x,y" from the top left.
  std::string WindowPoint(eng::Vec2 at) const;

  std::string lastTiles_, lastButtons_;
  eng::Vec3 cameraAt_{0.0f};
  eng::Quat cameraTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  float stillFor_ = 0.0f;  // game seconds the play camera has not moved
  int releases_ = 0;
};
