#pragma once
// Checks that every pair of dealt faces in a style stays clearly apart, for
// normal vision and for deuteranopia, and names the closest pair.
#include <string>
#include <vector>

#include "face_signature.h"
#include "face_tables.h"
#include "image.h"

namespace art {

struct FacePair {
  std::string a, b;
  float distance = 0.0f;
  Vision vision = Vision::Normal;
};

struct StyleReport {
  std::string folder;
  FacePair closestNormal, closestDeutan;
  std::vector<FacePair> tooClose;  // pairs under the threshold, either vision
  bool passed() const { return tooClose.empty(); }
  const FacePair& closest() const;
};

class DistinctnessCheck {
 public:
  // Faces closer than this look alike at a glance (see tools/bake/README.md
  // for the calibration: near twins stay under it, distinct faces above).
  static constexpr float kThreshold = 5.0f;

  // Compares the first `dealt` faces pairwise.
  static StyleReport check(const std::string& folder, const std::vector<std::string>& names,
                           const std::vector<bake::Image>& faces, int dealt = bake::kDealtFaces);
  // Every pair of the first `dealt` faces, in both visions.
  static std::vector<FacePair> allPairs(const std::vector<std::string>& names, const std::vector<bake::Image>& faces,
                                        int dealt = bake::kDealtFaces);
  // The baked Normal faces of a style; empty pictures where a file is missing.
  static std::vector<bake::Image> load(const std::string& assetDir, const bake::StyleTable& table);
  // A near twin of a face: moved by a few pixels, slightly blurred and dimmed,
  // as a copy drawn a little differently would be.
  static bake::Image nearTwin(const bake::Image& face);
  static std::string describe(const FacePair& pair);
};

}  // namespace art
