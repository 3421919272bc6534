#pragma once
// The input source of a replay: on its n-th poll, the events recorded for frame n.
#include <memory>
#include <vector>

#include "engine/input/input.h"

namespace eng {

class Replay;

class ReplayInput : public IInputSource {
 public:
  explicit ReplayInput(std::shared_ptr<const Replay> replay) : replay_(std::move(replay)) {}
  std::vector<InputEvent> poll() override;
  // The frame the next poll hands out.
  long long frame() const { return frame_; }

 private:
  std::shared_ptr<const Replay> replay_;
  long long frame_ = 0;
};

}  // namespace eng
