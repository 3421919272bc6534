#include "engine/render/retained_ui.h"

#include <cmath>
#include <unordered_map>

#include "engine/render/retained_view.h"

namespace eng {

namespace {

float Area(const PixelRect& r) { return static_cast<float>(r.width()) * static_cast<float>(r.height()); }

// The digests of `a` that `b` holds too (as often as both do), in `a`'s order.
std::vector<std::uint64_t> Shared(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  std::unordered_map<std::uint64_t, int> count;
  for (std::uint64_t d : b) ++count[d];
  std::vector<std::uint64_t> out;
  for (std::uint64_t d : a)
    if (auto it = count.find(d); it != count.end() && it->second > 0) --it->second, out.push_back(d);
  return out;
}

}  // namespace

void RetainedUi::gather(const std::vector<UiBatch>& batches, Vec2 screen) {
  now_.clear();
  batchStart_.clear();
  const PixelRect whole = PixelRect::Whole(screen);
  for (const UiBatch& batch : batches) {
    batchStart_.push_back(now_.size());
    const std::uint64_t shown = PassDigest().add(batch.texture.get()).add(static_cast<std::uint64_t>(batch.additive)).value();
    // A render texture's pixels change unseen: a UI showing one is never the same twice.
    const bool changing = batch.texture && batch.texture->isRenderTarget;
    for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
      PassDigest d;
      d.add(shown);
      const Vec2 a = batch.vertices[i].position, b = batch.vertices[i + 1].position, c = batch.vertices[i + 2].position;
      for (size_t k = i; k < i + 3; ++k) {
        const UiDrawVertex& v = batch.vertices[k];
        d.add(v.position).add(v.uv).add(v.color);
      }
      if (changing) d.add(passes_);
      const Vec2 lo = glm::min(glm::min(a, b), c), hi = glm::max(glm::max(a, b), c);
      const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
      now_.push_back({d.value(), PixelRect::Covering(lo / screen, hi / screen, screen).grown(1).intersected(whole), area});
    }
  }
  batchStart_.push_back(now_.size());
}

bool RetainedUi::changes(std::vector<PixelRect>& cells) const {
  std::vector<std::uint64_t> before, now;
  for (const Triangle& t : last_) before.push_back(t.digest);
  for (const Triangle& t : now_) now.push_back(t.digest);
  if (Shared(before, now) != Shared(now, before)) return false;
  std::unordered_map<std::uint64_t, int> inNow, inBefore;
  for (std::uint64_t d : now) ++inNow[d];
  for (std::uint64_t d : before) ++inBefore[d];
  std::vector<PixelRect> rects;
  for (const Triangle& t : last_)
    if (auto it = inNow.find(t.digest); it == inNow.end() || it->second-- <= 0) rects.push_back(t.rect);
  for (const Triangle& t : now_)
    if (auto it = inBefore.find(t.digest); it == inBefore.end() || it->second-- <= 0) rects.push_back(t.rect);
  cells = CellCover(rects, screen_, kCell);
  return true;
}

// The pixels drawn to redraw `parts` (the triangles reaching them, as far as they reach) and lay the UI over.
float RetainedUi::partsCost(const std::vector<PixelRect>& parts) const {
  float cost = 0.0f;
  for (const PixelRect& r : cover_) cost += Area(r);
  for (const PixelRect& part : parts) {
    cost += Area(part);  // the clear
    for (const Triangle& t : now_)
      if (const PixelRect in = t.rect.intersected(part); !in.empty())
        cost += std::min(t.area, Area(in));
  }
  return cost;
}

RetainedUi::Plan RetainedUi::plan(const std::vector<UiBatch>& batches, Vec2 screen) {
  ++passes_;
  gather(batches, screen);
  Plan plan;
  std::vector<PixelRect> changed;
  const bool comparable = screen == screen_ && changes(changed);
  const bool same = comparable && changed.empty();
  screen_ = screen;
  if (kept_ && same) {
    plan.work = Work::Nothing;
  } else if (kept_ && comparable) {
    plan.work = Work::Parts;
    plan.parts = std::move(changed);
  } else {
    // Kept anew only once it stands still for a frame; meanwhile drawn straight.
    plan.work = same ? Work::All : Work::Straight;
  }
  if (plan.work == Work::All || plan.work == Work::Parts) {
    std::vector<PixelRect> all;
    for (const Triangle& t : now_) all.push_back(t.rect);
    cover_ = CellCover(all, screen, kCell);
  }
  if (plan.work == Work::Parts) {
    float straight = 0.0f;
    for (const Triangle& t : now_) straight += t.area;
    if (partsCost(plan.parts) >= straight * kStraightCost) plan = {Work::Straight, {}};
  }
  kept_ = plan.work != Work::Straight;
  last_.swap(now_);
  return plan;
}

std::vector<size_t> RetainedUi::reaching(size_t batch, const std::vector<PixelRect>& parts) const {
  std::vector<size_t> out;
  if (batch + 1 >= batchStart_.size()) return out;
  // The last planned UI's triangles now sit in last_.
  for (size_t t = batchStart_[batch]; t < batchStart_[batch + 1]; ++t)
    for (const PixelRect& part : parts)
      if (!last_[t].rect.intersected(part).empty()) {
        out.push_back((t - batchStart_[batch]) * 3);
        break;
      }
  return out;
}

}  // namespace eng
