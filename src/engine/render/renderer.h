#pragma once
// Rendering: a render list (visible meshes grouped into instanced batches,
// then the UI) built the same way for every backend, so the draw-call count
// of a headless run equals that of a window.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/components.h"

namespace eng {

class Scene;
class Log;
class TextRasterizer;

// One instanced draw: every visible object sharing a mesh, a sub-mesh and a material.
struct MeshBatch {
  Mesh* mesh = nullptr;
  int subMesh = 0;
  Material* material = nullptr;
  std::vector<Mat4> instances;
};

struct RenderList {
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;
};

// Groups the scene's visible MeshRenderers (active, enabled, in the camera's
// layers, not under a canvas) into batches.
RenderList BuildRenderList(const Scene& scene, const Camera& camera);

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;
};

class FrameRun;
struct FrameCallbacks;

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Draws the scene: every camera in depth order, then the UI canvases, then the
  // cameras drawn over the UI. Calls the behaviours' OnWillRenderObject once per
  // camera that draws their object's layer (through the scene).
  virtual void render(Scene& scene, const Vec2& screen) = 0;
  virtual void present() = 0;
  // Writes the last frame as a PNG; false when there is no frame to read.
  virtual bool screenshot(const std::string& file) = 0;
  const FrameStats& stats() const { return stats_; }

  // The camera whose pass is being prepared or drawn; null outside one.
  Camera* currentCamera() const;
  // Draws one camera now, inside the frame being rendered (a camera that is off
  // still draws); false outside a frame.
  bool renderCamera(Camera& camera);
  // Flips which winding counts as the front, for views seen through a mirror.
  bool invertCulling() const { return invertCulling_; }
  void setInvertCulling(bool on) { invertCulling_ = on; }
  // The lights shaded per pixel (highlights and rims); 0 keeps only the plain diffuse light.
  int pixelLightCount() const { return pixelLightCount_; }
  void setPixelLightCount(int count) { pixelLightCount_ = count; }

 protected:
  // The frame both backends run, with this renderer answering camera requests meanwhile.
  void runFrame(Scene& scene, const Vec2& screen, TextRasterizer& text, const FrameCallbacks& callbacks);
  FrameStats stats_;

 private:
  FrameRun* frame_ = nullptr;
  bool invertCulling_ = false;
  int pixelLightCount_ = 4;
};

// Counts what would be drawn; draws nothing.
class NullRenderer : public IRenderer {
 public:
  NullRenderer();
  ~NullRenderer() override;
  void render(Scene& scene, const Vec2& screen) override;
  void present() override {}
  bool screenshot(const std::string& file) override { return false; }

 private:
  std::unique_ptr<TextRasterizer> text_;  // lays out text to count its draws, made on first use
};

// OpenGL 3.3 core (shaders also valid GLSL ES 3.00), on the current context.
class GlRenderer : public IRenderer {
 public:
  // Null (with a log line) when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> create(Log& log, class IWindow& window);
  ~GlRenderer() override;
  void render(Scene& scene, const Vec2& screen) override;
  void present() override;
  bool screenshot(const std::string& file) override;

 private:
  struct Impl;
  explicit GlRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
