#pragma once
// The board's dealing of faces at a new game, restated without the engine so
// the solver deals exactly as the game does: per shape 0 to 15, faces in threes
// below 13 tiles and in sixes from 13 on, then 500 random swaps.
#include <vector>

#include "engine/platform/random.h"

namespace levels {

class FaceDealer {
 public:
  static constexpr int kDealtShapes = 16;
  static constexpr int kPlaceholder = 18;

  // The face code of every tile, given each tile's shape number; tiles of
  // shapes 16 and later keep the placeholder. Draws from `random` in the board's order.
  static std::vector<int> Deal(const std::vector<int>& tileShapes, eng::Random& random);
  // The first `amount` entries of the dealing buffer for one shape.
  static std::vector<int> DealShape(int amount, eng::Random& random);
};

}  // namespace levels
