#pragma once
// The mirror floor's shader: a dark glossy surface that shows its material's
// "_ReflectionTex" (a render of the scene seen in the mirror, made for this
// very camera) where the screen sees the floor, brighter at grazing angles,
// with a broad sheen of the key light, fading softly out toward its rim.
#include "engine/render/gl_shader.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/renderer.h"

namespace eng {

class GlTextureCache;
class GlMeshDrawer;

// The reflection as a fragment shader that defines REFLECTION_TAPS reads it (the floor's
// and the backdrop's): Reflection(at) softens the texture by five taps round `at`.
inline constexpr const char* kReflectionTaps = R"(
#ifdef REFLECTION_TAPS
uniform sampler2D uReflection;
uniform vec2 uViewport;
vec4 Reflection(vec2 at) {
  vec2 d = 0.8 / vec2(textureSize(uReflection, 0));
  vec4 sum = texture(uReflection, at) * 0.4;
  sum += texture(uReflection, at + vec2(d.x, 0.0)) * 0.15;
  sum += texture(uReflection, at - vec2(d.x, 0.0)) * 0.15;
  sum += texture(uReflection, at + vec2(0.0, d.y)) * 0.15;
  sum += texture(uReflection, at - vec2(0.0, d.y)) * 0.15;
  return sum;
}
#endif
)";

class GlMirrorFloor {
 public:
  // The texels a reflection's taps reach past what it drew: the blur's and the bilinear filter's.
  static constexpr int kTapReach = 2;

  explicit GlMirrorFloor(Log& log);
  bool valid() const { return plain_.valid() && mirroredBackdrop_.valid() && mirrored_.valid(); }

  // What the floor is lit and seen by in this camera's pass.
  struct View {
    Mat4 viewProj{1.0f};
    Vec2 viewport{1.0f};  // pixels drawn into
    Vec3 cameraPos{0.0f};
    Vec3 keyDir{0.0f, -1.0f, 0.0f};
    Vec3 keyColor{1.0f};
    PixelRect clip;  // the part of the viewport the pass draws (scissored), or empty for all of it
  };
  // Draws one batch of floors (material with Shader::MirrorFloor) blended over what
  // lies under them; leaves a shader bound and the blending as the pass had it.
  void draw(const MeshBatch& batch, const View& view, GlTextureCache& textures, GlMeshDrawer& meshes);

 private:
  void use(GlShader& shader, const MeshBatch& batch, const View& view);
  // Without a reflection; mirroring only the backdrop; with the reflection's taps.
  GlShader plain_, mirroredBackdrop_, mirrored_;
};

}  // namespace eng
