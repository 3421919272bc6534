#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <glm/gtx/norm.hpp>

#include "engine/core/scene.h"
#include "engine/platform/gpu_name.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/gl_backdrop.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_mesh_drawer.h"
#include "engine/render/gl_mirror_floor.h"
#include "engine/render/gl_quad_stream.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_ui_cache.h"
#include "engine/render/gl_view_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/retained_ui.h"
#include "engine/render/retained_view.h"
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

// Key and fill are replaced separately: a scene with one light takes its key from that light and
// keeps the cool default fill. Intensity is folded into the colour, so an intensity of 2 doubles
// it.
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

// Additive blending leaves the destination's alpha as it was. Normal blending builds up coverage
// instead: alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
void UseBlend(bool on, bool additive) {
  if (!on) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The point lies in the object's own z = 0 plane; w is 1 so that the matrix's translation applies
// to it.
Vec3 WorldPoint(const Mat4& m, float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); }

// The mirror floor drawn with the camera's gradient backdrop in one pass, when the
// camera has one and the floor is a single one.
GlBackdrop::Floor FloorOverBackdrop(const Camera& camera, const std::vector<MeshBatch>& transparent) {
  if (camera.clear != Camera::Clear::Gradient || camera.transparentBackground) return {};
  for (const MeshBatch& b : transparent)
    if (b.material->shader == Material::Shader::MirrorFloor && b.instances.size() == 1) return {&b, &b.instances[0]};
  return {};
}

// The result is a temporary. Its c_str() may be passed to a GlShader constructor because the
// string lives until that constructor returns, and Compile copies the text into a source of its
// own.
std::string Joined(std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* p : parts) text += p;
  return text;
}

}  // namespace

struct GlRenderer::Impl {
  Impl(Log& log, IWindow& window, Antialiasing antialiasing, bool keepsFrames, bool retainsViews, TextRasterizer& text)
      : log(log),
        window(window),
        antialiasing(antialiasing),
        keepsFrames(keepsFrames),
        retainsViews(retainsViews),
        mesh(log, "mesh", shaders::kMeshVertex, shaders::kMeshFragment),
        tileFlats(log, "tile flats",
                  Joined({shaders::kTileLighting, shaders::kTilePlacement, shaders::kTileFlatsVertex}).c_str(),
                  shaders::kTileFlatsFragment),
        tileRims(log, "tile rims",
                 Joined({shaders::kTileLighting, shaders::kTilePlacement, shaders::kTileRimsVertex}).c_str(),
                 Joined({shaders::kTileLighting, shaders::kTileRimsFragment}).c_str()),
        backdrop(log),
        present(log, "present", shaders::kFullscreenVertex, shaders::kPresentFragment),
        smoothEdges(log, "smooth edges", shaders::kFullscreenVertex, shaders::kSmoothEdgesFragment),
        stream(log, "stream", shaders::kStreamVertex, shaders::kStreamFragment),
        mirrorFloor(log),
        textures(log),
        text(text) {
    glGenVertexArrays(1, &emptyArray);
    configuredThrough = throughTexture(false);
    frame.configure(samples(), configuredThrough);
  }
  ~Impl() { glDeleteVertexArrays(1, &emptyArray); }

  bool valid() const {
    return mesh.valid() && tileFlats.valid() && tileRims.valid() && backdrop.valid() && present.valid() &&
           smoothEdges.valid() && stream.valid() && mirrorFloor.valid();
  }

