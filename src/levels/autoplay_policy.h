#pragma once
// The one move policy that the autoplayer and the level solver share: what a
// sensible player takes next, from what that player can see.
#include <vector>

#include "engine/platform/random.h"

namespace autoplay {

struct TileView { int tile; int shape; int face; bool faceVisible; bool reachable; };
struct BoardView { int activeShape; std::vector<TileView> tiles; std::vector<int> trayFaces; int trayCapacity = 6; };
struct Choice { enum class Kind { Take, SwitchShape, None } kind = Kind::None; int tile = -1; int shape = -1; };

// Faces already in the tray first, then tiles it can see, switching shapes when the active one is empty.
Choice ChooseMove(const BoardView& view, eng::Random& random);

}  // namespace autoplay
