#pragma once
// A page of every face of a style as it looks on a tile at phone scale, for
// reviewing the art at a glance; for the colour-blind friendly faces also as
// each kind of colour blindness sees them.
#include <string>
#include <vector>

#include "colour_vision.h"
#include "face_tables.h"
#include "image.h"
#include "lettering.h"

namespace bake {

class ContactSheet {
 public:
  static constexpr int kTile = 96;  // a tile face on a phone, in pixels

  // Loads the baked Normal faces of `table` from `assetDir`, as `vision` sees them.
  static Image build(const StyleTable& table, const std::string& assetDir, Lettering& lettering,
                     Vision vision = Vision::Normal);
  // The sheets of every vision, one under the other.
  static Image seen(const StyleTable& table, const std::string& assetDir, Lettering& lettering);
  // Any baked pictures (resource paths) fitted into cells of `cell` pixels.
  static Image gallery(const std::string& title, const std::vector<std::string>& paths, const std::string& assetDir,
                       Lettering& lettering, int cell, int columns);
};

}  // namespace bake