  int samples() const {
    return antialiasing == Antialiasing::Samples4 ? 4 : antialiasing == Antialiasing::Samples2 ? 2 : 0;
  }
  // A frame drawn smaller than the window goes through a texture, stretched over the window when
  // shown, unless the window stretches what is drawn into it itself (a browser's canvas).
  bool throughTexture(bool stretchedHere) const {
    return keepsFrames || antialiasing == Antialiasing::Fxaa || stretchedHere;
  }
  // Draws the frame at `drawn` pixels (at most the screen's, on which the scene is laid out).
  void render(Scene& scene, const Vec2& screen, Vec2 drawn, bool stretchedHere);
  void drawCamera(Camera& camera, const CameraDraws& draws, const SceneDrawables& drawables);
  // A render texture's pass, drawn again only where it changed.
  void drawIntoTexture(Camera& camera, const CameraDraws& draws, const LightRig& rig);
  // The screen camera's 3D view: kept in the view cache and drawn again only where it
  // changed while the camera stands still; straight into the frame while it moves.
  void drawScreenView(Camera& camera, const CameraDraws& draws, const LightRig& rig);
  bool retainsScreenView(const Camera& camera) const;
  // What the pass depends on besides its draws and its camera's placement.
  std::uint64_t passSettings(const Camera& camera, const LightRig& rig) const;
  // Draws the pass from `pose` into the bound target: all of it, or (`part` not empty)
  // only those pixels, leaving out the instances `rects` keep away from them.
  void drawPass(Camera& camera, const CameraDraws& draws, const LightRig& rig, const ViewPose& pose,
                const PixelRect& part = {}, const RetainedView* rects = nullptr);
  void drawParts(Camera& camera, const CameraDraws& draws, const LightRig& rig, const RetainedView::Plan& plan,
                 const RetainedView& view);
  void bindTarget(const Camera& camera);
  void clear(const Camera& camera);
  void setLights(GlShader& shader, const Camera& camera, const LightRig& rig);
  void drawMeshes(const std::vector<MeshBatch>& batches, bool transparent);
  void drawTiles(GlShader& shader, const MeshBatch& batch);
  // The finished frame from its texture into the bound framebuffer: copied, or with its edges smoothed.
  void showFrame();
  void drawSprites(const std::vector<SpriteRun>& runs);
  void drawTexts(const std::vector<TextDraw>& texts);
  void drawParticles(const std::vector<ParticleSystem*>& systems, const Camera& camera);
  // The UI pass: straight into the frame, or kept in the UI cache and laid over it.
  void drawUi(const std::vector<UiBatch>& batches, const Vec2& screen);
  // Every triangle of the batches, or (`parts` given) those of the planned UI that reach them.
  void drawUiBatches(const std::vector<UiBatch>& batches, const std::vector<PixelRect>* parts = nullptr);
  void startUiParts(const std::vector<PixelRect>& parts, const Vec2& screen);
  void layUiOver(const Vec2& screen);
  void bindTexture(GLuint name) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
  }

  GlRenderer* owner = nullptr;  // the renderer's culling and light settings
  Log& log;
  IWindow& window;
  Antialiasing antialiasing;
  bool keepsFrames;
  bool configuredThrough = false;  // what the frame target was last told
  bool retainsViews;
  RetainedPasses retained;
  GlViewCache viewCache;
  bool screenViewDrawn = false;  // this frame
  RetainedUi retainedUi;
  GlUiCache uiCache;
  GlShader mesh, tileFlats, tileRims;
  GlBackdrop backdrop;
  GlShader present, smoothEdges, stream;
  GlMirrorFloor mirrorFloor;
  GlMirrorFloor::View floorView;
  GlTextureCache textures;
  GlMeshDrawer meshDrawer;
  GlQuadStream quads;
  GlFrameTarget frame;
  TextRasterizer& text;
  GLuint emptyArray = 0;  // core profile draws need a bound vertex array, even without attributes
  // Matrix and position of the camera being drawn. drawCamera sets both before any mesh is drawn;
  // the position also decides the order of tile draws and of the tiles within them.
  Mat4 viewProj{1.0f};
  Vec3 cameraPosition{0.0f};
  // Scratch batch for drawTiles, kept between draws so that its instance vector can reuse its
  // memory. Its mesh, subMesh and instances are filled in, its materials are not.
  MeshBatch sorted;
  // False until the first render has finished; present then does nothing and screenshot returns
  // false.
  bool hasFrame = false;
};

void GlRenderer::Impl::render(Scene& scene, const Vec2& screen, Vec2 drawn, bool stretchedHere) {
  textures.sweep();
  retained.startFrame();
  screenViewDrawn = false;
  if (throughTexture(stretchedHere) != configuredThrough) {
    configuredThrough = throughTexture(stretchedHere);
    frame.configure(samples(), configuredThrough);
  }
  frame.resize(static_cast<int>(drawn.x), static_cast<int>(drawn.y));
  frame.bindForDrawing();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FrameCallbacks callbacks;
  callbacks.drawCamera = [this](Camera& c, const CameraDraws& d, const SceneDrawables& all) { drawCamera(c, d, all); };
  callbacks.drawUi = [this, screen](const std::vector<UiBatch>& ui) { drawUi(ui, screen); };
  owner->runFrame(scene, screen, text, callbacks);
  frame.finish();
  hasFrame = true;
}

void GlRenderer::Impl::bindTarget(const Camera& camera) {
  // Cameras without a target texture share the frame, drawn one over another. The viewport is not
  // part of a framebuffer's state, so a camera with its own texture has to set it as well.
  if (!camera.targetTexture) return frame.bindForDrawing();
  glBindFramebuffer(GL_FRAMEBUFFER, textures.framebuffer(camera.targetTexture));
  glViewport(0, 0, static_cast<GLsizei>(camera.pixelSize.x), static_cast<GLsizei>(camera.pixelSize.y));
}

