#include "level_checker.h"

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "board/board_resources.h"
#include "board/level_text.h"
#include "board/table_name.h"
#include "level_layout.h"
#include "level_writer.h"
#include "opening_view.h"

namespace levels {

namespace {

constexpr int kLevels = 180;
constexpr int kFieldsNeeded = 9;
// Positions are stored in hundredths: closer than a tile side less a rounding step is overlap.
constexpr float kTouching = kTileSize - 0.02f;

bool Digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Shape(int shape) { return "shape " + std::to_string(shape); }

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

std::string LevelLabel(int difficulty, int level) {
  return std::string(difficulty != 0 ? "H-" : "E-") + std::to_string(level + 1) + " " +
         TableName::LevelName(difficulty, level);
}

// Problems of the level text alone: the parser's verdict and stray characters.
void CheckLevelRecords(const std::string& cleaned, const level_text::ParsedLevel& parsed, std::vector<Finding>& found) {
  using level_text::LevelError;
  if (parsed.error == LevelError::TooShort) found.push_back({Problem::TooShort, "level text too short"});
  if (parsed.error == LevelError::Format)
    found.push_back({Problem::FieldCount, "level text fields are not 12 per record"});
  if (parsed.error == LevelError::OutOfRange)
    found.push_back({Problem::LayoutOutOfRange, "layout out of range in record " +
                                                    std::to_string(parsed.shapes.size() - 1)});
  const std::vector<std::string> pieces = level_text::Split(cleaned, ',');
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    if (!Digits(pieces[i])) {
      found.push_back({Problem::StrayCharacter, "level field " + std::to_string(i) + " is not a plain number"});
      break;
    }
  if (static_cast<int>(parsed.shapes.size()) > LevelChecker::kMaxShapes)
    found.push_back({Problem::TooManyShapes, std::to_string(parsed.shapes.size()) + " shapes, more than 16"});
}

}  // namespace

void LevelChecker::CheckShapeTiles(int shape, const std::vector<std::string>& records, std::vector<Finding>& found) {
  if (records.empty()) found.push_back({Problem::EmptyShape, Shape(shape) + " has no tiles"});
  if (records.size() % 3 != 0)
    found.push_back({Problem::NotTriples, Shape(shape) + " has " + std::to_string(records.size()) +
                                              " tiles, not a multiple of 3"});
  std::vector<eng::Vec3> positions;
  for (std::size_t t = 0; t < records.size(); ++t) {
    const std::vector<std::string> fields = level_text::Split(records[t], ',');
    const std::string tile = Shape(shape) + " tile " + std::to_string(t);
    if (fields.size() < kFieldsNeeded) {
      found.push_back({Problem::FewFields, tile + " has " + std::to_string(fields.size()) + " fields"});
      continue;
    }
    for (int f = 0; f < kFieldsNeeded; ++f)
      if (!Digits(fields[f])) {
        found.push_back({Problem::StrayCharacter, tile + " field " + std::to_string(f) + " is not a plain number"});
        break;
      }
    eng::Vec3 p, angles;
    level_text::DecodeTile(records[t], p, angles);
    if (p.y < 0.0f) found.push_back({Problem::BelowAnchor, tile + " is below the anchor"});
    for (std::size_t o = 0; o < positions.size(); ++o) {
      const eng::Vec3 d = glm::abs(positions[o] - p);
      if (d.x < kTouching && d.y < kTouching && d.z < kTouching) {
        found.push_back({Problem::Overlap, tile + " overlaps tile " + std::to_string(o)});
        break;
      }
    }
    positions.push_back(p);
  }
}

void LevelChecker::CheckLayout(const std::string& levelText, const std::string& shapeText, std::vector<Finding>& found) {
  const LevelLayout layout = LevelLayout::FromTexts(levelText, shapeText);
  std::vector<eng::Vec3> world;
  for (const LevelLayout::Tile& t : layout.tiles) {
    const LevelLayout::Anchor& a = layout.shapes[t.shape];
    world.push_back(a.position + eng::QuatFromEuler(a.euler) * t.local);
  }
  // Centres closer than nearly a tile side, whatever the turns of the two shapes.
  for (std::size_t i = 0; i < world.size(); ++i)
    for (std::size_t j = i + 1; j < world.size(); ++j)
      if (layout.tiles[i].shape != layout.tiles[j].shape && glm::length(world[i] - world[j]) < kTileSize * 0.95f) {
        found.push_back({Problem::ShapesOverlap, Shape(layout.tiles[i].shape) + " and " + Shape(layout.tiles[j].shape) +
                                                     " share space"});
        i = world.size();
        break;
      }
  const OpeningView::Verdict view = OpeningView().Judge(layout);
  if (view.shape < 0) return;
  char extent[96];
  std::snprintf(extent, sizeof extent, " (%.3f to %.3f of the height, %.3f to %.3f of the width)", view.low, view.high,
                view.left, view.right);
  if (!view.fits)
    found.push_back({Problem::OffFrame, Shape(view.shape) + " reaches out of the free band at the opening view" + extent});
  if (view.blockedBy >= 0)
    found.push_back({Problem::Blocked, Shape(view.blockedBy) + " stands between " + Shape(view.shape) +
                                           " and the opening camera"});
}

std::vector<Finding> LevelChecker::CheckTexts(const std::string& levelText, const std::string& shapeText, int* tiles) {
  std::vector<Finding> found;
  const std::string cleaned = level_text::MyTrimA(levelText);
  const level_text::ParsedLevel parsed = level_text::ParseLevel(cleaned, level_text::ShapeBuffers(shapeText, false));
  CheckLevelRecords(cleaned, parsed, found);
  if (tiles) *tiles = static_cast<int>(parsed.tiles.size());
  if (parsed.error != level_text::LevelError::None) return found;
  if (parsed.tiles.size() > kMaxTiles)
    found.push_back({Problem::TooManyTiles, std::to_string(parsed.tiles.size()) + " tiles, more than 1000"});
  std::vector<std::vector<std::string>> byShape(parsed.shapes.size());
  for (const level_text::TileRecord& t : parsed.tiles) byShape[t.shape].push_back(t.record);
  for (std::size_t s = 0; s < byShape.size(); ++s) CheckShapeTiles(static_cast<int>(s), byShape[s], found);
  CheckLayout(levelText, shapeText, found);
  return found;
}

CheckSummary LevelChecker::CheckFolder(const std::string& root, std::ostream& out) {
  CheckSummary summary;
  auto report = [&](Problem kind, const std::string& line) {
    out << line << "\n";
    summary.findings.push_back({kind, line});
    ++summary.problems;
  };
  std::set<std::string> expected;
  for (int difficulty = 0; difficulty < 2; ++difficulty)
    for (int level = 0; level < kLevels; ++level) {
      const std::string& name = TableName::LevelName(difficulty, level);
      const std::string label = LevelLabel(difficulty, level);
      const std::string paths[2] = {LevelWriter::LevelPath(root, difficulty, name),
                                    LevelWriter::ShapePath(root, difficulty, name)};
      std::string texts[2];
      bool both = true;
      for (int k = 0; k < 2; ++k) {
        expected.insert(std::filesystem::path(paths[k]).lexically_normal().string());
        if (ReadFile(paths[k], texts[k])) {
          ++summary.files;
        } else {
          report(Problem::Unresolved, label + ": " + paths[k] + " not found");
          both = false;
        }
      }
      if (!both) continue;
      ++summary.levels;
      int tiles = 0;
      for (const Finding& f : CheckTexts(texts[0], texts[1], &tiles)) report(f.kind, label + ": " + f.text);
      summary.tiles += tiles;
    }
  for (const char* folder : {"MjE_level", "MjE_shape", "MjH_level", "MjH_shape"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root + "/" + folder, error)) {
      const std::string path = entry.path().lexically_normal().string();
      if (expected.count(path)) continue;
      report(Problem::NotInCatalogue, path + ": not a catalogue name");
    }
  }
  out << "checked " << summary.files << " files, " << summary.levels << " levels, " << summary.tiles << " tiles: "
      << summary.problems << (summary.problems == 1 ? " problem\n" : " problems\n");
  return summary;
}

}  // namespace levels
