#include "engine/render/gl_mesh_drawer.h"

#include <cstddef>

namespace eng {

namespace {

constexpr GLuint kModelAttribute = 3;  // a mat4: four vec4 columns, locations 3 to 6
constexpr GLuint kDataAttribute = 7;   // layers, detail and dimming

unsigned drawersMade = 0;

}  // namespace

GlMeshDrawer::GlMeshDrawer() : id_(++drawersMade) { glGenBuffers(1, &instanceBuffer_); }

GlMeshDrawer::~GlMeshDrawer() {
  glDeleteBuffers(1, &instanceBuffer_);
  if (!arrays_.empty()) glDeleteVertexArrays(static_cast<GLsizei>(arrays_.size()), arrays_.data());
  if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
}

void GlMeshDrawer::upload(Mesh& mesh) {
  mesh.gpuUploader = id_;
  glGenVertexArrays(1, &mesh.gpuVao);
  glBindVertexArray(mesh.gpuVao);
  glGenBuffers(1, &mesh.gpuVbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto instanceStride = static_cast<GLsizei>(sizeof(MeshInstance));
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModelAttribute + column);
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          reinterpret_cast<void*>(offsetof(MeshInstance, model) + sizeof(Vec4) * column));
    glVertexAttribDivisor(kModelAttribute + column, 1);
  }
  glEnableVertexAttribArray(kDataAttribute);
  glVertexAttribPointer(kDataAttribute, 4, GL_FLOAT, GL_FALSE, instanceStride,
                        reinterpret_cast<void*>(offsetof(MeshInstance, faceLayer)));
  glVertexAttribDivisor(kDataAttribute, 1);

  mesh.gpuIbo.assign(mesh.subMeshes.size(), 0);
  glGenBuffers(static_cast<GLsizei>(mesh.gpuIbo.size()), mesh.gpuIbo.data());
  for (size_t i = 0; i < mesh.subMeshes.size(); ++i) {
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIbo[i]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.subMeshes[i].size() * sizeof(unsigned)),
                 mesh.subMeshes[i].data(), GL_STATIC_DRAW);
  }
  arrays_.push_back(mesh.gpuVao);
  buffers_.push_back(mesh.gpuVbo);
  buffers_.insert(buffers_.end(), mesh.gpuIbo.begin(), mesh.gpuIbo.end());
}

void GlMeshDrawer::draw(const MeshBatch& batch) {
  Mesh& mesh = *batch.mesh;
  if (!mesh.gpuVao || mesh.gpuUploader != id_) upload(mesh);
  if (batch.subMesh < 0 || batch.subMesh >= static_cast<int>(mesh.gpuIbo.size()) || batch.instances.empty()) return;
  glBindVertexArray(mesh.gpuVao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each draw: the driver need not wait for the previous batch.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
               batch.instances.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIbo[batch.subMesh]);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.subMeshes[batch.subMesh].size()), GL_UNSIGNED_INT,
                          nullptr, static_cast<GLsizei>(batch.instances.size()));
  glBindVertexArray(0);
}

}  // namespace eng
