// A level text and a shape text, as two parts of one input split at the first
// zero byte, through the cleaning and the parse with the board's caps, and
// every kept tile record through the tile decoder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view level = input.substr(0, split);
  const std::string_view shape = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const level_text::ParsedLevel parsed =
      level_text::ParseLevel(level_text::MyTrimA(level), level_text::ShapeBuffers(shape, false),
                             {.maxShapes = 50, .maxTiles = 1000});
  eng::Vec3 position, angles;
  for (const level_text::TileRecord& tile : parsed.tiles) level_text::DecodeTile(tile.record, position, angles);
  return 0;
}
