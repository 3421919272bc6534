#include "levels/level_layout.h"

#include <sstream>

#include "levels/level_text.h"
#include "levels/tile_size.h"

namespace levels {

namespace {

// The text after `prefix` up to the first comma or the line's end.
std::string Field(const std::string& line, const std::string& prefix) {
  const std::size_t from = line.find(prefix);
  if (from == std::string::npos) return "";
  const std::size_t start = from + prefix.size();
  const std::size_t end = line.find_first_of(",\r", start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

LevelLayout LevelLayout::FromTexts(const std::string& levelText, const std::string& shapeText) {
  LevelLayout layout;
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(levelText), level_text::ShapeBuffers(shapeText, false));
  if (parsed.error != level_text::LevelError::None) return layout;
  for (const level_text::ShapeRecord& s : parsed.shapes) {
    Anchor anchor;
    anchor.position = eng::Vec3(s.fields[3], s.fields[4], s.fields[5]) * 0.01f;
    anchor.euler = eng::Vec3(s.fields[6], s.fields[7], s.fields[8]) * 0.1f;
    anchor.layout = s.layout();
    layout.shapes.push_back(anchor);
  }
  std::istringstream lines(shapeText);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("// kind: ", 0) == 0) layout.kind = Field(line, "// kind: ");
    if (line.rfind("// layout ", 0) == 0) layout.shapeNames.push_back(Field(line, ": "));
  }
  for (const level_text::TileRecord& record : parsed.tiles) {
    Tile tile;
    tile.shape = record.shape;
    if (level_text::DecodeTile(record.record, tile.local, tile.euler)) layout.tiles.push_back(tile);
  }
  return layout;
}

float GridPitch() { return kTileSize * 1.05f; }

std::vector<OpeningView::Tile> LevelLayout::WorldTiles() const {
  std::vector<OpeningView::Tile> world;
  world.reserve(tiles.size());
  for (const Tile& t : tiles) {
    const Anchor& a = shapes[t.shape];
    world.push_back({t.shape, a.position + eng::QuatFromEuler(a.euler) * t.local, eng::QuatFromEuler(t.euler)});
  }
  return world;
}

std::vector<int> LevelLayout::tileShapes() const {
  std::vector<int> shapes;
  for (const Tile& t : tiles) shapes.push_back(t.shape);
  return shapes;
}

}  // namespace levels
