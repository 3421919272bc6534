#pragma once
// Keeps the mirror floor just under the lowest tile of the level and wide
// enough for every pile's reflection, centred under them all. Hidden until the
// board has dealt a level.
#include "engine/core/object.h"

class MakeCube;
namespace eng {
class MeshRenderer;
}

class FloorUnderBoard : public eng::Behaviour {
 public:
  float gap = 1.5f;          // between the lowest tile's foot and the floor
  float widthFactor = 3.2f;  // floor width over the piles' footprint

  // First frame: finds the board; the floor hides until there are tiles.
  void Start() override;
  // Every frame after the updates: follows the level's tiles where they rest.
  void LateUpdate() override;

 private:
  MakeCube* board_ = nullptr;
  eng::MeshRenderer* renderer_ = nullptr;
};