// The gradient backdrop is drawn after the opaque meshes, where they left the far plane showing.
void GlRenderer::Impl::clear(const Camera& camera) {
  glDepthMask(GL_TRUE);
  if (camera.transparentBackground && (camera.clear == Camera::Clear::Gradient || camera.clear == Camera::Clear::Color)) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  switch (camera.clear) {
    case Camera::Clear::Gradient:
      glClearColor(camera.clearColorBottom.r, camera.clearColorBottom.g, camera.clearColorBottom.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::Color:
      glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::Clear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::Clear::Nothing: break;
  }
}

void GlRenderer::Impl::setLights(GlShader& shader, const Camera& camera, const LightRig& rig) {
  shader.use();
  shader.set("uViewProj", viewProj);
  shader.set("uCameraPos", cameraPosition);
  shader.set("uKeyDir", rig.keyDir);
  shader.set("uToKey", -glm::normalize(rig.keyDir));
  shader.set("uKeyColor", rig.keyColor);
  shader.set("uFillDir", rig.fillDir);
  shader.set("uToFill", -glm::normalize(rig.fillDir));
  shader.set("uFillColor", rig.fillColor);
  shader.set("uSkyColor", Vec3(0.42f, 0.46f, 0.5f));
  shader.set("uGroundColor", Vec3(0.2f, 0.18f, 0.17f));
  shader.set("uRimColor", Vec3(0.45f, 0.65f, 0.75f));
  shader.set("uPixelLights", owner->pixelLightCount());
}

void GlRenderer::Impl::drawCamera(Camera& camera, const CameraDraws& draws, const SceneDrawables& drawables) {
  // A camera that keeps the colour before it and has nothing to draw changes nothing
  // (the effects cameras, most of the time).
  const bool keepsColour = camera.clear == Camera::Clear::DepthOnly || camera.clear == Camera::Clear::Nothing;
  if (keepsColour && draws.drawCalls() == 0) return;
  const LightRig rig = RigFrom(drawables.lights);
  // The pictures a kept view shows stay in use, drawn again this frame or not.
  for (const auto* list : {&draws.meshes.opaque, &draws.meshes.transparent})
    for (const MeshBatch& b : *list) {
      if (b.material->texture) textures.markUsed(*b.material->texture);
      if (b.bodyMaterial && b.bodyMaterial->texture) textures.markUsed(*b.bodyMaterial->texture);
    }
  if (camera.targetTexture) return drawIntoTexture(camera, draws, rig);
  if (retainsScreenView(camera)) return drawScreenView(camera, draws, rig);
  frame.bindForDrawing();
  drawPass(camera, draws, rig, {camera.viewMatrix(), camera.projectionMatrix(), camera.gameObject()->position()});
}

bool GlRenderer::Impl::retainsScreenView(const Camera& camera) const {
  const bool opaque = camera.clear == Camera::Clear::Gradient || camera.clear == Camera::Clear::Color;
  // The kept view's parts are counted in the camera's pixels: a frame drawn at fewer is drawn whole.
  const bool fullSize = Vec2(frame.width(), frame.height()) == camera.pixelSize;
  return retainsViews && !screenViewDrawn && opaque && !camera.afterUi && frame.samples() == 0 && fullSize;
}

std::uint64_t GlRenderer::Impl::passSettings(const Camera& camera, const LightRig& rig) const {
  PassDigest d;
  d.add(rig.keyDir).add(rig.keyColor).add(rig.fillDir).add(rig.fillColor);
  d.add(static_cast<std::uint64_t>(owner->pixelLightCount())).add(static_cast<std::uint64_t>(owner->invertCulling()));
  d.add(static_cast<std::uint64_t>(camera.clear)).add(camera.clearColor).add(camera.clearColorBottom);
  d.add(static_cast<std::uint64_t>(camera.plainTiles) | static_cast<std::uint64_t>(camera.transparentBackground) << 1);
  return d.add(static_cast<std::uint64_t>(camera.cullingMask)).value();
}

void GlRenderer::Impl::drawIntoTexture(Camera& camera, const CameraDraws& draws, const LightRig& rig) {
  const std::shared_ptr<Texture>& target = camera.targetTexture;
  RetainedPasses::TextureView& kept = retained.forTexture(target);
  bindTarget(camera);
  if (kept.framebuffer != target->gpuFramebuffer || !retainsViews) kept.view.forget();
  kept.framebuffer = target->gpuFramebuffer;
  const RetainedView::Plan plan = kept.view.plan(camera, draws, passSettings(camera, rig));
  drawParts(camera, draws, rig, plan, kept.view);
  const PixelRect whole = PixelRect::Whole(camera.pixelSize);
  kept.redrawn = plan.work == RetainedView::Work::All ? std::vector<PixelRect>{whole} : plan.parts;
  target->gpuDrawnArea = camera.transparentBackground ? DrawnArea(draws, plan.pose.viewProj()) : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

void GlRenderer::Impl::drawScreenView(Camera& camera, const CameraDraws& draws, const LightRig& rig) {
  screenViewDrawn = true;
  RetainedView& kept = retained.screen(camera);
  const RetainedView::Plan plan = kept.plan(camera, draws, passSettings(camera, rig),
                                            retained.changedUnder(draws, camera.pixelSize, GlMirrorFloor::kTapReach));
  if (plan.cameraMoved) {
    // Moving, the whole view is new every frame: copying it through the cache would only add work.
    kept.forget();
    frame.bindForDrawing();
    drawPass(camera, draws, rig, plan.pose);
    return;
  }
  if (!viewCache.bind(static_cast<int>(camera.pixelSize.x), static_cast<int>(camera.pixelSize.y))) {
    RetainedView::Plan all = plan;
    all.work = RetainedView::Work::All;
    drawParts(camera, draws, rig, all, kept);
  } else {
    drawParts(camera, draws, rig, plan, kept);
  }
  viewCache.copyInto(frame.drawFramebuffer());
  frame.bindForDrawing();
}

void GlRenderer::Impl::drawParts(Camera& camera, const CameraDraws& draws, const LightRig& rig,
                                 const RetainedView::Plan& plan, const RetainedView& view) {
  switch (plan.work) {
    case RetainedView::Work::Nothing: break;
    case RetainedView::Work::All: drawPass(camera, draws, rig, plan.pose); break;
    case RetainedView::Work::Parts:
      for (const PixelRect& part : plan.parts) drawPass(camera, draws, rig, plan.pose, part, &view);
      break;
  }
}

namespace {

// The batches with only the instances whose rectangles reach `part`.
std::vector<MeshBatch> Reaching(const std::vector<MeshBatch>& batches, const std::vector<std::vector<PixelRect>>& rects,
                                const PixelRect& part) {
  std::vector<MeshBatch> out;
  for (size_t b = 0; b < batches.size(); ++b) {
    MeshBatch kept{batches[b].mesh, batches[b].subMesh, batches[b].material, batches[b].bodyMaterial, {}};
    for (size_t i = 0; i < batches[b].instances.size(); ++i)
      if (!rects[b][i].intersected(part).empty()) kept.instances.push_back(batches[b].instances[i]);
    if (!kept.instances.empty()) out.push_back(std::move(kept));
  }
  return out;
}

}  // namespace

void GlRenderer::Impl::drawPass(Camera& camera, const CameraDraws& draws, const LightRig& rig, const ViewPose& pose,
                                const PixelRect& part, const RetainedView* rects) {
  if (!part.empty()) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x0, part.y0, part.width(), part.height());
  }
  std::vector<MeshBatch> opaque, transparent;
  if (rects) {
    opaque = Reaching(draws.meshes.opaque, rects->instanceRects(false), part);
    transparent = Reaching(draws.meshes.transparent, rects->instanceRects(true), part);
  }
  const std::vector<MeshBatch>& opaqueDrawn = rects ? opaque : draws.meshes.opaque;
  const std::vector<MeshBatch>& transparentAll = rects ? transparent : draws.meshes.transparent;
  const GlBackdrop::Floor floor = FloorOverBackdrop(camera, transparentAll);
  std::vector<MeshBatch> withoutFloor;
  if (floor.batch)
    for (const MeshBatch& b : transparentAll)
      if (&b != floor.batch) withoutFloor.push_back(b);
  const std::vector<MeshBatch>& transparentDrawn = floor.batch ? withoutFloor : transparentAll;
  // A depth-only camera without meshes draws over everything before it: with the
  // depth test off rather than after clearing the whole depth buffer.
  const bool overEverything = camera.clear == Camera::Clear::DepthOnly && draws.meshes.opaque.empty() &&
                              draws.meshes.transparent.empty();
  if (!overEverything) clear(camera);
  viewProj = pose.viewProj();
  cameraPosition = pose.eye;

  // The floor finds its reflection by the pixel it shades, counted in what it is drawn into.
  const Vec2 drawnInto = camera.targetTexture ? camera.pixelSize : Vec2(frame.width(), frame.height());
  floorView = {viewProj, drawnInto, cameraPosition, rig.keyDir, rig.keyColor, part};
  for (GlShader* tile : {&tileFlats, &tileRims}) {
    setLights(*tile, camera, rig);
    tile->set("uFace", 0);
    tile->set("uBody", 1);
  }
  setLights(mesh, camera, rig);
  mesh.set("uTexture", 0);
  if (overEverything) glDisable(GL_DEPTH_TEST);
  else glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(owner->invertCulling() ? GL_CW : GL_CCW);
  drawMeshes(opaqueDrawn, false);
  if (camera.clear == Camera::Clear::Gradient && !camera.transparentBackground)
    backdrop.draw(camera, {viewProj, drawnInto, cameraPosition, rig.keyDir, rig.keyColor, part}, floor, textures);

  // Particles sorted below 0 lie behind the transparent surfaces; the rest over everything.
  const auto behind = std::find_if(draws.particles.begin(), draws.particles.end(),
                                   [](const ParticleSystem* p) { return p->sortingOrder >= 0; });
  glDepthMask(GL_FALSE);
  stream.use();
  stream.set("uViewProj", viewProj);
  stream.set("uTexture", 0);
  drawParticles({draws.particles.begin(), behind}, camera);
  glEnable(GL_CULL_FACE);
  drawMeshes(transparentDrawn, true);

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
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::Impl::drawMeshes(const std::vector<MeshBatch>& batches, bool transparent) {
  UseBlend(transparent, false);
  glDepthMask(transparent ? GL_FALSE : GL_TRUE);
  const GlShader* bound = nullptr;
  // Opaque tiles: every flats draw before the rims, the nearest draw first, so that
  // what lies behind is turned away by the depth test before it is shaded.
  std::vector<const MeshBatch*> order;
  for (const MeshBatch& batch : batches) order.push_back(&batch);
  if (!transparent) {
    auto rank = [&](const MeshBatch* b) {
      if (b->mesh->surface != Mesh::Surface::RoundedTile) return std::pair(0, 0.0f);
      float sum = 0.0f;
      for (const MeshInstance& m : b->instances) sum += glm::distance(Vec3(m.model[3]), cameraPosition);
      return std::pair(1 + b->subMesh, sum / static_cast<float>(std::max<size_t>(b->instances.size(), 1)));
    };
    std::stable_sort(order.begin(), order.end(), [&](const MeshBatch* a, const MeshBatch* b) { return rank(a) < rank(b); });
  }
  for (const MeshBatch* each : order) {
    const MeshBatch& batch = *each;
    const bool tile = batch.mesh->surface == Mesh::Surface::RoundedTile;
    GlShader& shader = !tile ? mesh : batch.subMesh == 0 ? tileFlats : tileRims;
    if (bound != &shader) shader.use(), bound = &shader;
    if (tile) {
      drawTiles(shader, batch);
      continue;
    }
    if (batch.material->shader == Material::Shader::MirrorFloor) {
      mirrorFloor.draw(batch, floorView, textures, meshDrawer);
      bound = nullptr;  // the next batch binds its shader again
      continue;
    }
    bindTexture(textures.handle(batch.material->texture));
    mesh.set("uColor", batch.material->color);
    mesh.set("uUnlit", batch.material->unlit ? 1 : 0);
    meshDrawer.draw(batch);
  }
  glDepthMask(GL_TRUE);
}

// Rounded tiles: the face pictures from one texture array, the bodies from another,
// each instance naming its layers; nearest first, so hidden tiles cost only their depth test.
void GlRenderer::Impl::drawTiles(GlShader& shader, const MeshBatch& batch) {
  const std::shared_ptr<Texture>& faces = batch.material->texture;
  // A tile batch must carry a body material as well as its own; both are read here without a
  // check, though either may lack a texture.
  const std::shared_ptr<Texture>& bodies = batch.bodyMaterial->texture;
  const bool flats = batch.subMesh == 0;
  // Rims do not show the face picture, so they ask for no face array and bind 0 to its unit.
  const GLuint faceArray = flats ? textures.array(faces) : 0, bodyArray = textures.array(bodies);
  // Instances of one batch may name different layers, so the layers are requested for each of them
  // before the draw samples the arrays.
  for (const MeshInstance& instance : batch.instances) {
    if (flats && faces) textures.ensureLayer(*faces, static_cast<int>(instance.faceLayer));
    if (bodies) textures.ensureLayer(*bodies, static_cast<int>(instance.bodyLayer));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D_ARRAY, bodyArray);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, faceArray);
  if (flats) shader.set("uFaceColor", batch.material->color);
  shader.set("uBodyColor", batch.bodyMaterial->color);
  // Half a tile's width less the bevel: a bevel of 0.1 gives 0.4.
  shader.set("uInner", 0.5f - batch.mesh->bevel);
  sorted.mesh = batch.mesh;
  sorted.subMesh = batch.subMesh;
  // The batch is const, so its instances are copied before sorting. Squared distances give the
  // same order as distances and save the square roots.
  sorted.instances = batch.instances;
  const Vec3 eye = cameraPosition;
  std::sort(sorted.instances.begin(), sorted.instances.end(), [&](const MeshInstance& a, const MeshInstance& b) {
    return glm::distance2(Vec3(a.model[3]), eye) < glm::distance2(Vec3(b.model[3]), eye);
  });
  meshDrawer.draw(sorted);
}

