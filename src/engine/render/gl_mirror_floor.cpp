#include "engine/render/gl_mirror_floor.h"

#include "engine/render/gl_mesh_drawer.h"
#include "engine/render/gl_texture_cache.h"

namespace eng {

namespace {

constexpr const char* kReflectionProperty = "_ReflectionTex";

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vClip;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vUv = aUv;
  vClip = uViewProj * world;
  gl_Position = vClip;
}
)";

// The reflection was drawn with this camera's projection, so the floor point's
// own screen position is where its mirror image sits in the texture; five taps
// soften its texels, which are larger than the screen's pixels.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vClip;
uniform sampler2D uReflection;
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
  vec2 screen = vClip.xy / vClip.w * 0.5 + 0.5;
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

GlMirrorFloor::GlMirrorFloor(Log& log) : shader_(log, "mirror floor", kVertex, kFragment) {}

void GlMirrorFloor::draw(const MeshBatch& batch, const View& view, GlTextureCache& textures, GlMeshDrawer& meshes) {
  const std::shared_ptr<Texture> reflection = batch.material->getTexture(kReflectionProperty);
  shader_.use();
  shader_.set("uViewProj", view.viewProj);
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
