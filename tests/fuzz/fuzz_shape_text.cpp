// A shape text through the comment mask, the cleaning and the split into
// layouts, then every layout named by a level of one shape per layout.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "levels/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view shape(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> layouts = level_text::ShapeBuffers(shape, false);
  std::string level;
  for (std::size_t i = 0; i < layouts.size() && i < 60; ++i)
    level += "001,000," + std::to_string(i) + ",10000,01000,10000,0000,0000,0000,000,000,000,";
  level += "999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,";
  const level_text::ParsedLevel parsed = level_text::ParseLevel(level, layouts, {.maxShapes = 50, .maxTiles = 1000});
  eng::Vec3 position, angles;
  for (const level_text::TileRecord& tile : parsed.tiles) level_text::DecodeTile(tile.record, position, angles);
  return 0;
}
