// The level editor's two working files as a text reader sees them (lines
// trimmed, ended by CR LF), the editor's own split of the shape file, and the
// parse: the two files are the parts of one input split at the first zero byte.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string levelFile = level_text::CleanFileLines(input.substr(0, split));
  const std::string shapeFile =
      level_text::CleanFileLines(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(levelFile), level_text::ShapeBuffers(shapeFile, true),
                             {.maxShapes = 50, .maxTiles = 1000});
  eng::Vec3 position, angles;
  for (const level_text::TileRecord& tile : parsed.tiles) level_text::DecodeTile(tile.record, position, angles);
  return 0;
}
