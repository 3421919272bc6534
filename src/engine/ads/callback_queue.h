#pragma once
// Callbacks due after a delay in frame time: how the local services answer
// "later", as a remote service would.
#include <functional>
#include <vector>

namespace eng {

class CallbackQueue {
 public:
  // Runs `fn` once `delaySeconds` of update() time have passed (0: on the next update).
  void post(float delaySeconds, std::function<void()> fn);
  // Advances the clock and runs what fell due, oldest first; callbacks posted meanwhile wait.
  void update(float deltaTime);
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    float remaining;
    std::function<void()> fn;
  };
  std::vector<Pending> pending_;
};

}  // namespace eng
