#include "engine/render/gl_backdrop.h"

#include <cmath>
#include <string>

#include "engine/render/gl_mirror_floor.h"
#include "engine/render/gl_texture_cache.h"

namespace eng {

namespace {

// The grid's corners, row by row, six a cell (two triangles cut from corner (0, 0)
// to (1, 1)): the backdrop as its own grid showed it, a vertical gradient, a faint
// glow behind the middle and a soft vignette; and the floor seen along the eye's ray.
constexpr const char* kVertex = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec2 uSize;
uniform ivec2 uCells;
uniform int uCuts;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform int uFloor;
uniform vec3 uFloorPoint;
uniform vec3 uFloorNormal;
uniform mat4 uFloorToLocal;
uniform float uFloorReach;
uniform vec4 uFloorColor;
uniform float uMirrors;
out vec3 vLit;       // the floor's own light, times its coverage
out vec3 vBackdrop;
out float vMirror;   // the floor's coverage times how much it mirrors
out float vBehind;   // how much of the backdrop shows through the floor
vec3 Backdrop(vec2 uv) {
  vec3 c = mix(uBottom.rgb, uTop.rgb, smoothstep(0.0, 1.0, uv.y));
  vec2 p = (uv - vec2(0.5, 0.58)) * vec2(uSize.x / max(uSize.y, 1.0), 1.0);
  c += uTop.rgb * 0.45 * exp(-dot(p, p) * 7.0);
  float d = length((uv - 0.5) * vec2(1.2, 1.0));
  return c * (1.0 - 0.55 * smoothstep(0.3, 0.85, d));
}
// What the backdrop's grid shows at a point of a cell: its corners' colours across the cell's triangle.
vec3 BackdropAt(ivec2 cell, vec2 f) {
  vec2 cells = vec2(uCells);
  vec3 c00 = Backdrop(vec2(cell) / cells), c11 = Backdrop(vec2(cell + 1) / cells);
  if (f.y <= f.x) {
    vec3 c10 = Backdrop(vec2(cell + ivec2(1, 0)) / cells);
    return c00 + f.x * (c10 - c00) + f.y * (c11 - c10);
  }
  vec3 c01 = Backdrop(vec2(cell + ivec2(0, 1)) / cells);
  return c00 + f.x * (c11 - c01) + f.y * (c01 - c00);
}
void main() {
  int columns = uCells.x * uCuts;
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  ivec2 offsets[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
  ivec2 at = ivec2(cell % columns, cell / columns) + offsets[corner];
  vec2 uv = vec2(at) / vec2(uCells * uCuts);
  // The backdrop cell this corner belongs to, the cell's far edges counted to the cell before.
  ivec2 big = min(at / uCuts, uCells - 1);
  vBackdrop = BackdropAt(big, vec2(at - big * uCuts) / float(uCuts));
  float alpha = 0.0, mirror = 0.0;
  vec3 lit = vec3(0.0);
  vec4 near = uInvViewProj * vec4(uv * 2.0 - 1.0, -1.0, 1.0), far = uInvViewProj * vec4(uv * 2.0 - 1.0, 1.0, 1.0);
  vec3 from = near.xyz / near.w, along = far.xyz / far.w - from;
  float toward = dot(along, uFloorNormal);
  if (uFloor != 0 && dot(uCameraPos - uFloorPoint, uFloorNormal) > 0.0 && toward < 0.0) {
    float t = dot(uFloorPoint - from, uFloorNormal) / toward;
    vec3 world = from + along * t;
    vec3 local = (uFloorToLocal * vec4(world, 1.0)).xyz;
    if (t >= 0.0 && t <= 1.0 && length(local.xz) <= uFloorReach) {
      vec3 v = normalize(uCameraPos - world);
      float g = 1.0 - clamp(v.y, 0.0, 1.0);
      mirror = mix(0.42, 0.85, g * g * g);
      float s = max(normalize(v - normalize(uKeyDir)).y, 0.0);
      float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
      lit = uFloorColor.rgb * (1.0 - mirror * 0.5) + uKeyColor * (s8 * s8 * s2 * 0.06);
      vec2 floorUv = vec2(local.x + 0.5, 0.5 - local.z);
      float fade = 1.0 - smoothstep(0.3, 1.0, length(floorUv - 0.5) * 2.0);
      alpha = uFloorColor.a * fade * fade;
    }
  }
  vLit = lit * alpha;
  vMirror = alpha * mirror * uMirrors;
  vBehind = 1.0 - alpha;
  gl_Position = vec4(uv * 2.0 - 1.0, 1.0, 1.0);
}
)";

// A little noise against banding in the dark gradient (interleaved gradient noise:
// two multiply-and-wraps), as much as the backdrop shows. The reflection holds what
// the mirror shows over nothing (no coverage): where it shows nothing, the floor
// mirrors the backdrop; it was drawn with this camera's projection, so the pixel's
// own place on the screen is where its mirror image sits, and five taps soften its
// texels, which are larger than the screen's pixels.
constexpr const char* kFragment = R"(
in vec3 vLit;
in vec3 vBackdrop;
in float vMirror;
in float vBehind;
out vec4 fragColor;
void main() {
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  vec3 backdrop = vBackdrop + (noise - 0.5) / 255.0;
  vec4 r = vec4(0.0);
#ifdef REFLECTION_TAPS
  r = Reflection(gl_FragCoord.xy / uViewport);
#endif
  fragColor = vec4(vLit + r.rgb * vMirror + backdrop * (vMirror * (1.0 - r.a) + vBehind), 1.0);
}
)";

}  // namespace

