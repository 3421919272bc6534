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

void NullRenderer::render(Scene& scene, const Vec2& screen) {
  PrepareCameras(scene, screen);
  engine_ = &scene.engine();
  screen_ = screen;
  counted_ = false;
}

const FrameStats& NullRenderer::stats() const {
  if (counted_ || !engine_) return count_;
  counted_ = true;
  if (!text_) text_ = TextRasterizer::create(engine_->log());
  RunFrame(engine_->scene(), screen_, *text_, count_, {}, false);
  return count_;
}

}  // namespace eng
