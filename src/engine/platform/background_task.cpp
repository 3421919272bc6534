#include "engine/platform/background_task.h"

#include <utility>

namespace eng {

void BackgroundTask::start(Work work) {
  stop();
  stopRequested_ = false;
  auto stopped = [this] { return stopRequested_.load(); };
#ifdef __EMSCRIPTEN__
  work(stopped);
#else
  thread_ = std::thread([work = std::move(work), stopped] { work(stopped); });
#endif
}

void BackgroundTask::stop() {
  stopRequested_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace eng
