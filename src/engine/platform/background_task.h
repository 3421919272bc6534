#pragma once
// One piece of work off the frame loop, given as short steps: on a worker
// thread where the platform has threads, one step after another; in a browser
// page without them, a few steps after each frame, within a slice of time that
// keeps the frames coming.
#include <atomic>
#include <functional>
#include <thread>

namespace eng {

class BackgroundTask {
 public:
  // Does one short step of the work; false once the work is done.
  using Step = std::function<bool()>;
  // The time the steps of every task may take after a frame, where they share the page's thread.
  static constexpr double kSliceSeconds = 0.008;

  BackgroundTask() = default;
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  // Stops a run still going and waits for it.
  ~BackgroundTask() { stop(); }

  // Starts the work; a run still going is stopped first.
  void start(Step step);
  // Stops the run between two steps and waits for it to end.
  void stop();
  // Asked by a step: the run is to end now.
  bool stopRequested() const { return stopRequested_; }

  // Where there are no threads: runs steps of the tasks going for up to
  // kSliceSeconds (the frame loop calls it after each frame).
  static void RunSlice();

 private:
  std::atomic<bool> stopRequested_{false};
  std::thread thread_;
  Step pending_;  // without threads: the work's next steps
};

}  // namespace eng
