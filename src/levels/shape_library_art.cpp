// Letters, animals and objects in voxel-art style. Art is drawn
// from the side, top row first; each digit says how many tiles deep that column
// of the picture is.
#include <map>

#include "levels/shape_library.h"

namespace levels {

namespace {

using Art = std::vector<std::string>;

const std::map<char, Art>& Font() {
  static const std::map<char, Art> font = {
      {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
      {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
      {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
      {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
      {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
      {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
      {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
      {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
      {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
      {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
      {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
  };
  return font;
}

const std::map<ShapeKind, Art>& Pictures() {
  static const std::map<ShapeKind, Art> pictures = {
      {ShapeKind::Cat, {"2.....2",
                        "22...22",
                        "3333333",
                        "3131313",
                        "3333333",
                        ".44444.",
                        "4444444",
                        "44.4.44"}},
      {ShapeKind::Fish, {"....2....",
                         "..33333..",
                         "2.3333313",
                         "223333333",
                         "2.33333..",
                         "....2...."}},
      {ShapeKind::Duck, {"....33..",
                         "....313.",
                         "....3311",
                         "2...33..",
                         "2344443.",
                         ".444444.",
                         "..4444.."}},
      {ShapeKind::Turtle, {"...333...",
                           "..55555.3",
                           ".5555555.",
                           "555555553",
                           "2.2...2.2"}},
      {ShapeKind::Rabbit, {".2.2.",
                           ".2.2.",
                           ".2.2.",
                           "33333",
                           "31313",
                           "33333",
                           "44444",
                           "44444",
                           "4.4.4"}},
      {ShapeKind::Owl, {"3...3",
                        "33333",
                        "21312",
                        "33133",
                        "44444",
                        "44444",
                        "4.4.4"}},
      {ShapeKind::House, {"...3...",
                          "..555..",
                          ".55555.",
                          "5555555",
                          "5533355",
                          "5535355",
                          "5555355"}},
      {ShapeKind::Tree, {"..333..",
                         ".55555.",
                         "5555555",
                         "5555555",
                         ".55555.",
                         "...2...",
                         "...2...",
                         "..222.."}},
      {ShapeKind::Mushroom, {"..555..",
                             ".55555.",
                             "5555555",
                             "..222..",
                             "..222..",
                             "..222.."}},
      {ShapeKind::Cup, {"4444.",
                        "4..41",
                        "4..4.1",
                        "4..41",
                        "4444.",
                        ".44.."}},
      {ShapeKind::Rocket, {"..1..",
                           ".333.",
                           ".333.",
                           ".313.",
                           ".333.",
                           ".333.",
                           "23332",
                           "2.1.2"}},
      {ShapeKind::Boat, {"...2.....",
                         "...22....",
                         "...222...",
                         "...2222..",
                         "...2.....",
                         "44444444.",
                         ".444444.."}},
      {ShapeKind::Snowman, {"..22..",
                            ".3333.",
                            ".3133.",
                            ".3333.",
                            "555555",
                            "555555",
                            ".5555."}},
      {ShapeKind::Castle, {"2.2...2.2",
                           "222...222",
                           "222323222",
                           "333333333",
                           "333.3.333",
                           "333...333"}},
  };
  return pictures;
}

}  // namespace

VoxelShape ShapeLibrary::Letter(int size, int variant) {
  const char letter = Letters()[static_cast<std::size_t>(variant) % Letters().size()];
  return Extrude(Font().at(letter), size);
}

VoxelShape ShapeLibrary::Art(ShapeKind kind, int size) {
  const auto& pictures = Pictures();
  auto it = pictures.find(kind);
  return it == pictures.end() ? VoxelShape() : FromArt(it->second, size);
}

}  // namespace levels
