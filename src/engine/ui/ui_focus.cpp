#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace eng {

namespace {

// A target more than this far to the side of the way asked, for each unit along it, is not that way.
constexpr float kConeSlope = 2.0f;
// Side offset weighs more than distance along: the next one in the row before the one beyond it.
constexpr float kSideWeight = 2.5f;

// Ahead of `from` in `direction`, and how far that way it lies counting its offset to the side.
std::optional<float> Score(Vec2 from, Vec2 to, Vec2 direction, bool cone) {
  const Vec2 d = to - from;
  const float along = glm::dot(d, direction);
  const float side = std::fabs(d.x * direction.y - d.y * direction.x);
  if (along <= 1.0f || (cone && side > along * kConeSlope)) return std::nullopt;
  return along + kSideWeight * side;
}

}  // namespace

int UiFocus::find(const Key& key) const {
  for (int i = 0; i < static_cast<int>(targets_.size()); ++i)
    if (targets_[i].source == key.source && targets_[i].key == key.key) return i;
  return -1;
}

void UiFocus::focusOn(int index) {
  index_ = index;
  if (index < 0) {
    focus_.reset();
    return;
  }
  focus_ = Key{targets_[index].source, targets_[index].key};
  lastPoint_ = targets_[index].point;
}

void UiFocus::refresh(std::vector<FocusTarget> targets) {
  targets_ = std::move(targets);
  const int kept = focus_ ? find(*focus_) : -1;
  if (kept >= 0) {
    const int first = chosen_ ? -1 : firstTarget();
    return focusOn(first >= 0 && targets_[first].priority > targets_[kept].priority ? first : kept);
  }
  // Lost: the nearest of the same kind (the next tile of the pile after a take, a switch's
  // other state), else the first; and the first whenever it ranks higher (a dialog that opened).
  int nearest = -1;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; focus_ && i < static_cast<int>(targets_.size()); ++i) {
    if (targets_[i].source != focus_->source) continue;
    const float d = glm::distance(targets_[i].point, lastPoint_);
    if (d < best) best = d, nearest = i;
  }
  chosen_ = false;
  const int first = firstTarget();
  focusOn(nearest >= 0 && targets_[nearest].priority >= targets_[first].priority ? nearest : first);
}

std::vector<int> UiFocus::readingOrder() const {
  std::vector<int> order(targets_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return targets_[a].point.y > targets_[b].point.y; });
  // Rows from the top: a row holds the targets whose middles lie within half the first one's height; each left to right.
  for (std::size_t row = 0; row < order.size();) {
    const FocusTarget& first = targets_[order[row]];
    std::size_t end = row + 1;
    while (end < order.size() && first.point.y - targets_[order[end]].point.y <= first.rect.w * 0.5f) ++end;
    std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(row), order.begin() + static_cast<std::ptrdiff_t>(end),
                     [&](int a, int b) { return targets_[a].point.x < targets_[b].point.x; });
    row = end;
  }
  return order;
}

int UiFocus::firstTarget() const {
  int first = -1;
  for (int i : readingOrder())
    if (first < 0 || targets_[i].priority > targets_[first].priority) first = i;
  return first;
}

bool UiFocus::move(Vec2 direction) {
  if (index_ < 0) {
    focusOn(firstTarget());
    return index_ >= 0;
  }
  const Vec2 from = targets_[index_].point;
  for (bool cone : {true, false}) {
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(targets_.size()); ++i) {
      if (i == index_) continue;
      const std::optional<float> score = Score(from, targets_[i].point, direction, cone);
      if (score && *score < bestScore) bestScore = *score, best = i;
    }
    if (best >= 0) {
      chosen_ = true;
      focusOn(best);
      return true;
    }
  }
  return false;
}

void UiFocus::step(int delta) {
  const std::vector<int> order = readingOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), index_);
  if (at == order.end()) return focusOn(firstTarget());
  const int n = static_cast<int>(order.size());
  const int position = static_cast<int>(at - order.begin());
  chosen_ = true;
  focusOn(order[((position + delta) % n + n) % n]);
}

const FocusTarget* UiFocus::focused() const { return index_ >= 0 ? &targets_[index_] : nullptr; }

bool UiFocus::on(const FocusSource* source, std::uint64_t key) const {
  return focus_ && focus_->source == source && focus_->key == key;
}

}  // namespace eng
