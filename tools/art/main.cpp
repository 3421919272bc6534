// tripile-art: checks the baked faces of both face sets.
//   tripile-art check [ASSETDIR]      closest pair per style and vision; fails if any pair is too close
//   tripile-art calibrate [ASSETDIR]  distances of near twins and of the closest distinct pairs
#include <algorithm>
#include <cstdio>
#include <string>

#include "distinctness_check.h"
#include "face_tables.h"

namespace {

constexpr bake::FaceSet kSets[] = {bake::FaceSet::Standard, bake::FaceSet::ColourBlind};

const char* SetName(bake::FaceSet set) {
  return set == bake::FaceSet::ColourBlind ? "colour-blind friendly faces" : "standard faces";
}

bool MissingFaces(const bake::StyleTable& table, const std::vector<bake::Image>& faces) {
  bool missing = false;
  for (size_t i = 0; i < faces.size(); ++i)
    if (faces[i].width() == 0) {
      std::printf("%s: missing face %s\n", table.folder.c_str(), table.names[i].c_str());
      missing = true;
    }
  return missing;
}

int Check(const std::string& assetDir) {
  bool ok = true;
  for (bake::FaceSet set : kSets)
    for (const bake::StyleTable& table : bake::StyleTables(set)) {
      const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
      if (MissingFaces(table, faces)) {
        ok = false;
        continue;
      }
      const art::StyleReport report = art::DistinctnessCheck::check(table.folder, table.names, faces, set);
      std::printf("%s (%s): closest pairs\n", table.folder.c_str(), SetName(set));
      for (const art::FacePair& pair : report.closestIn)
        std::printf("  %-14s %s\n", bake::VisionName(pair.vision), art::DistinctnessCheck::describe(pair).c_str());
      for (const art::FacePair& pair : report.tooClose)
        std::printf("  too close: %s, needs %.2f\n", art::DistinctnessCheck::describe(pair).c_str(), pair.required);
      ok = report.passed() && ok;
    }
  std::printf("threshold %.2f in every vision; colour-blind friendly faces under each simulation %.2f, or %.0f %% of a "
              "closer pair's normal-vision distance: %s\n",
              art::DistinctnessCheck::kThreshold, art::DistinctnessCheck::kColourBlindThreshold,
              100.0f * art::DistinctnessCheck::kKeptShare, ok ? "all faces distinct" : "FAILED");
  return ok ? 0 : 1;
}

int Calibrate(const std::string& assetDir) {
  float twinMax = 0.0f;
  std::string twinName;
  for (bake::FaceSet set : kSets)
    for (const bake::StyleTable& table : bake::StyleTables(set)) {
      const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
      for (size_t i = 0; i < faces.size() && i < bake::kDealtFaces; ++i) {
        if (faces[i].width() == 0) continue;
        const art::FaceSignature a = art::FaceSignature::of(faces[i]);
        const art::FaceSignature b = art::FaceSignature::of(art::DistinctnessCheck::nearTwin(faces[i]));
        for (art::Vision v : art::kVisions) {
          const float d = art::FaceSignature::distance(a, b, v);
          if (d > twinMax) {
            twinMax = d;
            twinName = table.folder + "/" + table.names[i];
          }
        }
      }
    }
  std::printf("near twins: largest distance %.2f (%s)\n", twinMax, twinName.c_str());
  for (bake::FaceSet set : kSets)
    for (const bake::StyleTable& table : bake::StyleTables(set)) {
      const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
      for (art::Vision v : art::kVisions) {
        std::vector<art::FacePair> pairs = art::DistinctnessCheck::allPairs(table.names, faces, set);
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [v](const art::FacePair& p) { return p.vision != v; }),
                    pairs.end());
        std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.distance < y.distance; });
        for (size_t i = 0; i < pairs.size() && i < 5; ++i)
          std::printf("%s: %s\n", table.folder.c_str(), art::DistinctnessCheck::describe(pairs[i]).c_str());
      }
    }
  return Check(assetDir);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "check";
  const std::string assetDir = argc > 2 ? argv[2] : TRIPILE_ART_DEFAULT_ASSETS;
  if (command == "check") return Check(assetDir);
  if (command == "calibrate") return Calibrate(assetDir);
  std::fprintf(stderr, "usage: tripile-art check|calibrate [ASSETDIR]\n");
  return 2;
}
