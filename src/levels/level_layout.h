#pragma once
// A packaged level read back through the game's parser: each tile's shape and
// place in its shape, each shape's anchor. What the solver and the pictures work from.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "levels/opening_view.h"

namespace levels {

struct LevelPlan;

// Grid pitch of the piles in world units: a tile side and a sliver of gap, so
// neighbouring tiles read as separate pieces.
float GridPitch();

struct LevelLayout {
  struct Tile {
    int shape = 0;
    eng::Vec3 local{0.0f};  // position in the shape's anchor
    eng::Vec3 euler{0.0f};  // the tile's own turn in the world, degrees
  };
  struct Anchor {
    eng::Vec3 position{0.0f};  // world position
    eng::Vec3 euler{0.0f};     // degrees
    int layout = 0;            // which of the shape text's layouts the shape's tiles come from
  };
  std::vector<Tile> tiles;
  std::vector<Anchor> shapes;
  // From the shape text's comments, which the game skips: the level's kind and
  // each layout's pile name (its family, as "sphere" of "sphere, solid, 33 tiles").
  std::string kind;
  std::vector<std::string> shapeNames;

  // Parses the two raw texts; an unusable level gives an empty layout.
  static LevelLayout FromTexts(const std::string& levelText, const std::string& shapeText);
  // A planned level as it reads once written and packaged.
  static LevelLayout FromPlan(const LevelPlan& plan);
  // Reads level `level` of `difficulty` from the LevelTab folder `root`; false when a file is missing.
  static bool FromFolder(const std::string& root, int difficulty, int level, LevelLayout& out);
  std::vector<int> tileShapes() const;
  // Every tile where the board places it: its pile, world centre and world turn.
  std::vector<OpeningView::Tile> WorldTiles() const;
};

}  // namespace levels
