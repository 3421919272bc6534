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

// Rounded tiles: every tile is drawn in two instanced passes shared with all the
// others. The flats of its six faces carry the picture, lit once per corner
// (a flat face has one normal); the chamfers and corners between them carry the
// body colour, lit per pixel with a normal that turns round the edge. A tile far
// away (detail 0) pulls its corners out to a plain cube, its flats then reaching
// the edges with the body showing in the rim.

// The light a tile's surface takes: warm key, cool fill, a sky-to-ground ambient
// (diffuse, times the surface colour) and a soft highlight and rim light (shine,
// added; none without per-pixel lights). The diffuse light is an even part plus one that grows with the normal
// (TileLightAlong, which a rounded edge scales pixel by pixel). Powers by
// multiplication: pow() costs far more on a CPU rasterizer.
inline constexpr const char* kTileLighting = R"(
// Shared by both stages, so one precision for both (GLSL ES requires it).
uniform highp vec3 uToKey;   // unit vector toward the key light
uniform highp vec3 uKeyColor;
uniform highp vec3 uToFill;  // unit vector toward the fill light
uniform highp vec3 uFillColor;
uniform highp vec3 uSkyColor;
uniform highp vec3 uGroundColor;
uniform highp vec3 uRimColor;
uniform highp int uPixelLights;  // 0: no highlight or rim light
vec3 TileLightEven() { return (uGroundColor + uSkyColor) * 0.5 + uFillColor * 0.4; }
vec3 TileLightAlong(vec3 n) {
  return (uSkyColor - uGroundColor) * (0.5 * n.y) + uKeyColor * max(dot(n, uToKey), 0.0) +
         uFillColor * (0.6 * dot(n, uToFill));
}
// v: toward the eye; halfway: between it and the key light.
vec3 TileShine(vec3 n, vec3 v, vec3 halfway) {
  if (uPixelLights == 0) return vec3(0.0);
  float h = max(dot(n, halfway), 0.0);
  float h2 = h * h, h4 = h2 * h2, h8 = h4 * h4, h16 = h8 * h8;
  float r = 1.0 - max(dot(n, v), 0.0);
  return uKeyColor * (h16 * h16 * h16 * 0.22) + uRimColor * (r * r * r * 0.3);
}
)";

// Where a tile's corner stands for its detail, and the body colour: the body
// picture's corner texel, read once per corner.
inline constexpr const char* kTilePlacement = R"(
#ifdef GL_ES
precision highp sampler2DArray;
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aData;  // face layer, body layer, detail, dimming
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform float uInner;  // half side of a face's flat
uniform sampler2DArray uBody;
uniform vec4 uBodyColor;
vec3 TileCorner() { return mix(sign(aPosition) * 0.5, aPosition, aData.z); }
// What the tile's dimming leaves of its light, worked out once per corner: less
// of the warm light than of the blue, so a dimmed ivory face reads as in shade, not grey.
vec3 TileLit() { return vec3(1.0) - aData.w * vec3(1.0, 0.94, 0.78); }
vec3 BodyColor() { return textureLod(uBody, vec3(0.0, 0.0, aData.y), 0.0).rgb * uBodyColor.rgb; }
)";

// Few outputs: a CPU rasterizer sets up every one of them for every triangle.
inline constexpr const char* kTileFlatsVertex = R"(
out vec3 vUvLayer;  // the picture's uv and its layer
out vec3 vDiffuse;
out vec3 vShine;
flat out vec3 vBody;
void main() {
  vec3 local = TileCorner();
  // Pulled out to the cube's corner the picture's uv reaches past 0..1, into the rim.
  vUvLayer = vec3(0.5 + (aUv - 0.5) * mix(0.5 / uInner, 1.0, aData.z), aData.x);
  vec4 world = aModel * vec4(local, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vDiffuse = (TileLightEven() + TileLightAlong(n)) * TileLit();
  vec3 v = normalize(uCameraPos - world.xyz);
  vShine = TileShine(n, v, normalize(uToKey + v)) * TileLit();
  // The rim a far tile shows inside its flat stands for a rounded edge: a little darker.
  vBody = BodyColor() * mix(0.82, 1.0, aData.z);
  gl_Position = uViewProj * world;
}
)";

