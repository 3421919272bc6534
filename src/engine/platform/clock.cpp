#include "engine/platform/clock.h"

#include <algorithm>
#include <chrono>

namespace eng {

namespace {

unsigned long long NowNanoseconds() {
  return static_cast<unsigned long long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

RealClock::RealClock() : last_(NowNanoseconds()) {}

float RealClock::tick() {
  const unsigned long long now = NowNanoseconds();
  const float seconds = static_cast<float>(static_cast<double>(now - last_) * 1e-9);
  last_ = now;
  return std::min(seconds, 0.1f);
}

}  // namespace eng
