#include "levels/level_checker.h"

#include <algorithm>
#include <cmath>

#include "levels/level_layout.h"
#include "levels/level_text.h"
#include "levels/opening_framing.h"
#include "levels/sight_model.h"
#include "levels/tile_size.h"

namespace levels {

namespace {

constexpr int kFieldsNeeded = 9;
// Positions are stored in hundredths: closer than a tile side less a rounding step is overlap.
constexpr float kTouching = kTileSize - 0.02f;

bool Digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Shape(int shape) { return "shape " + std::to_string(shape); }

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
  // Taking every tile in reach until none is left shows whether the whole level can be cleared.
  const SightModel sight(layout);
  SightModel::State state = sight.Fresh();
  for (bool took = true; took;) {
    took = false;
    for (int t = 0; t < sight.tileCount(); ++t)
      if (sight.InReach(state, t)) sight.Remove(state, t), took = true;
  }
  const int stuck = static_cast<int>(std::count(state.gone.begin(), state.gone.end(), 0));
  if (stuck > 0)
    found.push_back({Problem::Unreachable, std::to_string(stuck) + " tiles that no pose of the camera ever reaches"});
  const OpeningFraming::Verdict view = OpeningFraming::Judge(levelText, shapeText);
  if (view.shape < 0) return;
  if (!view.fits)
    found.push_back({Problem::OffFrame, Shape(view.shape) + " is not whole in the play area at the opening view " +
                                            view.where});
  if (!view.clear)
    found.push_back({Problem::Blocked, "other shapes hide " + Shape(view.shape) + " at the opening view " + view.where});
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

}  // namespace levels
