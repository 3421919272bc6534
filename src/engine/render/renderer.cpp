#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"

namespace eng {

RenderList BuildRenderList(const Scene& scene, const Camera& camera) {
  return BatchMeshes(CollectDrawables(scene).meshes, camera);
}

Camera* IRenderer::currentCamera() const { return frame_ ? frame_->current() : nullptr; }

bool IRenderer::renderCamera(Camera& camera) {
  if (!frame_) return false;
  frame_->renderCamera(camera);
  return true;
}

void IRenderer::runFrame(Scene& scene, const Vec2& screen, TextRasterizer& text, const FrameCallbacks& callbacks) {
  FrameRun run(scene, screen, text, stats_, callbacks);
  frame_ = &run;
  run.run();
  frame_ = nullptr;
}

NullRenderer::NullRenderer() = default;
NullRenderer::~NullRenderer() = default;

// Runs the same frame as a window (behaviours prepared per camera, draws
// counted by the shared code), drawing nothing.
void NullRenderer::render(Scene& scene, const Vec2& screen) {
  if (!text_) text_ = TextRasterizer::create(scene.engine().log());
  runFrame(scene, screen, *text_, {});
}

}  // namespace eng
