#include "level_layout.h"

#include "board/board_resources.h"
#include "board/level_text.h"

namespace levels {

LevelLayout LevelLayout::FromTexts(const std::string& levelText, const std::string& shapeText) {
  LevelLayout layout;
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(levelText), level_text::ShapeBuffers(shapeText, false));
  if (parsed.error != level_text::LevelError::None) return layout;
  for (const level_text::ShapeRecord& s : parsed.shapes) {
    Anchor anchor;
    anchor.position = eng::Vec3(s.fields[3], s.fields[4], s.fields[5]) * 0.01f;
    anchor.euler = eng::Vec3(s.fields[6], s.fields[7], s.fields[8]) * 0.1f;
    layout.shapes.push_back(anchor);
  }
  for (const level_text::TileRecord& record : parsed.tiles) {
    Tile tile;
    tile.shape = record.shape;
    eng::Vec3 angles;
    if (level_text::DecodeTile(record.record, tile.local, angles)) layout.tiles.push_back(tile);
  }
  return layout;
}

float GridPitch() { return kTileSize * 1.05f; }

std::vector<int> LevelLayout::tileShapes() const {
  std::vector<int> shapes;
  for (const Tile& t : tiles) shapes.push_back(t.shape);
  return shapes;
}

}  // namespace levels
