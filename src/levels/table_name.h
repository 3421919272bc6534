#pragma once
// The level catalogue: which packaged level text belongs to which difficulty and level.
#include <string>

class TableName {
 public:
  // The level number of the level editor's working files.
  static constexpr int EditorLevel = -1;
  static constexpr int LevelTableSize = 181;
  static constexpr int LevelCount = 180;  // per difficulty
  // Entries 0 to 179 name levels 1 to 180; entry 180 is empty.
  static const std::string NameLevelEasybuf[LevelTableSize];
  static const std::string NameLevelHardbuf[LevelTableSize];

  // The name of `level` in the easy table (diff 0) or the hard one (any other
  // diff); empty outside the table.
  static const std::string& LevelName(int diff, int level);
  // A difficulty a saved game may name (0 easy, 1 hard) and one of its levels.
  static bool InCatalogue(int diff, int level);
  // How the game names a level to the player and in its log: "E-13", "H-3", "EDIT" for the editor's.
  static std::string Label(int diff, int level);
};
