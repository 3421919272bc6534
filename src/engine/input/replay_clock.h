#pragma once
// The clock of a replay: on its n-th tick, frame n's recorded time. Paced (in a
// window), it also waits until the wall clock has caught up with the replay,
// so the game is shown at the speed it was played; the game never sees the wait.
#include <chrono>
#include <memory>

#include "engine/platform/clock.h"

namespace eng {

class Replay;

class ReplayClock : public IClock {
 public:
  ReplayClock(std::shared_ptr<const Replay> replay, bool paced) : replay_(std::move(replay)), paced_(paced) {}
  float tick() override;

 private:
  void pace(float seconds);

  std::shared_ptr<const Replay> replay_;
  bool paced_;
  long long frame_ = 0;
  std::chrono::steady_clock::time_point due_{};
};

}  // namespace eng
