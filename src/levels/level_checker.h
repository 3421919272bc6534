#pragma once
// Proves the packaged levels with the game's own parser: every level loads,
// every shape is a pile the board can deal, the player can clear every tile
// through the play camera's reach (sight_model.h), no two shapes share space,
// and the opening view frames the first pile (opening_framing.h).
#include <ostream>
#include <string>
#include <vector>

namespace levels {

enum class Problem {
  TooShort,          // fewer than two records' worth of fields
  FieldCount,        // fields not 12 per record plus the trailing empty piece
  LayoutOutOfRange,  // a shape names a layout the shape text does not have
  StrayCharacter,    // a field holds something other than digits
  FewFields,         // a tile record with fewer than nine fields
  BelowAnchor,       // a tile lower than its shape's anchor
  Overlap,           // two tiles of a shape share space
  NotTriples,        // a shape's tile count is not a multiple of three
  EmptyShape,        // a shape without tiles
  TooManyShapes,     // more than 16 shapes: later shapes would all get one face
  TooManyTiles,      // more than the board's 1000 tiles
  Unresolved,        // a catalogue name without its file
  NotInCatalogue,    // a file that no catalogue name asks for
  ShapesOverlap,     // tiles of two shapes share space
  OffFrame,          // the first pile is not whole in the play area at the opening view
  Blocked,           // other shapes hide the first pile or stand before it at the opening view
  Repeated,          // levels that repeat one another (level_repeats.h)
  Unreachable,       // tiles no pose of the play camera ever reaches, whatever is taken first (sight_model.h)
};

struct Finding {
  Problem kind;
  std::string text;
};

struct CheckSummary {
  int files = 0;     // packaged files found for catalogue names
  int levels = 0;    // levels whose two texts were both found
  int tiles = 0;     // tiles over all levels
  int problems = 0;
  std::vector<Finding> findings;  // every problem, as printed
  int leadFigures = 0;            // different figures the hard levels lead with
};

class LevelChecker {
 public:
  static constexpr int kMaxShapes = 16;
  static constexpr int kMaxTiles = 1000;

  // The problems of one level given its raw level text and shape text.
  static std::vector<Finding> CheckTexts(const std::string& levelText, const std::string& shapeText, int* tiles = nullptr);
  // Checks every catalogue level under `root` (the LevelTab folder); one line per problem, then a summary line.
  static CheckSummary CheckFolder(const std::string& root, std::ostream& out);

 private:
  static void CheckShapeTiles(int shape, const std::vector<std::string>& records, std::vector<Finding>& found);
  // Overlaps between shapes and the opening view, on the level as the board lays it out.
  static void CheckLayout(const std::string& levelText, const std::string& shapeText, std::vector<Finding>& found);
};

}  // namespace levels
