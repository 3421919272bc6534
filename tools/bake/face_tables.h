#pragma once
// The picture names of the three tile styles, in face-index order, as the
// board looks them up; shared by the baker and the distinctness check.
#include <string>
#include <vector>

namespace bake {

struct StyleTable {
  std::string folder;              // "Mahjong", "Fruit", "Plant"
  std::vector<std::string> names;  // every baked face; the first 34 are dealt
};

constexpr int kDealtFaces = 34;

const std::vector<StyleTable>& StyleTables();
// The body every style shares; also the picture of a blank face.
const std::string& BodyName();

}  // namespace bake