// The picture on the flat and, past its border (far tiles), the rim. The border
// fades over a pixel, so it does not stair-step.
inline constexpr const char* kTileFlatsFragment = R"(
#ifdef GL_ES
precision mediump sampler2DArray;
#endif
in vec3 vUvLayer;
in vec3 vDiffuse;
in vec3 vShine;
flat in vec3 vBody;
uniform sampler2DArray uFace;
uniform vec4 uFaceColor;
out vec4 fragColor;
void main() {
  vec2 uv = vUvLayer.xy;
  vec2 edge = min(uv, 1.0 - uv) / max(fwidth(uv), vec2(1e-5));
  float picture = clamp(min(edge.x, edge.y) + 0.5, 0.0, 1.0);
  vec4 base = mix(vec4(vBody, 1.0), texture(uFace, vUvLayer) * uFaceColor, picture);
  fragColor = vec4(base.rgb * vDiffuse + vShine, base.a);
}
)";

// The rounded edges, lit at their corners: each corner stands on one face's flat
// and takes that face's light, which blends across the chamfer to the next face.
// Between them the blended normal is shorter than one: dividing the light that
// grows with the normal by its length gives the light of the true, turned normal
// (a rounded edge in full light is brighter than either face), and the shorter
// it is, the further the edge turns from both faces and the darker the crease.
inline constexpr const char* kTileRimsVertex = R"(
out vec3 vNormal;
out vec3 vAlong;
flat out vec3 vView;
flat out vec3 vBody;
void main() {
  vec3 local = TileCorner();
  vec4 world = aModel * vec4(local, 1.0);
  vec3 n = normalize(mat3(aModel) * aNormal);
  vNormal = n;
  vAlong = TileLightAlong(n);
  vView = normalize(uCameraPos - aModel[3].xyz);
  vBody = BodyColor() * TileLit();
  gl_Position = uViewProj * world;
}
)";

// The highlight and rim light, which do not blend, from the turned normal itself.
inline constexpr const char* kTileRimsFragment = R"(
in vec3 vNormal;
in vec3 vAlong;
flat in vec3 vView;
flat in vec3 vBody;
out vec4 fragColor;
void main() {
  float length2 = dot(vNormal, vNormal);
  float toUnit = inversesqrt(length2);
  float occlusion = mix(0.72, 1.0, smoothstep(0.5, 0.95, length2));
  vec3 diffuse = TileLightEven() + vAlong * toUnit;
  vec3 shine = TileShine(vNormal * toUnit, vView, normalize(uToKey + vView));
  fragColor = vec4(vBody * diffuse * occlusion + shine, 1.0);
}
)";

// One triangle that covers the viewport at the far plane (depth 1), so a backdrop
// drawn after the opaque meshes fills only what they left uncovered; vUv runs 0..1 across it.
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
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

// The finished frame to the window with its edges smoothed: where the luma of the
// four neighbours changes sharply, the pixel blends along the edge (an FXAA-like
// filter of five reads, instead of rendering several samples per pixel).
inline constexpr const char* kSmoothEdgesFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 m = texture(uTexture, vUv).rgb;
  float lm = Luma(m);
  float ln = Luma(texture(uTexture, vUv + vec2(0.0, uTexel.y)).rgb);
  float ls = Luma(texture(uTexture, vUv - vec2(0.0, uTexel.y)).rgb);
  float le = Luma(texture(uTexture, vUv + vec2(uTexel.x, 0.0)).rgb);
  float lw = Luma(texture(uTexture, vUv - vec2(uTexel.x, 0.0)).rgb);
  float lo = min(lm, min(min(ln, ls), min(le, lw)));
  float hi = max(lm, max(max(ln, ls), max(le, lw)));
  float contrast = hi - lo;
  if (contrast < max(0.05, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  // The edge runs across the larger luma change; step half a texel across it, both ways.
  vec2 across = abs(ln - ls) >= abs(le - lw) ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
  float blend = clamp(abs((ln + ls + le + lw) * 0.25 - lm) / contrast, 0.0, 1.0);
  vec3 a = texture(uTexture, vUv + across * 0.5).rgb;
  vec3 b = texture(uTexture, vUv - across * 0.5).rgb;
  fragColor = vec4(mix(m, (a + b) * 0.5, blend * blend * 0.75 + 0.25 * blend), 1.0);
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
