#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"

namespace eng {

RenderList BuildRenderList(const Scene& scene, const Camera& camera) {
  return BatchMeshes(CollectDrawables(scene).meshes, camera);
}

NullRenderer::NullRenderer() = default;
NullRenderer::~NullRenderer() = default;

// Runs the same frame as a window (behaviours prepared per camera, draws
// counted by the shared code), drawing nothing.
void NullRenderer::render(Scene& scene, const Vec2& screen) {
  if (!text_) text_ = TextRasterizer::create(scene.engine().log());
  RunFrame(scene, screen, *text_, stats_, {});
}

}  // namespace eng
