#pragma once
// A button target that does nothing: a placeholder a scene can bind a button to.
#include "engine/core/object.h"

class PlayBottonScript : public eng::Behaviour {
 public:
  void BottonProc1() {}
};