void GlRenderer::Impl::drawSprites(const std::vector<SpriteRun>& runs) {
  UseBlend(true, false);
  std::vector<StreamVertex> vertices;
  for (const SpriteRun& run : runs) {
    vertices.clear();
    // One run is one draw with one texture, the first sprite's, so its sprites must share that
    // texture. A run must not be empty, because front() is undefined on an empty vector.
    const std::shared_ptr<Sprite>& first = run.sprites.front()->sprite;
    for (const SpriteRenderer* s : run.sprites) {
      const Mat4& m = s->gameObject()->localToWorld();
      const Vec2 h = s->size * 0.5f;
      // Corners go round from the bottom left, as AppendQuad expects. A size of 2 by 1 puts them
      // at x = -1 and 1, y = -0.5 and 0.5 around the object's origin.
      const Vec3 corners[4] = {WorldPoint(m, -h.x, -h.y), WorldPoint(m, h.x, -h.y), WorldPoint(m, h.x, h.y),
                               WorldPoint(m, -h.x, h.y)};
      // A renderer without a sprite still draws its quad, with the full texture rectangle and its
      // own colour.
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
    // Glyphs without width are left out, so they do not stretch the box that the anchor is taken
    // from.
    for (const GlyphQuad& g : draw.layout.glyphs)
      if (g.max.x > g.min.x) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    // For a box from x = 10 to 50 the left anchor is 10, the right 50 and the centre 30.
    // Vertically the text is centred whatever its anchor.
    const float anchorX = t.anchor == TextMesh::Anchor::Left ? lo.x : t.anchor == TextMesh::Anchor::Right ? hi.x
                                                                                                       : (lo.x + hi.x) * 0.5f;
    const Vec2 origin(anchorX, (lo.y + hi.y) * 0.5f);
    // From layout pixels to the object's units: kTextMeshPixelSize pixels become characterSize
    // units.
    const float scale = t.characterSize / kTextMeshPixelSize;
    const Mat4& m = t.gameObject()->localToWorld();
    for (const GlyphRun& run : draw.runs) {
      vertices.clear();
      // A run holds indices into the layout's glyphs. They must share a texture, as the run is
      // drawn with that of its first glyph, and there must be at least one.
      for (int index : run.glyphs) {
        const GlyphQuad& g = draw.layout.glyphs[index];
        const Vec2 a = (g.min - origin) * scale, b = (g.max - origin) * scale;
        const Vec3 corners[4] = {WorldPoint(m, a.x, a.y), WorldPoint(m, b.x, a.y), WorldPoint(m, b.x, b.y),
                                 WorldPoint(m, a.x, b.y)};
        // Glyphs with colours of their own are tinted white to keep them, and take just the text's
        // alpha so that they fade along with it.
        AppendQuad(vertices, corners, g.uvRect, g.colored ? Color(1.0f, 1.0f, 1.0f, t.color.a) : t.color);
      }
      bindTexture(textures.handle(draw.layout.glyphs[run.glyphs.front()].texture));
      quads.draw(vertices);
    }
  }
}

void GlRenderer::Impl::drawParticles(const std::vector<ParticleSystem*>& systems, const Camera& camera) {
  // Quads are spanned by the camera's right and up axes, so they face it however the system is
  // turned. The system's matrix moves the particles' centres but does not scale their size.
  const Vec3 right = camera.gameObject()->right(), up = camera.gameObject()->up();
  std::vector<StreamVertex> vertices;
  for (const ParticleSystem* p : systems) {
    vertices.clear();
    const Mat4& m = p->gameObject()->localToWorld();
    for (const auto& particle : p->particles()) {
      const Vec3 c = Vec3(m * Vec4(particle.position, 1.0f));
      const Vec3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
      const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      // The share of its life a particle has spent: age 0.5 of a lifetime of 2 gives 0.25, a
      // quarter of the way to the end colour. The clamp holds a particle past its lifetime at the
      // end colour.
      const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
      AppendQuad(vertices, corners, Vec4(0, 0, 1, 1), glm::mix(p->startColor, p->endColor, t));
    }
    UseBlend(true, p->additive);
    bindTexture(p->texture ? textures.handle(p->texture) : textures.softDot());
    quads.draw(vertices);
  }
}

void GlRenderer::Impl::drawUi(const std::vector<UiBatch>& batches, const Vec2& screen) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  stream.use();
  stream.set("uViewProj", glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1.0f, 1.0f));
  stream.set("uTexture", 0);
  const bool fullSize = Vec2(frame.width(), frame.height()) == screen;
  RetainedUi::Plan plan = retainsViews && fullSize ? retainedUi.plan(batches, screen)
                                                   : RetainedUi::Plan{RetainedUi::Work::Straight, {}};
  if (plan.work != RetainedUi::Work::Straight &&
      !uiCache.bind(static_cast<int>(screen.x), static_cast<int>(screen.y)))
    plan.work = RetainedUi::Work::All;
  switch (plan.work) {
    case RetainedUi::Work::Straight:
      frame.bindForDrawing();
      drawUiBatches(batches);
      break;
    case RetainedUi::Work::All:
      uiCache.clear();
      drawUiBatches(batches);
      break;
    case RetainedUi::Work::Parts:
      startUiParts(plan.parts, screen);
      drawUiBatches(batches, &plan.parts);
      glDisable(GL_STENCIL_TEST);
      break;
    case RetainedUi::Work::Nothing: break;
  }
  if (plan.work != RetainedUi::Work::Straight) {
    frame.bindForDrawing();
    layUiOver(screen);
  }
  glDepthMask(GL_TRUE);
  UseBlend(false, false);
}

