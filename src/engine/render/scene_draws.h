#pragma once
// What one frame draws, gathered the same way for every backend so that a
// headless run counts exactly the draw calls a window makes.
#include <functional>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace eng {

// The scene's live drawable components, from its list of them, in creation order
// (inactive ones and those in canvases left out: the UI pass draws those).
struct SceneDrawables {
  std::vector<Camera*> cameras;  // draw order: render textures first, then the screen, each by depth
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> meshes;
  std::vector<SpriteRenderer*> sprites;
  std::vector<TextMesh*> texts;
  std::vector<ParticleSystem*> particles;
};
SceneDrawables CollectDrawables(const Scene& scene);

// Consecutive world sprites sharing a texture: one draw.
struct SpriteRun {
  Texture* texture = nullptr;
  std::vector<SpriteRenderer*> sprites;
};

// Consecutive glyphs of one text sharing a texture: one draw.
struct GlyphRun {
  Texture* texture = nullptr;
  std::vector<int> glyphs;  // indices into the layout's glyphs
};

// 3D text is laid out at this pixel size and scaled to its character size in the world.
constexpr float kTextMeshPixelSize = 64.0f;

struct TextDraw {
  TextMesh* mesh = nullptr;
  TextLayout layout;
  std::vector<GlyphRun> runs;
};

// Everything one camera draws, in draw order.
struct CameraDraws {
  RenderList meshes;
  std::vector<SpriteRun> sprites;  // back to front within a sorting order
  std::vector<TextDraw> texts;
  std::vector<ParticleSystem*> particles;  // by sorting order
  int drawCalls() const;
  int instances() const;
};

// The part of the camera's view (low and high corner, in shares of it) its draws
// cover: the box round every mesh instance's bounds; the whole view when something
// reaches behind the eye or has no bounds of its own (particles, sprites, text).
Vec4 DrawnArea(const CameraDraws& draws, const Mat4& viewProj);

RenderList BatchMeshes(const std::vector<MeshRenderer*>& renderers, const Camera& camera);
CameraDraws BuildCameraDraws(const SceneDrawables& drawables, const Camera& camera, TextRasterizer& text);
// Pixel size a camera draws into: its render texture, else the screen.
Vec2 CameraTargetSize(const Camera& camera, const Vec2& screen);

// The frame both renderers run: per camera in order, size it, let behaviours
// prepare (OnWillRenderObject), build and count its draws and hand them to
// `drawCamera`; then build, count and hand over the UI pass; then the cameras
// that draw over the UI. A camera may also be drawn on request in between
// (a mirror renders its reflection camera while the camera it serves prepares).
struct FrameCallbacks {
  std::function<void(Camera&, const CameraDraws&, const SceneDrawables&)> drawCamera;
  std::function<void(const std::vector<UiBatch>&)> drawUi;
};

class FrameRun {
 public:
  FrameRun(Scene& scene, const Vec2& screen, TextRasterizer& text, FrameStats& stats, const FrameCallbacks& callbacks,
           FrameWork work = FrameWork::Draw);
  void run();
  // Sizes, prepares, counts and draws one camera; the camera drawn before it is current again afterwards.
  void renderCamera(Camera& camera);
  Camera* current() const { return current_; }

 private:
  void pass(Camera& camera, bool onRequest);

  Scene& scene_;
  Vec2 screen_;
  TextRasterizer& text_;
  FrameStats& stats_;
  const FrameCallbacks& callbacks_;
  FrameWork work_;
  SceneDrawables drawables_;
  Camera* current_ = nullptr;
};

}  // namespace eng
