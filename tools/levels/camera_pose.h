#pragma once
// A pose of the play screen's orbit camera round its look point: the rig turns
// by `yawDegrees` about the vertical, its pivot tilts down by `tiltDegrees`, and
// the camera stands `distance` behind the pivot, looking at the look point.
#include "engine/core/math.h"

namespace levels {

struct CameraPose {
  float yawDegrees = 0.0f;
  float tiltDegrees = 0.0f;
  float distance = 204.0f;

  // The camera's world rotation: its +Z looks forward, +X is screen right, +Y screen up.
  eng::Quat Rotation() const {
    return eng::QuatFromEuler({0.0f, yawDegrees, 0.0f}) * eng::QuatFromEuler({tiltDegrees, 0.0f, 0.0f});
  }
  // Where the camera stands relative to the look point.
  eng::Vec3 Offset() const { return Rotation() * eng::Vec3(0.0f, 0.0f, -distance); }
};

}  // namespace levels
