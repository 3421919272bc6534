#pragma once
// Rendering: a render list (visible meshes grouped into instanced batches,
// then the UI) built the same way for every backend, so the draw-call count
// of a headless run equals that of a window.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/components.h"
#include "engine/render/render_scale.h"

namespace eng {

class Engine;
class IWindow;
class Scene;
class Log;
class TextRasterizer;

// One object in an instanced draw: where it stands, and for rounded tiles the
// layers of its face and body pictures, how rounded it is drawn and how dimmed.
struct MeshInstance {
  Mat4 model{1.0f};
  float faceLayer = 0.0f, bodyLayer = 0.0f;
  float detail = 1.0f;   // 1: rounded corners; 0: a plain cube, for tiles small on screen
  float dimming = 0.0f;  // the renderer's: 0 as lit, 1 black
};

// One instanced draw: every visible object sharing a mesh, a sub-mesh and a
// material. For a RoundedTile mesh, sub-mesh 0 (the faces' flats) gathers every
// tile whose face and body pictures share their textures (texture arrays) and
// colours, and sub-mesh 1 (the rounded edges) every tile whose body does.
struct MeshBatch {
  Mesh* mesh = nullptr;
  int subMesh = 0;
  Material* material = nullptr;      // the slot's material; for tiles the first face's (edges: body's)
  Material* bodyMaterial = nullptr;  // tiles: the first body's
  std::vector<MeshInstance> instances;
};

struct RenderList {
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;
};

// Groups the scene's visible MeshRenderers (active, enabled, in the camera's
// layers, not under a canvas, in the camera's view) into batches.
RenderList BuildRenderList(const Scene& scene, const Camera& camera);

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;
};

class FrameRun;
struct FrameCallbacks;
// What a frame run does: everything (a window's frame); only what behaviours see
// of it (cameras sized and prepared), building only the cameras drawn on request,
// whose views hold only meanwhile; or the count of a frame already prepared.
enum class FrameWork { Draw, Prepare, Count };

class IRenderer {
 public:
  virtual ~IRenderer() = default;
  // Draws the scene: every camera in depth order, then the UI canvases, then the
  // cameras drawn over the UI. Calls the behaviours' OnWillRenderObject once per
  // camera that draws their object's layer (through the scene).
  virtual void render(Scene& scene, const Vec2& screen) = 0;
  virtual void present() = 0;
  // Every GPU object went with the drawing context (a browser's WebGL context was
  // lost): nothing of them is touched again, and the next frame, drawn once the
  // context is back, makes them all anew from the textures and meshes as they stand.
  virtual void forgetGpu() {}
  // Writes the last frame as a PNG; false when there is no frame to read.
  virtual bool screenshot(const std::string& file) = 0;
  // What the last frame drew.
  virtual const FrameStats& stats() const { return stats_; }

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
  void runFrame(Scene& scene, const Vec2& screen, TextRasterizer& text, const FrameCallbacks& callbacks,
                FrameWork work = FrameWork::Draw);
  FrameStats stats_;

 private:
  FrameRun* frame_ = nullptr;
  bool invertCulling_ = false;
  int pixelLightCount_ = 4;
};

// Draws nothing. A frame runs what behaviours see of rendering (cameras sized,
// OnWillRenderObject); the draws are counted, through the same code a window
// draws with, when asked for: from the engine's scene as it then stands, so
// headless runs that never ask pay nothing for them. Cameras drawn on request
// (a mirror's) are counted as they draw, their views holding only meanwhile.
class NullRenderer : public IRenderer {
 public:
  NullRenderer();
  ~NullRenderer() override;
  void render(Scene& scene, const Vec2& screen) override;
  void present() override {}
  bool screenshot(const std::string& file) override { return false; }
  const FrameStats& stats() const override;

 private:
  Engine* engine_ = nullptr;
  Vec2 screen_{0.0f};
  mutable bool counted_ = true;
  FrameStats onRequest_;  // the cameras drawn on request this frame
  mutable FrameStats count_;
  mutable std::unique_ptr<TextRasterizer> text_;  // lays out text to count its draws, made on first use
};

// Edge smoothing of the frame: none, an FXAA-like screen pass, or 2 or 4 samples a pixel.
enum class Antialiasing { Auto, Off, Fxaa, Samples2, Samples4 };

struct GlRendererSettings {
  Antialiasing antialiasing = Antialiasing::Auto;  // Auto: what costs little on this GL (DefaultAntialiasing)
  // Draws each frame through a texture so that screenshot() can read it back after the swap.
  bool keepsFrames = false;
  // Keeps the 3D views (the screen camera's, render textures') from frame to frame and
  // draws again only where they changed; not where frames are multisampled.
  bool retainsViews = true;
  // The smallest share of the window's width and height a frame may be drawn at
  // while frames come too slowly (RenderScale); 1 draws every pixel always.
  float lowestRenderScale = 1.0f;
};

// OpenGL 3.3 core (shaders also valid GLSL ES 3.00), on the current context.
class GlRenderer : public IRenderer {
 public:
  // Null (with a log line) when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> create(Log& log, IWindow& window, GlRendererSettings settings = {});
  // Samples cost nearly nothing on a graphics card and a great deal on a software
  // rasterizer (llvmpipe, softpipe, SwiftShader), where every pass is paid per pixel on the CPU.
  static Antialiasing DefaultAntialiasing(const std::string& glRenderer);
  ~GlRenderer() override;
  void render(Scene& scene, const Vec2& screen) override;
  void present() override;
  bool screenshot(const std::string& file) override;
  void forgetGpu() override;
  Antialiasing antialiasing() const { return settings_.antialiasing; }
  // The share of the window's width and height frames are drawn at now.
  float renderScale() const { return scale_.scale(); }

 private:
  struct Impl;
  GlRenderer(Log& log, IWindow& window, GlRendererSettings settings);
  // The GPU half: every GL object, made at creation and again after forgetGpu().
  std::unique_ptr<Impl> makeGpu();
  // Times the frame just shown and draws the next ones smaller or larger when that is due.
  void measureFrame();

  Log& log_;
  IWindow& window_;
  GlRendererSettings settings_;
  std::unique_ptr<TextRasterizer> text_;  // its glyph pages are textures, uploaded again like any other
  RenderScale scale_;
  double lastShown_ = -1.0;  // seconds on a steady clock
  bool windowStretches_ = false;  // the window's buffer is the frame's smaller size
  std::unique_ptr<Impl> impl_;  // null from forgetGpu() to the next frame
};

}  // namespace eng
