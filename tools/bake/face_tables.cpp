#include "face_tables.h"

namespace bake {

namespace {

std::vector<std::string> Numbered(const std::string& prefix, const std::vector<int>& numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(prefix + (n < 10 ? "0" : "") + std::to_string(n));
  return out;
}

std::vector<std::string> MahjongNames() {
  std::vector<std::string> out;
  for (const char* suit : {"w", "c", "t"})
    for (int n = 1; n <= 9; ++n) out.push_back(std::string("mjpng_") + suit + std::to_string(n));
  for (const char* honour : {"ee", "ss", "ww", "nn", "cc", "ff", "bb"}) out.push_back(std::string("mjpng_") + honour);
  out.push_back("mjpng_none");  // face index 34: a code outside the table
  return out;
}

std::vector<std::string> FruitNames() {
  std::vector<int> numbers;
  for (int n = 1; n <= 36; ++n)
    if (n != 24 && n != 33) numbers.push_back(n);
  std::vector<std::string> out = Numbered("frpng_", numbers);
  out.push_back("frpng_none");
  return out;
}

std::vector<std::string> PlantNames() {
  return Numbered("plmat_", {1,  2,  3,  4,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                             22, 23, 25, 26, 27, 28, 29, 30, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42});
}

std::vector<StyleTable> TablesOf(FaceSet set) {
  std::vector<StyleTable> tables{{"Mahjong", "", set, MahjongNames()}, {"Fruit", "", set, FruitNames()},
                                 {"Plant", "", set, PlantNames()}};
  for (StyleTable& table : tables) table.folder = table.style + SetSuffix(set);
  return tables;
}

}  // namespace

const std::vector<StyleTable>& StyleTables(FaceSet set) {
  static const std::vector<StyleTable> standard = TablesOf(FaceSet::Standard);
  static const std::vector<StyleTable> colourBlind = TablesOf(FaceSet::ColourBlind);
  return set == FaceSet::ColourBlind ? colourBlind : standard;
}

const char* SetSuffix(FaceSet set) { return set == FaceSet::ColourBlind ? "Cb" : ""; }

const std::string& BodyName() {
  static const std::string body = "mjpng_xx";
  return body;
}

}  // namespace bake
