#pragma once
// A slow endless spin about the object's own view axis.
#include "engine/core/object.h"

class SelfRotate : public eng::Behaviour {
 public:
  // Every frame: ten degrees a second.
  void Update() override;
};
