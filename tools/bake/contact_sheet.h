#pragma once
// A page of every face of a style as it looks on a tile at phone scale, for
// reviewing the art at a glance.
#include <string>
#include <vector>

#include "face_tables.h"
#include "image.h"
#include "lettering.h"

namespace bake {

class ContactSheet {
 public:
  static constexpr int kTile = 96;  // a tile face on a phone, in pixels

  // Loads the baked Normal faces of `table` from `assetDir`.
  static Image build(const StyleTable& table, const std::string& assetDir, Lettering& lettering);
  // Any baked pictures (resource paths) fitted into cells of `cell` pixels.
  static Image gallery(const std::string& title, const std::vector<std::string>& paths, const std::string& assetDir,
                       Lettering& lettering, int cell, int columns);
};

}  // namespace bake
