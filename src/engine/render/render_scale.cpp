#include "engine/render/render_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

namespace {

constexpr float kStep = 0.866f;      // of width and height: three quarters of the pixels
constexpr double kNotAFrame = 0.25;  // longer gaps are pauses or loads

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

RenderScale::RenderScale(float lowest) {
  lowest = std::clamp(lowest, 0.1f, 1.0f);
  for (float s = 1.0f; s > lowest + 0.02f; s *= kStep) steps_.push_back(s);
  steps_.push_back(lowest);
}

bool RenderScale::frameShown(double seconds) {
  if (steps_.size() < 2 || seconds <= 0.0 || seconds > kNotAFrame) return false;
  run_.push_back(seconds);
  if (static_cast<int>(run_.size()) < kRun) return false;
  const double typical = Median(run_);
  run_.clear();
  if (std::exchange(settling_, false)) return false;
  const int last = static_cast<int>(steps_.size()) - 1;
  if (typical > kSlow && step_ < last) {
    // The pixels drawn set the pace: as many steps as bring the frame time under kEasy.
    const int steps = static_cast<int>(std::ceil(std::log(kEasy / typical) / std::log(kStep * kStep)));
    highestAllowed_ = step_ + 1;
    moveTo(std::min(last, step_ + std::max(steps, 1)));
    return true;
  }
  easyRuns_ = typical < kEasy ? easyRuns_ + 1 : 0;
  if (easyRuns_ >= kEasyRunsToStepUp && step_ > highestAllowed_) {
    moveTo(step_ - 1);
    return true;
  }
  return false;
}

void RenderScale::moveTo(int step) {
  step_ = step;
  easyRuns_ = 0;
  settling_ = true;
}

}  // namespace eng
