#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_mesh_drawer.h"
#include "engine/render/gl_mirror_floor.h"
#include "engine/render/gl_quad_stream.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_draws.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// The light rig a camera's meshes are lit with: the scene's first two lights
// as key and fill, else a warm key from the upper left and a cool fill.
struct LightRig {
  Vec3 keyDir = glm::normalize(Vec3(0.55f, -0.75f, 0.45f));
  Vec3 keyColor{1.0f, 0.9f, 0.76f};
  Vec3 fillDir = glm::normalize(Vec3(-0.6f, 0.15f, 0.55f));
  Vec3 fillColor{0.22f, 0.3f, 0.42f};
};

LightRig RigFrom(const std::vector<Light*>& lights) {
  LightRig rig;
  if (!lights.empty()) {
    rig.keyDir = lights[0]->gameObject()->forward();
    rig.keyColor = Vec3(lights[0]->color) * lights[0]->intensity;
  }
  if (lights.size() > 1) {
    rig.fillDir = lights[1]->gameObject()->forward();
    rig.fillColor = Vec3(lights[1]->color) * lights[1]->intensity;
  }
  return rig;
}

void UseBlend(bool on, bool additive) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

Vec3 WorldPoint(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); }

}  // namespace

struct GlRenderer::Impl {
  Impl(Log& log, IWindow& window)
      : log(log),
        window(window),
        mesh(log, "mesh", shaders::kMeshVertex, shaders::kMeshFragment),
        backdrop(log, "backdrop", shaders::kFullscreenVertex, shaders::kBackdropFragment),
        present(log, "present", shaders::kFullscreenVertex, shaders::kPresentFragment),
        stream(log, "stream", shaders::kStreamVertex, shaders::kStreamFragment),
        mirrorFloor(log),
        textures(log),
        text(TextRasterizer::create(log)) {
    glGenVertexArrays(1, &emptyArray);
  }
  ~Impl() { glDeleteVertexArrays(1, &emptyArray); }

  bool valid() const {
    return mesh.valid() && backdrop.valid() && present.valid() && stream.valid() && mirrorFloor.valid();
  }

  void render(Scene& scene, const Vec2& screen);
  void drawCamera(Camera& camera, const CameraDraws& draws, const SceneDrawables& drawables);
  void bindTarget(const Camera& camera);
  void clear(const Camera& camera, const Vec2& size);
  void useMeshShader(const Camera& camera, const LightRig& rig);
  void drawMeshes(const std::vector<MeshBatch>& batches, bool transparent);
  void drawSprites(const std::vector<SpriteRun>& runs);
  void drawTexts(const std::vector<TextDraw>& texts);
  void drawParticles(const std::vector<ParticleSystem*>& systems, const Camera& camera);
  void drawUi(const std::vector<UiBatch>& batches, const Vec2& screen);
  void bindTexture(GLuint name) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
  }

  GlRenderer* owner = nullptr;  // the renderer's culling and light settings
  Log& log;
  IWindow& window;
  GlShader mesh, backdrop, present, stream;
  GlMirrorFloor mirrorFloor;
  GlMirrorFloor::View floorView;
  GlTextureCache textures;
  GlMeshDrawer meshDrawer;
  GlQuadStream quads;
  GlFrameTarget frame;
  std::unique_ptr<TextRasterizer> text;
  GLuint emptyArray = 0;  // core profile draws need a bound vertex array, even without attributes
  Mat4 viewProj{1.0f};
  bool hasFrame = false;
};

void GlRenderer::Impl::render(Scene& scene, const Vec2& screen) {
  textures.sweep();
  frame.resize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  frame.bindForDrawing();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FrameCallbacks callbacks;
  callbacks.drawCamera = [this](Camera& c, const CameraDraws& d, const SceneDrawables& all) { drawCamera(c, d, all); };
  callbacks.drawUi = [this, screen](const std::vector<UiBatch>& ui) { drawUi(ui, screen); };
  owner->runFrame(scene, screen, *text, callbacks);
  frame.resolve();
  hasFrame = true;
}

void GlRenderer::Impl::bindTarget(const Camera& camera) {
  if (!camera.targetTexture) return frame.bindForDrawing();
  glBindFramebuffer(GL_FRAMEBUFFER, textures.framebuffer(camera.targetTexture));
  glViewport(0, 0, static_cast<GLsizei>(camera.pixelSize.x), static_cast<GLsizei>(camera.pixelSize.y));
}

