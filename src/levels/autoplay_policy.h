#pragma once
// The one move policy that the autoplayer and the level solver share: what a
// sensible player takes next, from what that player can see.
#include <vector>

#include "engine/platform/random.h"

namespace autoplay {

struct TileView { int tile; int shape; int face; bool faceVisible; bool reachable; };
struct BoardView { int activeShape; std::vector<TileView> tiles; std::vector<int> trayFaces; int trayCapacity = 6; };
struct Choice { enum class Kind { Take, SwitchShape, None } kind = Kind::None; int tile = -1; int shape = -1; };

// How much a take is worth; a forced take is one that a careful player makes only
// when nothing else is left to do.
enum Worth { kNone = 0, kForced = 1, kSpeculative = 2, kTripleInReach = 3, kCompletes = 4 };

// Faces already in the tray first, then tiles it can see, switching shapes when the active one is empty.
Choice ChooseMove(const BoardView& view, eng::Random& random);
// The worth of the best take the view offers.
Worth BestTakeWorth(const BoardView& view);
// Round every shape without a take: the player stays and takes here, so the view keeps only the active shape's tiles.
void StayAfterGoingRound(BoardView& view, int switchesSinceTake, int shapes);

}  // namespace autoplay
