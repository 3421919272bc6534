#include "engine/ads/callback_queue.h"

#include <utility>

namespace eng {

void CallbackQueue::post(float delaySeconds, std::function<void()> fn) {
  if (fn) pending_.push_back({delaySeconds, std::move(fn)});
}

void CallbackQueue::update(float deltaTime) {
  std::vector<std::function<void()>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remaining -= deltaTime;
    if (it->remaining <= 0.0f) {
      due.push_back(std::move(it->fn));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();
}

}  // namespace eng
