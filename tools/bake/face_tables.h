#pragma once
// The picture names of the three tile styles, in face-index order, as the
// board looks them up; shared by the baker and the distinctness check. Every
// style comes in two face sets: the standard faces, and the colour-blind
// friendly ones, baked into folders of their own beside them ("MahjongCb").
#include <string>
#include <vector>

namespace bake {

enum class FaceSet { Standard, ColourBlind };

struct StyleTable {
  std::string style;               // "Mahjong", "Fruit", "Plant": what draws the faces
  std::string folder;              // the style's folder in this set: "Mahjong" or "MahjongCb"
  FaceSet set = FaceSet::Standard;
  std::vector<std::string> names;  // every baked face; the first 34 are dealt
};

constexpr int kDealtFaces = 34;

const std::vector<StyleTable>& StyleTables(FaceSet set = FaceSet::Standard);
// The folder suffix of a set: "" or "Cb".
const char* SetSuffix(FaceSet set);
// The body every style shares; also the picture of a blank face.
const std::string& BodyName();

}  // namespace bake