void GlRenderer::Impl::clear(const Camera& camera, const Vec2& size) {
  glDepthMask(GL_TRUE);
  switch (camera.clear) {
    case Camera::Clear::Gradient:
      glClear(GL_DEPTH_BUFFER_BIT);
      glDisable(GL_DEPTH_TEST);
      UseBlend(false, false);
      backdrop.use();
      backdrop.set("uTop", camera.clearColor);
      backdrop.set("uBottom", camera.clearColorBottom);
      backdrop.set("uSize", size);
      glBindVertexArray(emptyArray);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      glBindVertexArray(0);
      break;
    case Camera::Clear::Color:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::Clear::Nothing: break;
  }
}

void GlRenderer::Impl::useMeshShader(const Camera& camera, const LightRig& rig) {
  mesh.use();
  mesh.set("uViewProj", viewProj);
  mesh.set("uTexture", 0);
  mesh.set("uCameraPos", camera.gameObject()->position());
  mesh.set("uKeyDir", rig.keyDir);
  mesh.set("uKeyColor", rig.keyColor);
  mesh.set("uFillDir", rig.fillDir);
  mesh.set("uFillColor", rig.fillColor);
  mesh.set("uSkyColor", Vec3(0.42f, 0.46f, 0.5f));
  mesh.set("uGroundColor", Vec3(0.2f, 0.18f, 0.17f));
  mesh.set("uRimColor", Vec3(0.45f, 0.65f, 0.75f));
  mesh.set("uPixelLights", owner->pixelLightCount());
}

void GlRenderer::Impl::drawCamera(Camera& camera, const CameraDraws& draws, const SceneDrawables& drawables) {
  bindTarget(camera);
  clear(camera, camera.pixelSize);
  viewProj = camera.projectionMatrix() * camera.viewMatrix();

  const LightRig rig = RigFrom(drawables.lights);
  floorView = {viewProj, camera.pixelSize, camera.gameObject()->position(), rig.keyDir, rig.keyColor};
  useMeshShader(camera, rig);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(owner->invertCulling() ? GL_CW : GL_CCW);
  drawMeshes(draws.meshes.opaque, false);

  // Particles sorted below 0 lie behind the transparent surfaces; the rest over everything.
  const auto behind = std::find_if(draws.particles.begin(), draws.particles.end(),
                                   [](const ParticleSystem* p) { return p->sortingOrder >= 0; });
  glDepthMask(GL_FALSE);
  stream.use();
  stream.set("uViewProj", viewProj);
  stream.set("uTexture", 0);
  drawParticles({draws.particles.begin(), behind}, camera);
  mesh.use();
  drawMeshes(draws.meshes.transparent, true);

  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  stream.use();
  stream.set("uViewProj", viewProj);
  stream.set("uTexture", 0);
  drawSprites(draws.sprites);
  drawTexts(draws.texts);
  drawParticles({behind, draws.particles.end()}, camera);
  glDepthMask(GL_TRUE);
  UseBlend(false, false);
}

