#pragma once
// Keeps the camera's look point on the middle of the pile being played.
#include "engine/core/object.h"

class MakeCube;

// Sits on a child of "MastTargetObj" that the camera rig follows. The board
// moves "MastTargetObj" onto a shape's anchor, which is the pile's foot; this
// lifts the look point to the centre of the pile's remaining tiles, so tall and
// off-centre piles sit in the middle of the screen between the HUD and the tray.
class ShapeFramer : public eng::Behaviour {
 public:
  // How quickly the look point settles on a new centre (per second).
  float followRate = 4.0f;

  // First frame: finds the board.
  void Start() override;
  // Every frame: eases toward the centre of the active pile.
  void Update() override;

 private:
  bool PileCentre(eng::Vec3& centre) const;

  MakeCube* board_ = nullptr;
};