void GlRenderer::Impl::drawUiBatches(const std::vector<UiBatch>& batches, const std::vector<PixelRect>* parts) {
  std::vector<StreamVertex> vertices;
  for (size_t b = 0; b < batches.size(); ++b) {
    const UiBatch& batch = batches[b];
    vertices.clear();
    auto add = [&](size_t first) {
      for (size_t k = first; k < first + 3; ++k) {
        const UiDrawVertex& v = batch.vertices[k];
        vertices.push_back({Vec3(v.position, 0.0f), v.uv, v.color});
      }
    };
    if (parts) {
      for (size_t first : retainedUi.reaching(b, *parts)) add(first);
    } else {
      for (size_t first = 0; first + 2 < batch.vertices.size(); first += 3) add(first);
    }
    if (vertices.empty()) continue;
    UseBlend(true, batch.additive);
    bindTexture(textures.handle(batch.texture));
    quads.draw(vertices);
  }
}

namespace {

// Two triangles a rectangle, the texture's matching part on each (the texture the screen's size).
std::vector<StreamVertex> RectQuads(const std::vector<PixelRect>& rects, const Vec2& screen, const Color& color) {
  std::vector<StreamVertex> vertices;
  for (const PixelRect& r : rects) {
    const Vec2 lo(r.x0, r.y0), hi(r.x1, r.y1);
    const Vec2 a = lo / screen, b = hi / screen;
    const StreamVertex corners[4] = {{Vec3(lo, 0.0f), a, color},
                                     {Vec3(hi.x, lo.y, 0.0f), {b.x, a.y}, color},
                                     {Vec3(hi, 0.0f), b, color},
                                     {Vec3(lo.x, hi.y, 0.0f), {a.x, b.y}, color}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[i]);
  }
  return vertices;
}

}  // namespace

