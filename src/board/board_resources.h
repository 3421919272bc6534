#pragma once
// The templates the board builds from: the tile, the tray tile, the shape
// anchor, the opening path and the pair effect.
#include "levels/tile_size.h"

namespace eng {
class Engine;
}

void RegisterBoardResources(eng::Engine& engine);
