#pragma once
// A Bézier path on a scene object. Its sampled path lives in the object's
// space; the queries answer in world space through the object's transform.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/path/bezier_path.h"
#include "engine/path/vertex_path.h"

namespace eng {

class PathComponent : public Component {
 public:
  using Listener = std::function<void()>;

  // Samples per Bézier segment; fine enough that a flight looks smooth.
  static constexpr int kSamplesPerSegment = 48;

  const BezierPath& bezierPath() const { return bezier_; }
  // Replaces the curve, samples it anew and tells the listeners.
  void setBezierPath(BezierPath bezier);
  // The same with the curve's samples made once for every object that flies it.
  void setBezierPath(BezierPath bezier, std::shared_ptr<const VertexPath> sampled);
  // The sampled path in the object's space.
  const VertexPath& path() const { return *path_; }

  float length() const;  // in world units (the object's scale applied)
  Vec3 GetPointAtDistance(float distance, EndOfPathInstruction mode) const;
  float GetClosestDistanceAlongPath(const Vec3& worldPoint) const;

  // The path-changed event. A listener is removed by the id that adding returned.
  int addPathChangedListener(Listener listener);
  void removePathChangedListener(int id);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  // World-space scale along the path (uniform scale assumed).
  float worldScale() const;
  // The empty path of a component not given one yet, shared: most get theirs at once.
  static const std::shared_ptr<const VertexPath>& NoPath();

  BezierPath bezier_;
  std::shared_ptr<const VertexPath> path_ = NoPath();
  std::vector<Entry> listeners_;
  int nextId_ = 0;
};

}  // namespace eng
