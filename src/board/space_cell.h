#pragma once
// One slot of the tray: the tray tile shown there and the face it holds.
#include "engine/core/object.h"

class GuiMoveToScript;

class SpaceCell {
 public:
  eng::GameObject* Cobj = nullptr;
  eng::GameObject* Frame = nullptr;
  GuiMoveToScript* Script = nullptr;
  bool Exist = false;
  int Idx = 0;
  int Type = 0;  // face code of the tile in the slot
  int Mask = 0;  // 1 while the slot's tile belongs to a match on its way out
  eng::Vec3 Pos{0.0f};  // the slot's place on the screen
  int LocX = 0;
  int LocY = 0;
  int LocZ = 0;
};
