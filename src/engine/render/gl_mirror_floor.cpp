#include "engine/render/gl_mirror_floor.h"

#include "engine/render/gl_mesh_drawer.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/gl_texture_cache.h"

namespace eng {

namespace {

// The reflection was drawn with this camera's projection, so the floor point's
// own place on the screen is where its mirror image sits in the texture; five taps
// soften its texels, which are larger than the screen's pixels.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
uniform sampler2D uReflection;
uniform vec2 uViewport;
uniform int uHasReflection;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
out vec4 fragColor;
vec3 Reflection(vec2 at) {
  vec2 d = 0.8 / vec2(textureSize(uReflection, 0));
  vec3 sum = texture(uReflection, at).rgb * 0.4;
  sum += texture(uReflection, at + vec2(d.x, 0.0)).rgb * 0.15;
  sum += texture(uReflection, at - vec2(d.x, 0.0)).rgb * 0.15;
  sum += texture(uReflection, at + vec2(0.0, d.y)).rgb * 0.15;
  sum += texture(uReflection, at - vec2(0.0, d.y)).rgb * 0.15;
  return sum;
}
void main() {
  vec2 screen = gl_FragCoord.xy / uViewport;
  vec3 reflection = uHasReflection != 0 ? Reflection(screen) : vec3(0.0);
  vec3 v = normalize(uCameraPos - vWorld);
  float grazing = pow(1.0 - clamp(v.y, 0.0, 1.0), 3.0);
  float mirror = mix(0.42, 0.85, grazing);
  float sheen = pow(max(dot(vec3(0.0, 1.0, 0.0), normalize(v - normalize(uKeyDir))), 0.0), 18.0);
  vec3 c = uColor.rgb * (1.0 - mirror * 0.5) + reflection * mirror + uKeyColor * sheen * 0.06;
  float r = length(vUv - 0.5) * 2.0;
  float fade = 1.0 - smoothstep(0.3, 1.0, r);
  fragColor = vec4(c, uColor.a * fade * fade);
}
)";

}  // namespace

// The mesh shader's vertex stage: the floor is an instanced mesh like any other.
GlMirrorFloor::GlMirrorFloor(Log& log) : shader_(log, "mirror floor", shaders::kMeshVertex, kFragment) {}

void GlMirrorFloor::draw(const MeshBatch& batch, const View& view, GlTextureCache& textures, GlMeshDrawer& meshes) {
  const std::shared_ptr<Texture> reflection = batch.material->getTexture(Material::kReflectionTexture);
  shader_.use();
  shader_.set("uViewProj", view.viewProj);
  shader_.set("uViewport", view.viewport);
  shader_.set("uCameraPos", view.cameraPos);
  shader_.set("uKeyDir", view.keyDir);
  shader_.set("uKeyColor", view.keyColor);
  shader_.set("uColor", batch.material->color);
  shader_.set("uHasReflection", reflection ? 1 : 0);
  shader_.set("uReflection", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures.handle(reflection));
  meshes.draw(batch);
}

}  // namespace eng
