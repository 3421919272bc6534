#pragma once
// A chain of cubic Bézier segments in local space: anchor points joined by two
// control handles each, sampled into a polyline.
#include <vector>

#include "engine/core/math.h"

namespace eng {

class BezierPath {
 public:
  // Segment i runs from points()[3i] through handles [3i+1], [3i+2] to [3i+3].
  // Extra trailing points that do not make a whole segment are ignored.
  explicit BezierPath(std::vector<Vec3> points = {});

  const std::vector<Vec3>& points() const { return points_; }
  int segmentCount() const;
  // Point on segment `segment` at parameter t in [0, 1].
  Vec3 evaluate(int segment, float t) const;
  // Points along the whole chain: `perSegment` even parameter steps per segment,
  // the first anchor included, each later segment adding its steps.
  std::vector<Vec3> sample(int perSegment) const;

 private:
  std::vector<Vec3> points_;
};

}  // namespace eng
