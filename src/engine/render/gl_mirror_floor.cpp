#include "engine/render/gl_mirror_floor.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/gl_mesh_drawer.h"
#include "engine/render/gl_texture_cache.h"

namespace eng {

namespace {

// The floor's own colour, its sheen and fade change slowly across it, so they are
// worked out at the corners of its rings; a CPU rasterizer then spends almost
// nothing a pixel on it.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
out vec3 vColor;    // the floor's own colour and sheen
out float vMirror;  // how much of the reflection shows
out float vAlpha;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vec3 v = normalize(uCameraPos - world.xyz);
  float g = 1.0 - clamp(v.y, 0.0, 1.0);
  vMirror = mix(0.42, 0.85, g * g * g);
  float s = max(normalize(v - normalize(uKeyDir)).y, 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
  vColor = uColor.rgb * (1.0 - vMirror * 0.5) + uKeyColor * (s8 * s8 * s2 * 0.06);
  float fade = 1.0 - smoothstep(0.3, 1.0, length(aUv - 0.5) * 2.0);
  vAlpha = uColor.a * fade * fade;
  gl_Position = uViewProj * world;
}
)";

// The reflection was drawn with this camera's projection, so the floor point's
// own place on the screen is where its mirror image sits in the texture; five taps
// soften its texels, which are larger than the screen's pixels. The reflection
// holds what the mirror shows over nothing (no coverage): where it shows nothing
// the floor mirrors the backdrop lying under it, which the blend (one, source
// alpha) reads back. Outside what the reflection drew the floor needs no taps at
// all, and without a reflection it is plainly blended. Each is a program of its
// own: a CPU rasterizer would run the taps under a branch all the same.
constexpr const char* kFragment = R"(
in vec3 vColor;
in float vMirror;
in float vAlpha;
out vec4 fragColor;
void main() {
#ifdef MIRRORED
  vec4 r = vec4(0.0);
#ifdef REFLECTION_TAPS
  r = Reflection(gl_FragCoord.xy / uViewport);
#endif
  fragColor = vec4(vAlpha * (vColor + r.rgb * vMirror), vAlpha * vMirror * (1.0 - r.a) + 1.0 - vAlpha);
#else
  fragColor = vec4(vColor, vAlpha);
#endif
}
)";

std::string Defined(std::initializer_list<const char*> names) {
  std::string text;
  for (const char* name : names) text += std::string("#define ") + name + "\n";
  return text + kReflectionTaps + kFragment;
}

}  // namespace

// The floor is an instanced mesh like any other (the model matrix per instance).
GlMirrorFloor::GlMirrorFloor(Log& log)
    : plain_(log, "floor", kVertex, kFragment),
      mirroredBackdrop_(log, "mirror floor, backdrop", kVertex, Defined({"MIRRORED"}).c_str()),
      mirrored_(log, "mirror floor", kVertex, Defined({"MIRRORED", "REFLECTION_TAPS"}).c_str()) {}

void GlMirrorFloor::use(GlShader& shader, const MeshBatch& batch, const View& view) {
  shader.use();
  shader.set("uViewProj", view.viewProj);
  shader.set("uCameraPos", view.cameraPos);
  shader.set("uKeyDir", view.keyDir);
  shader.set("uKeyColor", view.keyColor);
  shader.set("uColor", batch.material->color);
}

void GlMirrorFloor::draw(const MeshBatch& batch, const View& view, GlTextureCache& textures, GlMeshDrawer& meshes) {
  const std::shared_ptr<Texture> reflection = batch.material->getTexture(Material::kReflectionTexture);
  if (!reflection) {
    use(plain_, batch, view);
    meshes.draw(batch);
    return;
  }
  const PixelRect pass = view.clip.empty() ? PixelRect::Whole(view.viewport) : view.clip;
  const Vec4 area = reflection->gpuDrawnArea;
  const PixelRect drawn = PixelRect::Covering(Vec2(area), Vec2(area.z, area.w), view.viewport)
                              .grown(static_cast<int>(std::ceil(kTapReach * view.viewport.x / std::max(reflection->width, 1))))
                              .intersected(pass);
  glBlendFuncSeparate(GL_ONE, GL_SRC_ALPHA, GL_ZERO, GL_ONE);
  glEnable(GL_SCISSOR_TEST);
  if (!drawn.empty()) {
    use(mirrored_, batch, view);
    mirrored_.set("uViewport", view.viewport);
    mirrored_.set("uReflection", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.handle(reflection));
    glScissor(drawn.x0, drawn.y0, drawn.width(), drawn.height());
    meshes.draw(batch);
  }
  use(mirroredBackdrop_, batch, view);
  for (const PixelRect& part : PartsAround(pass, drawn)) {
    if (part.empty()) continue;
    glScissor(part.x0, part.y0, part.width(), part.height());
    meshes.draw(batch);
  }
  if (view.clip.empty()) glDisable(GL_SCISSOR_TEST);
  else glScissor(pass.x0, pass.y0, pass.width(), pass.height());
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace eng
