#pragma once
// The yardstick of the frame benchmark: 1000 cubes of 12 triangles each, one
// texture, lit by one light, drawn instanced in one call straight into the
// window, with no multisampling. What the GL costs without any game around it.
#include <epoxy/gl.h>

#include "engine/core/math.h"

class BareCubes {
 public:
  BareCubes();
  ~BareCubes();
  BareCubes(const BareCubes&) = delete;
  BareCubes& operator=(const BareCubes&) = delete;

  bool valid() const { return program_ != 0; }
  // Clears the window's frame and draws the cubes filling a portrait view of `size`.
  void draw(eng::Vec2 size) const;

 private:
  GLuint program_ = 0, vertexArray_ = 0, vertices_ = 0, indices_ = 0, instances_ = 0, texture_ = 0;
  GLint viewProj_ = -1;
};
