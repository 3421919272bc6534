#include "engine/render/gl_mirror_floor.h"

#include <string>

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
// soften its texels, which are larger than the screen's pixels. Without a
// reflection the floor has a program of its own: a CPU rasterizer would run the
// taps under a uniform's branch all the same.
constexpr const char* kFragment = R"(
in vec3 vColor;
in float vMirror;
in float vAlpha;
out vec4 fragColor;
#ifdef WITH_REFLECTION
uniform sampler2D uReflection;
uniform vec2 uViewport;
vec3 Reflection(vec2 at) {
  vec2 d = 0.8 / vec2(textureSize(uReflection, 0));
  vec3 sum = texture(uReflection, at).rgb * 0.4;
  sum += texture(uReflection, at + vec2(d.x, 0.0)).rgb * 0.15;
  sum += texture(uReflection, at - vec2(d.x, 0.0)).rgb * 0.15;
  sum += texture(uReflection, at + vec2(0.0, d.y)).rgb * 0.15;
  sum += texture(uReflection, at - vec2(0.0, d.y)).rgb * 0.15;
  return sum;
}
#endif
void main() {
  vec3 c = vColor;
#ifdef WITH_REFLECTION
  c += Reflection(gl_FragCoord.xy / uViewport) * vMirror;
#endif
  fragColor = vec4(c, vAlpha);
}
)";

}  // namespace

// The floor is an instanced mesh like any other (the model matrix per instance).
GlMirrorFloor::GlMirrorFloor(Log& log)
    : plain_(log, "floor", kVertex, kFragment),
      mirrored_(log, "mirror floor", kVertex, (std::string("#define WITH_REFLECTION\n") + kFragment).c_str()) {}

void GlMirrorFloor::draw(const MeshBatch& batch, const View& view, GlTextureCache& textures, GlMeshDrawer& meshes) {
  const std::shared_ptr<Texture> reflection = batch.material->getTexture(Material::kReflectionTexture);
  GlShader& shader = reflection ? mirrored_ : plain_;
  shader.use();
  shader.set("uViewProj", view.viewProj);
  shader.set("uCameraPos", view.cameraPos);
  shader.set("uKeyDir", view.keyDir);
  shader.set("uKeyColor", view.keyColor);
  shader.set("uColor", batch.material->color);
  if (reflection) {
    shader.set("uViewport", view.viewport);
    shader.set("uReflection", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.handle(reflection));
  }
  meshes.draw(batch);
}

}  // namespace eng
