#pragma once
// Textured, coloured triangles built on the CPU each frame and streamed to the
// GPU: world sprites, 3D text, particle billboards and the UI.
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/math.h"

namespace eng {

struct StreamVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
};

// Two triangles for the quad with these corners (bottom left, bottom right,
// top right, top left); uvRect is x, y, w, h with y counted from the top row.
void AppendQuad(std::vector<StreamVertex>& out, const Vec3 (&corners)[4], const Vec4& uvRect, const Color& color);

class GlQuadStream {
 public:
  GlQuadStream();
  ~GlQuadStream();
  GlQuadStream(const GlQuadStream&) = delete;
  GlQuadStream& operator=(const GlQuadStream&) = delete;

  // One draw of the triangles (three vertices each) with the bound shader and texture.
  void draw(const std::vector<StreamVertex>& vertices);

 private:
  GLuint array_ = 0, buffer_ = 0;
};

}  // namespace eng
