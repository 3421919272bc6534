#pragma once
// Draws mesh batches instanced: one glDrawElementsInstanced per batch, with the
// instances (model matrix, picture layers, detail) streamed into a shared
// per-instance buffer.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class GlMeshDrawer {
 public:
  GlMeshDrawer();
  ~GlMeshDrawer();
  GlMeshDrawer(const GlMeshDrawer&) = delete;
  GlMeshDrawer& operator=(const GlMeshDrawer&) = delete;

  // The caller has bound the shader, the material's textures and uniforms.
  void draw(const MeshBatch& batch);

 private:
  void upload(Mesh& mesh);
  unsigned id_;  // this drawer's among every one made
  GLuint instanceBuffer_ = 0;
  std::vector<GLuint> arrays_, buffers_;  // everything uploaded, freed with the drawer
};

}  // namespace eng
