#pragma once
// One piece of work off the frame loop: on a worker thread where the platform
// has threads, run at once where it has none (a browser page without them).
#include <atomic>
#include <functional>
#include <thread>

namespace eng {

class BackgroundTask {
 public:
  // The work asks `stopped` between its steps and returns early when it says so.
  using Work = std::function<void(const std::function<bool()>& stopped)>;

  BackgroundTask() = default;
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  // Stops a run still going and waits for it.
  ~BackgroundTask() { stop(); }

  // Starts `work`; a run still going is stopped first.
  void start(Work work);
  // Asks the run to stop and waits for it to end.
  void stop();

 private:
  std::atomic<bool> stopRequested_{false};
  std::thread thread_;
};

}  // namespace eng
