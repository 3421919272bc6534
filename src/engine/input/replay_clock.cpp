#include "engine/input/replay_clock.h"

#include <thread>

#include "engine/input/replay.h"

namespace eng {

namespace {

// Further behind than this (a slow machine), the pace starts again from now rather than rushing.
constexpr std::chrono::milliseconds kMostBehind{250};

}  // namespace

float ReplayClock::tick() {
  const float seconds = replay_->frameTime(frame_++);
  if (paced_) pace(seconds);
  return seconds;
}

void ReplayClock::pace(float seconds) {
  const auto now = std::chrono::steady_clock::now();
  if (due_ == std::chrono::steady_clock::time_point{} || now - due_ > kMostBehind) due_ = now;
  due_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(seconds));
  std::this_thread::sleep_until(due_);
}

}  // namespace eng
