#pragma once
// A camera's gradient backdrop, and with it the mirror floor lying over it, in
// one opaque pass over what the opaque meshes left uncovered: a grid over the
// screen whose corners work out the backdrop and, where the eye's ray meets the
// floor, the floor's colour, sheen, fade and how much it mirrors (all change
// slowly). A CPU rasterizer then shades each pixel of the background once, with
// no blending, and the floor costs a few hundred triangles however near it comes.
// Where the floor's reflection drew something, the same pass takes its five taps.
#include <memory>

#include "engine/render/gl_shader.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/renderer.h"

namespace eng {

class GlTextureCache;

class GlBackdrop {
 public:
  explicit GlBackdrop(Log& log);
  ~GlBackdrop();
  GlBackdrop(const GlBackdrop&) = delete;
  GlBackdrop& operator=(const GlBackdrop&) = delete;
  bool valid() const { return plain_.valid() && mirrored_.valid(); }

  // The floor folded into the backdrop: one instance of a MirrorFloor batch.
  struct Floor {
    const MeshBatch* batch = nullptr;
    const MeshInstance* instance = nullptr;
  };
  // What the pass is seen and lit by.
  struct View {
    Mat4 viewProj{1.0f};
    Vec2 viewport{1.0f};
    Vec3 cameraPos{0.0f};
    Vec3 keyDir{0.0f, -1.0f, 0.0f};
    Vec3 keyColor{1.0f};
    PixelRect clip;  // the part of the viewport drawn (scissored), or empty for all of it
  };
  // Draws the backdrop (and the floor, when given) at the far plane, behind what is drawn.
  void draw(const Camera& camera, const View& view, const Floor& floor, GlTextureCache& textures);

  // The backdrop's own grid: fine enough for its glow; each of its cells is cut in
  // `kFloorCuts` × `kFloorCuts` for the floor's light, which changes faster.
  static constexpr int kCellsAcross = 6, kCellsDown = 10, kFloorCuts = 3;

 private:
  void setUniforms(GlShader& shader, const Camera& camera, const View& view, const Floor& floor);
  GlShader plain_, mirrored_;  // without the reflection's taps, and with them
  unsigned emptyArray_ = 0;
};

}  // namespace eng
