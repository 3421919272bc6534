#include "distinctness_check.h"

#include <algorithm>
#include <cstdio>

namespace art {

const FacePair& StyleReport::closest() const {
  return *std::min_element(closestIn.begin(), closestIn.end(),
                           [](const FacePair& x, const FacePair& y) { return x.distance < y.distance; });
}

float DistinctnessCheck::Required(bake::FaceSet set, Vision vision, float normal) {
  if (set != bake::FaceSet::ColourBlind || vision == Vision::Normal) return kThreshold;
  return std::max(kThreshold, std::min(kColourBlindThreshold, kKeptShare * normal));
}

std::vector<FacePair> DistinctnessCheck::allPairs(const std::vector<std::string>& names,
                                                  const std::vector<bake::Image>& faces, bake::FaceSet set, int dealt) {
  const int n = std::min({dealt, static_cast<int>(names.size()), static_cast<int>(faces.size())});
  std::vector<FaceSignature> sigs;
  for (int i = 0; i < n; ++i) sigs.push_back(FaceSignature::of(faces[i]));
  std::vector<FacePair> pairs;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const float normal = FaceSignature::distance(sigs[i], sigs[j], Vision::Normal);
      for (Vision v : kVisions) {
        const float d = v == Vision::Normal ? normal : FaceSignature::distance(sigs[i], sigs[j], v);
        pairs.push_back({names[i], names[j], d, v, Required(set, v, normal)});
      }
    }
  return pairs;
}

StyleReport DistinctnessCheck::check(const std::string& folder, const std::vector<std::string>& names,
                                     const std::vector<bake::Image>& faces, bake::FaceSet set, int dealt) {
  StyleReport report;
  report.folder = folder;
  for (FacePair& closest : report.closestIn) closest.distance = 1e9f;
  for (const FacePair& pair : allPairs(names, faces, set, dealt)) {
    FacePair& closest = report.closestIn[static_cast<size_t>(pair.vision)];
    if (pair.distance < closest.distance) closest = pair;
    if (pair.distance < pair.required) report.tooClose.push_back(pair);
  }
  return report;
}

std::vector<bake::Image> DistinctnessCheck::load(const std::string& assetDir, const bake::StyleTable& table) {
  std::vector<bake::Image> faces;
  for (const std::string& name : table.names)
    faces.push_back(bake::Image::loadPng(assetDir + "/Cells/Material/Normal/" + table.folder + "/" + name + ".png"));
  return faces;
}

bake::Image DistinctnessCheck::nearTwin(const bake::Image& face) {
  const float w = static_cast<float>(face.width()), h = static_cast<float>(face.height());
  bake::Image twin = face;
  twin.draw(face, w / 256.0f, w / 256.0f, w, h);
  twin = twin.blurred(w / 256.0f);
  twin.shade([](bake::Vec2) { return 0.97f; });
  return twin;
}

std::string DistinctnessCheck::describe(const FacePair& pair) {
  char text[200];
  std::snprintf(text, sizeof text, "%s / %s %.2f (%s)", pair.a.c_str(), pair.b.c_str(), pair.distance,
                bake::VisionName(pair.vision));
  return text;
}

}  // namespace art
