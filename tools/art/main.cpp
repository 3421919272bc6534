// tripile-art: checks the baked faces.
//   tripile-art check [ASSETDIR]      closest pairs per style; fails if any pair is too close
//   tripile-art calibrate [ASSETDIR]  distances of near twins and of the closest distinct pairs
#include <algorithm>
#include <cstdio>
#include <string>

#include "distinctness_check.h"
#include "face_tables.h"

namespace {

int Check(const std::string& assetDir) {
  bool ok = true;
  for (const bake::StyleTable& table : bake::StyleTables()) {
    const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
    for (size_t i = 0; i < faces.size(); ++i)
      if (faces[i].width() == 0) {
        std::printf("%s: missing face %s\n", table.folder.c_str(), table.names[i].c_str());
        ok = false;
      }
    if (!ok) continue;
    const art::StyleReport report = art::DistinctnessCheck::check(table.folder, table.names, faces);
    std::printf("%s: closest pair %s; closest in normal vision %s\n", table.folder.c_str(),
                art::DistinctnessCheck::describe(report.closest()).c_str(),
                art::DistinctnessCheck::describe(report.closestNormal).c_str());
    for (const art::FacePair& pair : report.tooClose)
      std::printf("%s: too close: %s\n", table.folder.c_str(), art::DistinctnessCheck::describe(pair).c_str());
    ok = report.passed() && ok;
  }
  std::printf("threshold %.2f: %s\n", art::DistinctnessCheck::kThreshold, ok ? "all faces distinct" : "FAILED");
  return ok ? 0 : 1;
}

int Calibrate(const std::string& assetDir) {
  float twinMax = 0.0f;
  std::string twinName;
  for (const bake::StyleTable& table : bake::StyleTables()) {
    const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
    for (size_t i = 0; i < faces.size() && i < bake::kDealtFaces; ++i) {
      if (faces[i].width() == 0) continue;
      const art::FaceSignature a = art::FaceSignature::of(faces[i]);
      const art::FaceSignature b = art::FaceSignature::of(art::DistinctnessCheck::nearTwin(faces[i]));
      for (art::Vision v : {art::Vision::Normal, art::Vision::Deutan}) {
        const float d = art::FaceSignature::distance(a, b, v);
        if (d > twinMax) {
          twinMax = d;
          twinName = table.names[i];
        }
      }
    }
  }
  std::printf("near twins: largest distance %.2f (%s)\n", twinMax, twinName.c_str());
  for (const bake::StyleTable& table : bake::StyleTables()) {
    const std::vector<bake::Image> faces = art::DistinctnessCheck::load(assetDir, table);
    std::vector<art::FacePair> pairs = art::DistinctnessCheck::allPairs(table.names, faces);
    std::sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.distance < y.distance; });
    for (size_t i = 0; i < pairs.size() && i < 8; ++i)
      std::printf("%s: %s\n", table.folder.c_str(), art::DistinctnessCheck::describe(pairs[i]).c_str());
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
