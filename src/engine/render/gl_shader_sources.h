#pragma once
// The renderer's GLSL, without the version line (GlShader adds the one for the
// context). Only what GLSL ES 3.00 also has: no desktop-only built-ins.
namespace eng::shaders {

// Instanced lit meshes: the model matrix comes per instance (locations 3 to 6).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocalNormal;
out vec2 vUv;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vLocalNormal = aNormal;
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// Warm key, cool fill, a sky-to-ground ambient, a soft highlight and rim (left
// out with no per-pixel lights), and darker rounded edges standing in for
// ambient occlusion.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocalNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uKeyDir;
uniform vec3 uKeyColor;
uniform vec3 uFillDir;
uniform vec3 uFillColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uRimColor;
uniform int uPixelLights;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * uColor;
  if (uUnlit != 0) {
    fragColor = base;
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 toKey = -normalize(uKeyDir);
  float key = max(dot(n, toKey), 0.0);
  float fill = max(dot(n, -normalize(uFillDir)) * 0.6 + 0.4, 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float highlight = pow(max(dot(n, normalize(toKey + v)), 0.0), 48.0);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0);
  vec3 a = abs(normalize(vLocalNormal));
  float occlusion = mix(0.7, 1.0, smoothstep(0.72, 1.0, max(max(a.x, a.y), a.z)));
  vec3 lit = base.rgb * (ambient + uKeyColor * key + uFillColor * fill) * occlusion;
  if (uPixelLights > 0) lit += uKeyColor * highlight * 0.22 + uRimColor * rim * 0.3;
  fragColor = vec4(lit, base.a);
}
)";

// One triangle that covers the viewport; vUv runs 0..1 across it.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The backdrop: a vertical gradient, a faint glow behind the middle, a soft
// vignette, and a little noise against banding.
inline constexpr const char* kBackdropFragment = R"(
in vec2 vUv;
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec2 uSize;
out vec4 fragColor;
void main() {
  vec3 c = mix(uBottom.rgb, uTop.rgb, smoothstep(0.0, 1.0, vUv.y));
  vec2 p = (vUv - vec2(0.5, 0.58)) * vec2(uSize.x / max(uSize.y, 1.0), 1.0);
  c += uTop.rgb * 0.45 * exp(-dot(p, p) * 7.0);
  float d = length((vUv - 0.5) * vec2(1.2, 1.0));
  c *= 1.0 - 0.55 * smoothstep(0.3, 0.85, d);
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  c += (noise - 0.5) / 255.0;
  fragColor = vec4(c, 1.0);
}
)";

// Copies the finished frame to the window.
inline constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

// Streamed textured triangles: sprites, 3D text, particles and the UI.
inline constexpr const char* kStreamVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kStreamFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace eng::shaders
