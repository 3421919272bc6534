#pragma once
// For tests that drive the real window from outside (xdotool): logs, whenever
// it changes, where a tap takes a tile and where the buttons are, in window
// pixels from the top left, as
//   "test-taps ready=1 over=0 tray=5,5,18 tile=12,0,5,270,480 ..."
//   (tile number, shape, face or 0 for a blank tile of another pile, x, y)
//   "test-buttons UiPanel/TopPanel/Canvas/BtnHint=60,120 ..."
// Lives on an object that survives scene loads (--test-report-taps).
#include <string>

#include "engine/core/object.h"

class MakeCube;
class PlayScript;

class TestReport : public eng::Behaviour {
 public:
  // Every GUI pass, when the frame's camera and layout are final.
  void OnGUI() override;

 private:
  std::string TilesLine(PlayScript& play, MakeCube& board);
  std::string ButtonsLine();
  // A point in engine pixels (origin bottom left) as "x,y" from the top left.
  std::string WindowPoint(float x, float y) const;
  bool OnAButton(float x, float y) const;

  std::string lastTiles_, lastButtons_;
};
