/*
 * Runs frames through FrameRun and, for the headless renderer, counts draws on demand. runFrame()
 * publishes its local run in frame_, so camera requests work just while it lasts.
 * NullRenderer::render() prepares the frame and resets the count; the first stats() call
 * afterwards does the counting and keeps the result.
 */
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

void IRenderer::runFrame(Scene& scene, const Vec2& screen, TextRasterizer& text, const FrameCallbacks& callbacks,
                         FrameWork work) {
  FrameRun run(scene, screen, text, stats_, callbacks, work);
  frame_ = &run;
  run.run();
  frame_ = nullptr;
}

NullRenderer::NullRenderer() = default;
NullRenderer::~NullRenderer() = default;

void NullRenderer::render(Scene& scene, const Vec2& screen) {
  if (!text_) text_ = TextRasterizer::create(scene.engine().log());
  runFrame(scene, screen, *text_, {}, FrameWork::Prepare);
  onRequest_ = stats_;
  engine_ = &scene.engine();
  screen_ = screen;
  counted_ = false;
}

const FrameStats& NullRenderer::stats() const {
  // Before the first render() engine_ is null and text_ unset, so the zeroed count_ is returned
  // without touching either.
  if (counted_ || !engine_) return count_;
  counted_ = true;
  FrameRun(engine_->scene(), screen_, *text_, count_, {}, FrameWork::Count).run();
  count_.drawCalls += onRequest_.drawCalls;
  count_.instances += onRequest_.instances;
  return count_;
}

}  // namespace eng
