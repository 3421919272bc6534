#pragma once
// Writes a planned level as its two packaged texts: the level text (one record
// per shape and the terminator) and the shape text (one layout per shape).
#include <string>

#include "levels/level_plan.h"

namespace levels {

class LevelWriter {
 public:
  static std::string LevelText(const LevelPlan& plan);
  static std::string ShapeText(const LevelPlan& plan);
  // "<root>/MjE_level/<name>_level.txt" and the three siblings.
  static std::string LevelPath(const std::string& root, int difficulty, const std::string& name);
  static std::string ShapePath(const std::string& root, int difficulty, const std::string& name);
  // True when every number of the plan fits its field: the fields carry no sign,
  // so tiles reach at most 100 units either side of their anchor, and anchors stand at 0 or more.
  static bool Writable(const LevelPlan& plan);
  // Writes both texts under `root`, making the folders; false when a file cannot be written.
  static bool Write(const std::string& root, const LevelPlan& plan);
};

}  // namespace levels
