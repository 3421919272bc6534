#pragma once
// The dealing of faces at a new game, one rule for the board and the level
// tools alike: per shape 0 to 15, faces in threes below 13 tiles and in sixes
// from 13 on, then 500 random swaps.
#include <vector>

#include "engine/platform/random.h"

namespace levels {

class FaceDealer {
 public:
  static constexpr int kFaces = 34;
  static constexpr int kDealtShapes = 16;
  static constexpr int kPlaceholder = 18;
  // The face codes: entries 0-33 are the faces, the last (0) is none.
  static constexpr int kFaceCodes[kFaces + 1] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  17, 18, 19,
                                                 20, 21, 22, 23, 24, 25, 33, 34, 35, 36, 37, 38,
                                                 39, 40, 41, 49, 50, 51, 52, 53, 54, 55, 0};

  // The face code of every tile, given each tile's shape number; tiles of
  // shapes 16 and later keep the placeholder. Draws from `random` in the board's order.
  static std::vector<int> Deal(const std::vector<int>& tileShapes, eng::Random& random);
  // The dealing buffer for one shape: the first `amount` entries are its tiles'
  // faces; the buffer runs on to the end of the last three (the board keeps
  // that tail in its saved game).
  static std::vector<int> DealShape(int amount, eng::Random& random);
};

}  // namespace levels
