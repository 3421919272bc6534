#pragma once
// Checks that every pair of dealt faces in a style stays clearly apart, in
// normal vision and in each simulated colour blindness, and names the closest
// pair in each. The colour-blind friendly set must also keep its pairs apart
// by more than colour: see tools/bake/README.md for both thresholds.
#include <array>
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
  float required = 0.0f;  // the least distance the check asks of this pair in this vision
};

struct StyleReport {
  std::string folder;
  std::array<FacePair, kVisions.size()> closestIn{};  // by vision
  std::vector<FacePair> tooClose;                     // pairs under what they must keep, any vision
  bool passed() const { return tooClose.empty(); }
  // The closest pair over every vision.
  const FacePair& closest() const;
};

class DistinctnessCheck {
 public:
  // Faces closer than this look alike at a glance whoever looks (see
  // tools/bake/README.md for the calibration: near twins stay under it,
  // distinct faces above). Every set keeps it in every vision.
  static constexpr float kThreshold = 5.0f;
  // What the colour-blind friendly set keeps under each simulation: as far
  // apart as the closest pair of the picture styles in normal vision ...
  static constexpr float kColourBlindThreshold = 12.0f;
  // ... or, for a pair already closer than that in normal vision (told apart by
  // shape alone, as the characters), this share of its normal-vision distance.
  static constexpr float kKeptShare = 0.9f;

  // The least distance a pair `normal` apart in normal vision must keep in `vision`.
  static float Required(bake::FaceSet set, Vision vision, float normal);
  // Compares the first `dealt` faces pairwise.
  static StyleReport check(const std::string& folder, const std::vector<std::string>& names,
                           const std::vector<bake::Image>& faces, bake::FaceSet set = bake::FaceSet::Standard,
                           int dealt = bake::kDealtFaces);
  // Every pair of the first `dealt` faces, in every vision, with what each must keep.
  static std::vector<FacePair> allPairs(const std::vector<std::string>& names, const std::vector<bake::Image>& faces,
                                        bake::FaceSet set = bake::FaceSet::Standard, int dealt = bake::kDealtFaces);
  // The baked Normal faces of a style; empty pictures where a file is missing.
  static std::vector<bake::Image> load(const std::string& assetDir, const bake::StyleTable& table);
  // A near twin of a face: moved by a few pixels, slightly blurred and dimmed,
  // as a copy drawn a little differently would be.
  static bake::Image nearTwin(const bake::Image& face);
  static std::string describe(const FacePair& pair);
};

}  // namespace art