// The parts cleared to nothing and marked in the stencil, in one draw (a clear each
// would cost the rasterizer a command in every tile it touches); then only they are drawn into.
void GlRenderer::Impl::startUiParts(const std::vector<PixelRect>& parts, const Vec2& screen) {
  uiCache.clearStencil();
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  UseBlend(false, false);
  bindTexture(textures.handle(nullptr));
  quads.draw(RectQuads(parts, screen, Color(0.0f)));
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Drawn over nothing, the kept UI's colour is already weighted by its coverage.
void GlRenderer::Impl::layUiOver(const Vec2& screen) {
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  bindTexture(uiCache.texture());
  quads.draw(RectQuads(retainedUi.cover(), screen, Color(1.0f)));
}

// The caller binds the framebuffer and sets the viewport first; present and screenshot differ in
// just those.
void GlRenderer::Impl::showFrame() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  GlShader& pass = antialiasing == Antialiasing::Fxaa ? smoothEdges : present;
  pass.use();
  pass.set("uTexture", 0);
  // The step from one texel to the next in texture coordinates: a frame 1000 pixels wide gives
  // 0.001.
  if (&pass == &smoothEdges) pass.set("uTexel", Vec2(1.0f / frame.width(), 1.0f / frame.height()));
  bindTexture(frame.texture());
  glBindVertexArray(emptyArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// --- GlRenderer ---

Antialiasing GlRenderer::DefaultAntialiasing(const std::string& glRenderer) {
  std::string name = glRenderer;
  // Lower case on both sides makes the match independent of how a driver spells its name. The
  // parameter is an unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software"})
    if (name.find(software) != std::string::npos) return Antialiasing::Off;
  // An empty or unfamiliar name counts as a hardware renderer and gets four samples.
  return Antialiasing::Samples4;
}

namespace {

const char* AntialiasingName(Antialiasing a) {
  switch (a) {
    case Antialiasing::Off: return "off";
    case Antialiasing::Fxaa: return "fxaa";
    case Antialiasing::Samples2: return "2x";
    case Antialiasing::Samples4: return "4x";
    default: return "auto";
  }
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(Log& log, IWindow& window, GlRendererSettings settings) {
  if (settings.antialiasing == Antialiasing::Auto) settings.antialiasing = DefaultAntialiasing(GpuName());
  log.line(std::string("Antialiasing: ") + AntialiasingName(settings.antialiasing));
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(log, window, settings));
  if (!renderer->impl_->valid()) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(Log& log, IWindow& window, GlRendererSettings settings)
    : log_(log),
      window_(window),
      settings_(settings),
      text_(TextRasterizer::create(log)),
      scale_(settings.lowestRenderScale),
      impl_(makeGpu()) {}

std::unique_ptr<GlRenderer::Impl> GlRenderer::makeGpu() {
  auto impl = std::make_unique<Impl>(log_, window_, settings_.antialiasing, settings_.keepsFrames,
                                     settings_.retainsViews, *text_);
  impl->owner = this;
  return impl;
}

GlRenderer::~GlRenderer() {
  // Once the window's context is gone its objects went with it; nothing to free by hand.
  if (!SDL_GL_GetCurrentContext()) impl_.release();
}

// Deleting names of a lost context does nothing, so the GPU half simply goes.
void GlRenderer::forgetGpu() {
  if (impl_) log_.line("Drawing context lost: every GPU object is made anew when it is back");
  impl_.reset();
}

void GlRenderer::render(Scene& scene, const Vec2& screen) {
  if (!impl_) {
    impl_ = makeGpu();
    log_.line(impl_->valid() ? "Drawing context back: shaders, buffers and textures made anew"
                             : "Drawing context back, but the shaders could not be made again");
  }
  const Vec2 drawn = glm::round(screen * scale_.scale());
  // A window that takes a smaller buffer and stretches it saves the stretching pass.
  const bool windowTakesIt = window_.setDrawnSize(drawn);
  windowStretches_ = windowTakesIt && drawn != screen;
  impl_->render(scene, screen, drawn, drawn != screen && !windowTakesIt);
}

void GlRenderer::present() {
  if (!impl_ || !impl_->hasFrame) return;
  Impl& r = *impl_;
  if (r.frame.throughTexture()) {
    const Vec2 size = windowStretches_ ? Vec2(r.frame.width(), r.frame.height()) : r.window.size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    r.showFrame();
  }
  r.window.swap();
  measureFrame();
}

void GlRenderer::measureFrame() {
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const double interval = lastShown_ < 0.0 ? 0.0 : now - lastShown_;
  lastShown_ = now;
  if (!scale_.frameShown(interval)) return;
  const Vec2 window = window_.size();
  log_.line("Render scale " + std::to_string(static_cast<int>(scale_.scale() * 100.0f + 0.5f)) + "%: frames of " +
            std::to_string(static_cast<int>(window.x * scale_.scale() + 0.5f)) + " x " +
            std::to_string(static_cast<int>(window.y * scale_.scale() + 0.5f)) + " stretched over " +
            std::to_string(static_cast<int>(window.x)) + " x " + std::to_string(static_cast<int>(window.y)));
}

// The last frame as the window showed it: the screen pass run again into a framebuffer of our own.
bool GlRenderer::screenshot(const std::string& file) {
  if (!impl_ || !impl_->hasFrame) return false;
  Impl& r = *impl_;
  if (!r.frame.throughTexture()) {
    r.log.line("Screenshot not written (the renderer does not keep its frames): " + file);
    return false;
  }
  const int width = r.frame.width(), height = r.frame.height();
  GLuint color = 0, framebuffer = 0;
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glViewport(0, 0, width, height);
  r.showFrame();
  std::vector<unsigned char> pixels = ReadPixelsTopDown(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &color);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the picture is opaque, whatever blending left
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // Written beside the file and renamed over it: whoever reads the file (another run's test, a
  // viewer) finds the old picture or the new one, never half of one.
  const std::string part = file + ".tmp-" + std::to_string(::getpid());
  const bool ok = IMG_SavePNG(surface, part.c_str()) == 0 && std::rename(part.c_str(), file.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    std::remove(part.c_str());
    r.log.line("Screenshot not written: " + file);
  }
  return ok;
}

}  // namespace eng
