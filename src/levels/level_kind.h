#pragma once
// The kinds of level the generator makes. Easy levels are open piles; every
// hard level is one of the structures below, each hiding its tiles in its own
// way, so that what the solver measures differs from kind to kind.
#include <string>
#include <vector>

namespace levels {

enum class LevelKind {
  Piles,         // easy: open piles, one to several, of several shapes
  Courtyard,     // a keep inside four walls: only its top shows until the walls come down
  NestedShells,  // a core inside shells of panels: it shows only through the gaps in them
  TowerCluster,  // small towers shoulder to shoulder: each shows its top, the tray holds faces of several
  Wells,         // shafts sunk into a block: one tile of each shaft shows at a time
  OffsetSlabs,   // stacked trays, each set one row back, hiding all of the one below but its front row
  BridgeBores,   // tunnels bored through a bridge: their tiles show only at the mouths
};

class LevelKinds {
 public:
  // The hard kinds in the order the schedule deals them from.
  static const std::vector<LevelKind>& Hard();
  static const char* Name(LevelKind kind);
  // What hides the tiles, for the levels page.
  static const char* Source(LevelKind kind);
  // The kind whose Name() is `name`; false when there is none.
  static bool FromName(const std::string& name, LevelKind& out);
};

}  // namespace levels