void GlRenderer::Impl::drawMeshes(const std::vector<MeshBatch>& batches, bool transparent) {
  UseBlend(transparent, false);
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  for (const MeshBatch& batch : batches) {
    if (batch.material->shader == Material::Shader::MirrorFloor) {
      mirrorFloor.draw(batch, floorView, textures, meshDrawer);
      mesh.use();  // the next batch's uniforms go to the mesh shader again
      continue;
    }
    bindTexture(textures.handle(batch.material->texture));
    mesh.set("uColor", batch.material->color);
    mesh.set("uUnlit", batch.material->unlit ? 1 : 0);
    meshDrawer.draw(batch);
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::Impl::drawSprites(const std::vector<SpriteRun>& runs) {
  UseBlend(true, false);
  std::vector<StreamVertex> vertices;
  for (const SpriteRun& run : runs) {
    vertices.clear();
    const std::shared_ptr<Sprite>& first = run.sprites.front()->sprite;
    for (const SpriteRenderer* s : run.sprites) {
      const Mat4& m = s->gameObject()->localToWorld();
      const Vec2 h = s->size * 0.5f;
      const Vec3 corners[4] = {WorldPoint(m, -h.x, -h.y), WorldPoint(m, h.x, -h.y), WorldPoint(m, h.x, h.y),
                               WorldPoint(m, -h.x, h.y)};
      AppendQuad(vertices, corners, s->sprite ? s->sprite->uvRect : Vec4(0, 0, 1, 1), s->color);
    }
    bindTexture(textures.handle(first ? first->texture : nullptr));
    quads.draw(vertices);
  }
}

void GlRenderer::Impl::drawTexts(const std::vector<TextDraw>& texts) {
  UseBlend(true, false);
  std::vector<StreamVertex> vertices;
  for (const TextDraw& draw : texts) {
    const TextMesh& t = *draw.mesh;
    // Centred on the glyphs' own box so the anchor does not depend on font metrics.
    Vec2 lo(1e9f), hi(-1e9f);
    for (const GlyphQuad& g : draw.layout.glyphs)
      if (g.max.x > g.min.x) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    const float anchorX = t.anchor == TextMesh::Anchor::Left ? lo.x : t.anchor == TextMesh::Anchor::Right ? hi.x
                                                                                                       : (lo.x + hi.x) * 0.5f;
    const Vec2 origin(anchorX, (lo.y + hi.y) * 0.5f);
    const float scale = t.characterSize / kTextMeshPixelSize;
    const Mat4& m = t.gameObject()->localToWorld();
    for (const GlyphRun& run : draw.runs) {
      vertices.clear();
      for (int index : run.glyphs) {
        const GlyphQuad& g = draw.layout.glyphs[index];
        const Vec2 a = (g.min - origin) * scale, b = (g.max - origin) * scale;
        const Vec3 corners[4] = {WorldPoint(m, a.x, a.y), WorldPoint(m, b.x, a.y), WorldPoint(m, b.x, b.y),
                                 WorldPoint(m, a.x, b.y)};
        AppendQuad(vertices, corners, g.uvRect, g.colored ? Color(1.0f, 1.0f, 1.0f, t.color.a) : t.color);
      }
      bindTexture(textures.handle(draw.layout.glyphs[run.glyphs.front()].texture));
      quads.draw(vertices);
    }
  }
}

void GlRenderer::Impl::drawParticles(const std::vector<ParticleSystem*>& systems, const Camera& camera) {
  const Vec3 right = camera.gameObject()->right(), up = camera.gameObject()->up();
  std::vector<StreamVertex> vertices;
  for (const ParticleSystem* p : systems) {
    vertices.clear();
    const Mat4& m = p->gameObject()->localToWorld();
    for (const auto& particle : p->particles()) {
      const Vec3 c = Vec3(m * Vec4(particle.position, 1.0f));
      const Vec3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
      const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
      AppendQuad(vertices, corners, Vec4(0, 0, 1, 1), glm::mix(p->startColor, p->endColor, t));
    }
    UseBlend(true, p->additive);
    bindTexture(p->texture ? textures.handle(p->texture) : textures.softDot());
    quads.draw(vertices);
  }
}

void GlRenderer::Impl::drawUi(const std::vector<UiBatch>& batches, const Vec2& screen) {
  frame.bindForDrawing();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  stream.use();
  stream.set("uViewProj", glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  stream.set("uTexture", 0);
  std::vector<StreamVertex> vertices;
  for (const UiBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    vertices.clear();
    for (const UiDrawVertex& v : batch.vertices) vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
    UseBlend(true, batch.additive);
    bindTexture(textures.handle(batch.texture));
    quads.draw(vertices);
  }
  glDepthMask(GL_TRUE);
  UseBlend(false, false);
}

// --- GlRenderer ---

std::unique_ptr<GlRenderer> GlRenderer::create(Log& log, IWindow& window) {
  auto impl = std::make_unique<Impl>(log, window);
  if (!impl->valid()) return nullptr;
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

GlRenderer::~GlRenderer() {
  // Once the window's context is gone its objects went with it; nothing to free by hand.
  if (!SDL_GL_GetCurrentContext()) impl_.release();
}

void GlRenderer::render(Scene& scene, const Vec2& screen) { impl_->render(scene, screen); }

void GlRenderer::present() {
  Impl& r = *impl_;
  if (!r.hasFrame) return;
  const Vec2 size = r.window.size();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  r.present.use();
  r.present.set("uTexture", 0);
  r.bindTexture(r.frame.resolvedTexture());
  glBindVertexArray(r.emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  r.window.swap();
}

bool GlRenderer::screenshot(const std::string& file) {
  Impl& r = *impl_;
  if (!r.hasFrame) return false;
  std::vector<unsigned char> pixels = r.frame.readTopDown();
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture is opaque, whatever blending left
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), r.frame.width(), r.frame.height(), 32,
                                                            r.frame.width() * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) r.log.line("Screenshot not written: " + file);
  return ok;
}

}  // namespace eng