GlBackdrop::GlBackdrop(Log& log)
    : plain_(log, "backdrop", kVertex, kFragment),
      mirrored_(log, "backdrop and mirror", kVertex, (std::string("#define REFLECTION_TAPS\n") + kReflectionTaps + kFragment).c_str()) {
  glGenVertexArrays(1, &emptyArray_);
}

GlBackdrop::~GlBackdrop() { glDeleteVertexArrays(1, &emptyArray_); }

void GlBackdrop::setUniforms(GlShader& shader, const Camera& camera, const View& view, const Floor& floor) {
  shader.use();
  shader.set("uTop", camera.clearColor);
  shader.set("uBottom", camera.clearColorBottom);
  shader.set("uSize", view.viewport);
  shader.set("uCells", glm::ivec2(kCellsAcross, kCellsDown));
  shader.set("uCuts", floor.instance ? kFloorCuts : 1);
  shader.set("uInvViewProj", glm::inverse(view.viewProj));
  shader.set("uCameraPos", view.cameraPos);
  shader.set("uKeyDir", view.keyDir);
  shader.set("uKeyColor", view.keyColor);
  shader.set("uFloor", floor.instance ? 1 : 0);
  if (!floor.instance) return;
  const Mat4& model = floor.instance->model;
  shader.set("uFloorPoint", Vec3(model[3]));
  shader.set("uFloorNormal", glm::normalize(Vec3(model[1])));
  shader.set("uFloorToLocal", glm::inverse(model));
  shader.set("uFloorReach", floor.batch->mesh->boundsMax.x);
  shader.set("uFloorColor", floor.batch->material->color);
  shader.set("uMirrors", floor.batch->material->getTexture(Material::kReflectionTexture) ? 1.0f : 0.0f);
}

void GlBackdrop::draw(const Camera& camera, const View& view, const Floor& floor, GlTextureCache& textures) {
  const std::shared_ptr<Texture> reflection =
      floor.instance ? floor.batch->material->getTexture(Material::kReflectionTexture) : nullptr;
  const PixelRect pass = view.clip.empty() ? PixelRect::Whole(view.viewport) : view.clip;
  PixelRect drawn;
  if (reflection) {
    const Vec4 area = reflection->gpuDrawnArea;
    const int reach = static_cast<int>(std::ceil(GlMirrorFloor::kTapReach * view.viewport.x / std::max(reflection->width, 1)));
    drawn = PixelRect::Covering(Vec2(area), Vec2(area.z, area.w), view.viewport).grown(reach).intersected(pass);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyArray_);
  const int cuts = floor.instance ? kFloorCuts : 1;
  const GLsizei corners = kCellsAcross * kCellsDown * cuts * cuts * 6;
  glEnable(GL_SCISSOR_TEST);
  if (!drawn.empty()) {
    setUniforms(mirrored_, camera, view, floor);
    mirrored_.set("uViewport", view.viewport);
    mirrored_.set("uReflection", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.handle(reflection));
    glScissor(drawn.x0, drawn.y0, drawn.width(), drawn.height());
    glDrawArrays(GL_TRIANGLES, 0, corners);
  }
  setUniforms(plain_, camera, view, floor);
  for (const PixelRect& part : PartsAround(pass, drawn)) {
    if (part.empty()) continue;
    glScissor(part.x0, part.y0, part.width(), part.height());
    glDrawArrays(GL_TRIANGLES, 0, corners);
  }
  if (view.clip.empty()) glDisable(GL_SCISSOR_TEST);
  else glScissor(pass.x0, pass.y0, pass.width(), pass.height());
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace eng
