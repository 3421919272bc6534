/*
 * Keeps a curve and its sampled form together and translates distance queries between world units
 * and the object's space. Distances are divided by the object's scale on the way in and multiplied
 * by it on the way out. Replacing the curve swaps both forms before the listeners run.
 */
#include "engine/path/path_component.h"

#include <algorithm>

namespace eng {

void PathComponent::setBezierPath(BezierPath bezier) {
  auto sampled = std::make_shared<const VertexPath>(bezier.sample(kSamplesPerSegment));
  setBezierPath(std::move(bezier), std::move(sampled));
}

// `sampled` must not be null, since the queries dereference it unchecked. A listener removed
// during the walk is still called this once, from the copy.
void PathComponent::setBezierPath(BezierPath bezier, std::shared_ptr<const VertexPath> sampled) {
  bezier_ = std::move(bezier);
  path_ = std::move(sampled);
  // A listener may remove itself: walk a copy.
  const std::vector<Entry> current = listeners_;
  for (const Entry& e : current)
    if (e.listener) e.listener();
}

const std::shared_ptr<const VertexPath>& PathComponent::NoPath() {
  static const auto none = std::make_shared<const VertexPath>();
  return none;
}

float PathComponent::worldScale() const {
  const GameObject* o = gameObject();
  return o ? o->lossyScale().x : 1.0f;
}

float PathComponent::length() const { return path_->length() * worldScale(); }

// At scale 2, world distance 10 looks up local distance 5. A scale of zero or less looks up
// distance 0.
Vec3 PathComponent::GetPointAtDistance(float distance, EndOfPathInstruction mode) const {
  const float scale = worldScale();
  const Vec3 local = path_->GetPointAtDistance(scale > 0.0f ? distance / scale : 0.0f, mode);
  const GameObject* o = gameObject();
  return o ? o->transformPoint(local) : local;
}

float PathComponent::GetClosestDistanceAlongPath(const Vec3& worldPoint) const {
  const GameObject* o = gameObject();
  const Vec3 local = o ? o->inverseTransformPoint(worldPoint) : worldPoint;
  return path_->GetClosestDistanceAlongPath(local) * worldScale();
}

// Ids count up from 1 and are not reused after a removal.
int PathComponent::addPathChangedListener(Listener listener) {
  listeners_.push_back({++nextId_, std::move(listener)});
  return nextId_;
}

void PathComponent::removePathChangedListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

}  // namespace eng
