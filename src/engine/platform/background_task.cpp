#include "engine/platform/background_task.h"

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace eng {

namespace {

// Without threads: the tasks whose steps wait for the next slice.
std::vector<BackgroundTask*>& Waiting() {
  static std::vector<BackgroundTask*> tasks;
  return tasks;
}

}  // namespace

void BackgroundTask::start(Step step) {
  stop();
  stopRequested_ = false;
#ifdef __EMSCRIPTEN__
  pending_ = std::move(step);
  Waiting().push_back(this);
#else
  thread_ = std::thread([this, step = std::move(step)] {
    while (!stopRequested_ && step()) {
    }
  });
#endif
}

void BackgroundTask::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
  std::erase(Waiting(), this);
  pending_ = nullptr;
}

void BackgroundTask::RunSlice() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(kSliceSeconds));
  while (!Waiting().empty() && Clock::now() < end) {
    BackgroundTask* task = Waiting().front();
    std::rotate(Waiting().begin(), Waiting().begin() + 1, Waiting().end());  // tasks take turns
    if (task->stopRequested_ || !task->pending_()) {
      std::erase(Waiting(), task);
      task->pending_ = nullptr;
    }
  }
}

}  // namespace eng
