/*
 * Turns quads into triangle vertices and draws them from one buffer that is refilled at each draw.
 * AppendQuad adds six vertices a quad to the caller's vector; draw uploads that vector and issues
 * it as one triangle list, under whatever shader, texture and blending the caller has bound.
 */
#include "engine/render/gl_quad_stream.h"

#include <cstddef>

namespace eng {

void AppendQuad(std::vector<StreamVertex>& out, const Vec3 (&corners)[4], const Vec4& uvRect, const Color& color) {
  // The bottom corners take y + h because y runs down from the top row: (0, 0, 1, 1) gives the
  // bottom left corner (0, 1) and the top right (1, 0).
  const Vec2 uvs[4] = {{uvRect.x, uvRect.y + uvRect.w},
                       {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
                       {uvRect.x + uvRect.z, uvRect.y},
                       {uvRect.x, uvRect.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) out.push_back({corners[i], uvs[i], color});
}

GlQuadStream::GlQuadStream() {
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(StreamVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(StreamVertex, color)));
  glBindVertexArray(0);
}

GlQuadStream::~GlQuadStream() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &array_);
}

void GlQuadStream::draw(const std::vector<StreamVertex>& vertices) {
  if (vertices.empty()) return;
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Specifying the whole store anew lets the driver hand out fresh memory instead of waiting for
  // an earlier draw that still reads the old.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
}

}  // namespace eng
