#pragma once
// One tile of the board: its face, its number, its shape and its scene object.
#include "engine/core/object.h"

class AutoCellsStatusProc;

class CCells {
 public:
  int Loc = 0;
  int LocX = 0;
  int LocY = 0;
  int LocZ = 0;
  eng::GameObject* Cobj = nullptr;
  eng::Vec3 OrgPos{0.0f};  // local position in the shape's anchor
  eng::Vec3 NewPos{0.0f};
  eng::Vec3 OrgRot{0.0f};  // Euler angles in degrees, world space
  float Dist = 0.0f;
  int Type = 0;   // face code
  int Idx = 0;    // own number while on the board, -1 once taken or removed
  int Sidx = 0;   // face index 0-33, 34 for a code outside the face table
  int Sid = 0;    // shape number
  float time = 0.0f;
  int Active = 0;
  float RotTime = 0.0f;
  AutoCellsStatusProc* StatusScipt = nullptr;
};
