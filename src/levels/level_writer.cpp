#include "levels/level_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "levels/level_text.h"

namespace levels {

namespace {

// Hundredths of a unit, as the position fields hold them.
int Hundredths(float units) { return static_cast<int>(std::lround(units * 100.0f)); }

// A cube looks the same turned by a quarter, so a tile takes its anchor's yaw
// brought into (-45, 45]: its top picture then stands upright to the opening
// camera. Stored without a sign, as the fields carry none.
int TileYaw(int anchorYaw) {
  int yaw = ((anchorYaw % 90) + 90) % 90;
  if (yaw > 45) yaw -= 90;
  return yaw < 0 ? yaw + 360 : yaw;
}

std::string Folder(const std::string& root, int difficulty, const char* kind) {
  return root + (difficulty != 0 ? "/MjH_" : "/MjE_") + kind;
}

bool WriteFile(const std::string& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

std::string LevelWriter::LevelText(const LevelPlan& plan) {
  std::string text;
  char line[96];
  for (std::size_t r = 0; r < plan.shapes.size(); ++r) {
    const PlacedShape& s = plan.shapes[r];
    std::snprintf(line, sizeof line, "%03d,000,%03d,%05d,%05d,%05d,0000,%04d,0000,000,000,000,\n",
                  static_cast<int>(r) + 1, static_cast<int>(r), Hundredths(s.x), Hundredths(s.y), Hundredths(s.z),
                  s.yawDegrees * 10);
    text += line;
  }
  return text + "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,\n";
}

std::string LevelWriter::ShapeText(const LevelPlan& plan) {
  const float half = GridPitch() * 0.5f;
  std::string text = std::string("// kind: ") + LevelKinds::Name(plan.kind) + "\n";
  if (!plan.tip.empty()) text += std::string(level_text::kTipComment) + plan.tip + "\n";
  char line[128];
  for (std::size_t r = 0; r < plan.shapes.size(); ++r) {
    const PlacedShape& s = plan.shapes[r];
    std::snprintf(line, sizeof line, "// layout %d: %s, %d tiles, %d x %d x %d\n", static_cast<int>(r),
                  s.shape.name().c_str(), s.shape.count(), s.shape.widthTiles(), s.shape.heightTiles(),
                  s.shape.depthTiles());
    text += line;
    // Tiles stand square on their anchor's turned grid.
    for (const HalfCell& t : s.shape.tiles()) {
      std::snprintf(line, sizeof line, "\"000,000,000,%05d,%05d,%05d,0000,%04d,0000*\" +\n",
                    Hundredths(t.x * half + 100.0f), Hundredths(t.y * half + 10.0f), Hundredths(t.z * half + 100.0f),
                    TileYaw(s.yawDegrees) * 10);
      text += line;
    }
    text += "\"z\" +\n";
  }
  return text;
}

bool LevelWriter::Writable(const LevelPlan& plan) {
  const float half = GridPitch() * 0.5f;
  for (const PlacedShape& s : plan.shapes) {
    if (Hundredths(s.x) < 0 || Hundredths(s.y) < 0 || Hundredths(s.z) < 0) return false;
    for (const HalfCell& t : s.shape.tiles())
      if (Hundredths(t.x * half + 100.0f) < 0 || Hundredths(t.z * half + 100.0f) < 0 || t.y < 0) return false;
  }
  return true;
}

std::string LevelWriter::LevelPath(const std::string& root, int difficulty, const std::string& name) {
  return Folder(root, difficulty, "level") + "/" + name + "_level.txt";
}

std::string LevelWriter::ShapePath(const std::string& root, int difficulty, const std::string& name) {
  return Folder(root, difficulty, "shape") + "/" + name + "_shape.txt";
}

bool LevelWriter::Write(const std::string& root, const LevelPlan& plan) {
  return WriteFile(LevelPath(root, plan.difficulty, plan.name), LevelText(plan)) &&
         WriteFile(ShapePath(root, plan.difficulty, plan.name), ShapeText(plan));
}

}  // namespace levels
