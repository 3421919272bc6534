#pragma once
// The share of the window's width and height a frame is drawn at, chosen from
// the frame times measured: lower while frames come too slowly, back up once
// they come at the display's pace, never below a floor, and never back to a
// share found too slow in this run (so it settles instead of swinging). The
// smaller frame is stretched over the window when shown.
#include <vector>

namespace eng {

class RenderScale {
 public:
  // Frames slower than this are too slow; a share is tried higher only once
  // frames come faster than kEasy.
  static constexpr double kSlow = 1.0 / 40.0;
  static constexpr double kEasy = 1.0 / 50.0;
  // Frames measured together, and how many such runs in a row must be easy to step up.
  static constexpr int kRun = 30;
  static constexpr int kEasyRunsToStepUp = 4;

  // `lowest`: the smallest share allowed (1: every pixel, always).
  explicit RenderScale(float lowest = 1.0f);

  // One shown frame's interval in seconds (a pause or a load longer than a
  // quarter second is not counted). True when the share changed.
  bool frameShown(double seconds);
  float scale() const { return steps_[step_]; }

 private:
  void moveTo(int step);

  std::vector<float> steps_;  // each a quarter fewer pixels than the one before, the last the floor
  int step_ = 0;
  int highestAllowed_ = 0;    // steps above it were found too slow
  std::vector<double> run_;
  int easyRuns_ = 0;
  bool settling_ = false;     // the first run after a change pays for the change: not judged
};

}  // namespace eng
