#include "engine/render/scene_draws.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/boxed_in_tiles.h"

namespace eng {

namespace {

// The range test comes before the shift because shifting a 32-bit value by a negative count or by
// 32 and more is undefined. Layer 5 tests the bit worth 32; a layer outside 0..31 is in no mask.
bool InLayers(const GameObject& object, unsigned mask) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Exact-type checks by class key: cheap enough to run over every drawable every frame.
template <class T>
T* As(Component* c) {
  return c->is<T>() ? static_cast<T*>(c) : nullptr;
}

// What the cameras draw: on, on a live object, and not in a UI tree (the UI pass draws those).
bool Shown(const Component& c) {
  const GameObject& o = *c.gameObject();
  return c.enabled() && o.activeInHierarchy() && !o.destroyed() && !o.underCanvas();
}

// Distance along the viewing direction, not straight-line distance: with the camera at the origin
// looking along +z, the point (3, 0, 10) has depth 10. Points behind the camera come out negative.
float ViewDepth(const Camera& camera, const Vec3& world) {
  const GameObject* o = camera.gameObject();
  return glm::dot(world - o->position(), o->forward());
}

Vec3 Translation(const Mat4& m) { return Vec3(m[3]); }

// What a batch shares. Plain meshes: the sub-mesh's material. Rounded tiles: the
// textures and colours of face and body, whose layers then vary per instance.
struct BatchKey {
  // Two instances share a batch only when all these fields are equal. Resources compare by pointer
  // and colours by exact value, so two separate materials with identical settings still split
  // plain meshes, but not tiles, whose key leaves the material null.
  Mesh* mesh;
  int subMesh;
  const Material* material;  // plain meshes only
  const Texture* faceTexture;
  const Texture* bodyTexture;
  Color faceColor, bodyColor;
  bool transparent, unlit;
  bool operator==(const BatchKey&) const = default;
};

// The two draws of rounded tiles: the sub-meshes of the tile mesh.
constexpr int kTileFlats = 0;
constexpr int kTileRims = 1;

// Tiles grow their rounded corners between these sizes on screen (pixels along a side).
constexpr float kSharpBelowPixels = 18.0f;
constexpr float kRoundAbovePixels = 36.0f;

// The camera's view volume as six planes (normals inward), for skipping what it cannot see.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& viewProj) {
    // glm indexes a matrix by column, so the transpose makes m[i] the i-th row. A point is inside
    // when -w <= x <= w in clip space, and likewise for y and z; each half of that is one sum or
    // difference of rows.
    const glm::mat4 m = glm::transpose(viewProj);
    planes[0] = m[3] + m[0], planes[1] = m[3] - m[0], planes[2] = m[3] + m[1];
    planes[3] = m[3] - m[1], planes[4] = m[3] + m[2], planes[5] = m[3] - m[2];
    // Unit normals make the plane equation a distance in world units, which mayContain compares
    // with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  // Rejects a sphere only when it lies wholly behind one plane. Near a corner of the volume a
  // sphere outside it can still pass, which costs a draw but never loses a visible object.
  bool mayContain(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// How many pixels one world unit spans at a given depth in front of the camera.
struct PixelScale {
  float perUnitAtDepthOne;
  // Half the picture height divided by the tangent of half the field of view. At 1080 pixels and
  // 60 degrees that is 540 / 0.577, about 935 pixels per unit at depth 1 and 93.5 at depth 10. The
  // clamp keeps the tangent away from zero and from its pole at 90 degrees.
  explicit PixelScale(const Camera& camera)
      : perUnitAtDepthOne(camera.pixelSize.y * 0.5f / std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f)) {}
  // The floor on depth prevents division by zero and a negative scale: a tile whose centre is
  // beside or behind the eye counts as very large and keeps its full detail.
  float at(float depth) const { return perUnitAtDepthOne / std::max(depth, 1e-3f); }
};

class Batcher {
 public:
  Batcher(RenderList& list, const Camera& camera, size_t renderers)
      : list_(list),
        renderers_(renderers),
        frustum_(camera.projectionMatrix() * camera.viewMatrix()),
        pixels_(camera),
        eye_(camera.gameObject()->position()),
        forward_(camera.gameObject()->forward()),
        plainTiles_(camera.plainTiles) {}

  // First every opaque tile, seen or not, for the tiles boxed in by others.
  void place(const MeshRenderer& r) {
    if (plainTiles_ || r.mesh->surface != Mesh::Surface::RoundedTile || r.sharedMaterials.empty()) return;
    // A tile with a missing or see-through material does not count as an obstacle for its
    // neighbours.
    for (const auto& m : r.sharedMaterials)
      if (!m || m->transparent) return;
    const Bounds b = BoundsOf(r);
    boxed_.add(b.centre, b.side);
  }

  void add(MeshRenderer& r) {
    const Mat4& world = r.gameObject()->localToWorld();
    const Bounds b = BoundsOf(r);
    if (!frustum_.mayContain(b.centre, b.radius)) return;
    if (r.mesh->surface == Mesh::Surface::RoundedTile) addTile(r, world, b.centre, b.side);
    else addPlain(r, world);
  }

 private:
  struct Bounds {
    Vec3 centre;
    float radius, side;
  };
  // The sphere encloses the box even when the axes scale differently, because the largest scale is
  // applied to the whole half diagonal. A unit cube at scale 2 gets radius 0.866 * 2 = 1.73 and
  // side 2 * 0.5 * 2 = 2. The side is taken from the x extent alone, so it describes boxes that
  // are cubes.
  static Bounds BoundsOf(const MeshRenderer& r) {
    const Mesh& mesh = *r.mesh;
    const Mat4& world = r.gameObject()->localToWorld();
    const Vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    // The first three columns are the object's axes in world space, and their lengths are its
    // scales. Comparing squared lengths leaves one square root to take.
    const float scale = std::sqrt(std::max({glm::dot(Vec3(world[0]), Vec3(world[0])), glm::dot(Vec3(world[1]), Vec3(world[1])),
                                            glm::dot(Vec3(world[2]), Vec3(world[2]))}));
    return {Vec3(world * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f)), glm::length(half) * scale,
            2.0f * half.x * scale};
  }

  // A tile is two draws shared with every other tile: its faces' flats (with the
  // pictures of one array) and, when it is large enough on screen to show them,
  // its rounded edges (coloured by the body alone, so all tiles' edges are one draw).
  void addTile(MeshRenderer& r, const Mat4& world, const Vec3& centre, float side) {
    if (r.sharedMaterials.empty() || !r.sharedMaterials[0]) return;
    Material* face = r.sharedMaterials[0].get();
    Material* body = r.sharedMaterials.size() > 1 && r.sharedMaterials[1] ? r.sharedMaterials[1].get() : face;
    const bool transparent = face->transparent || body->transparent;
    const float onScreen = plainTiles_ ? 0.0f : side * pixels_.at(glm::dot(centre - eye_, forward_));
    float detail = std::clamp((onScreen - kSharpBelowPixels) / (kRoundAbovePixels - kSharpBelowPixels), 0.0f, 1.0f);
    if (!transparent) {
      const BoxedInTiles::Enclosure enclosure = boxed_.enclosure(world, centre, side);
      if (!enclosure.seenFrom(world, centre, eye_)) return;
      if (enclosure.boxedIn) detail = 0.0f;
    }
    const MeshInstance instance{world, static_cast<float>(face->layer), static_cast<float>(body->layer), detail,
                                std::clamp(r.dimming, 0.0f, 1.0f)};
    const BatchKey flats{r.mesh.get(), kTileFlats, nullptr, face->texture.get(), body->texture.get(), face->color,
                         body->color, transparent, face->unlit};
    find(flats, face, body).instances.push_back(instance);
    if (detail <= 0.0f) return;
    const BatchKey rims{r.mesh.get(), kTileRims, nullptr, nullptr, body->texture.get(), Color(0.0f), body->color,
                        transparent, face->unlit};
    find(rims, body, body).instances.push_back(instance);
  }

  void addPlain(MeshRenderer& r, const Mat4& world) {
    // Sub-meshes without a slot and slots without a sub-mesh are ignored: three sub-meshes with
    // two materials draw sub-meshes 0 and 1.
    const int slots = std::min<int>(static_cast<int>(r.mesh->subMeshes.size()), static_cast<int>(r.sharedMaterials.size()));
    for (int i = 0; i < slots; ++i) {
      Material* material = r.sharedMaterials[i].get();
      if (!material || r.mesh->subMeshes[i].empty()) continue;
      const BatchKey key{r.mesh.get(), i, material, nullptr, nullptr, Color(0.0f), Color(0.0f), material->transparent,
                         material->unlit};
      find(key, material, nullptr).instances.push_back({world});
    }
  }

  // The batch of this key. Neighbours in the scene usually share their batches, so the
  // last one found for the same sub-mesh is tried first; a new batch has room for every renderer.
  MeshBatch& find(const BatchKey& key, Material* material, Material* body) {
    // Flats and rims alternate from tile to tile, so each has its own remembered position; with a
    // single one the guess would miss every time. Higher sub-meshes share these two by parity, and
    // a wrong guess merely falls through to the search.
    size_t& last = last_[key.subMesh & 1];
    if (last < keys_.size() && keys_[last].first == key) return batch(keys_[last].second);
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i].first == key) return batch(keys_[last = i].second);
    auto& target = key.transparent ? list_.transparent : list_.opaque;
    target.push_back({key.mesh, key.subMesh, material, body, {}});
    // A renderer adds at most one instance to a given batch, so this room is enough and the
    // instances are never reallocated while batching.
    target.back().instances.reserve(renderers_);
    // A position is kept, not a pointer, because growth of the list moves its batches.
    keys_.push_back({key, {key.transparent, target.size() - 1}});
    last = keys_.size() - 1;
    return target.back();
  }
  MeshBatch& batch(const std::pair<bool, size_t>& at) { return (at.first ? list_.transparent : list_.opaque)[at.second]; }

  RenderList& list_;
  size_t renderers_;
  Frustum frustum_;
  PixelScale pixels_;
  Vec3 eye_, forward_;
  bool plainTiles_;
  BoxedInTiles boxed_;
  std::vector<std::pair<BatchKey, std::pair<bool, size_t>>> keys_;  // transparent?, position
  size_t last_[2] = {0, 0};
};

// Transparent batches draw farthest first, and so do their instances.
void SortBackToFront(std::vector<MeshBatch>& batches, const Camera& camera) {
  std::vector<std::pair<float, MeshBatch*>> order;
  for (auto& b : batches) {
    std::sort(b.instances.begin(), b.instances.end(), [&](const MeshInstance& x, const MeshInstance& y) {
      return ViewDepth(camera, Translation(x.model)) > ViewDepth(camera, Translation(y.model));
    });
    float sum = 0.0f;
    for (const MeshInstance& m : b.instances) sum += ViewDepth(camera, Translation(m.model));
    order.push_back({sum / static_cast<float>(b.instances.size()), &b});
  }
  std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first > y.first; });
  std::vector<MeshBatch> sorted;
  // The pointers refer to elements of the old vector, so it is replaced only after every batch has
  // been moved out.
  for (auto& [depth, b] : order) sorted.push_back(std::move(*b));
  batches = std::move(sorted);
}

// Sorts by sorting order, then farthest first, and joins only neighbours, so merging never changes
// the drawing order: textures A, A, B, A make three runs. Fully transparent sprites are dropped,
// while a renderer without a sprite stays in, under a null texture.
std::vector<SpriteRun> SpriteRuns(const std::vector<SpriteRenderer*>& all, const Camera& camera) {
  std::vector<std::pair<float, SpriteRenderer*>> visible;
  for (auto* s : all)
    if (InLayers(*s->gameObject(), camera.cullingMask) && s->color.a > 0.0f)
      visible.push_back({ViewDepth(camera, s->gameObject()->position()), s});
  std::stable_sort(visible.begin(), visible.end(), [](auto& x, auto& y) {
    if (x.second->sortingOrder != y.second->sortingOrder) return x.second->sortingOrder < y.second->sortingOrder;
    return x.first > y.first;
  });
  std::vector<SpriteRun> runs;
  for (auto& [depth, s] : visible) {
    Texture* texture = s->sprite ? s->sprite->texture.get() : nullptr;
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, {}});
    runs.back().sprites.push_back(s);
  }
  return runs;
}

// Glyphs without a texture or area, such as blanks, are skipped without ending the run around
// them.
std::vector<GlyphRun> GlyphRuns(const TextLayout& layout) {
  std::vector<GlyphRun> runs;
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    const GlyphQuad& g = layout.glyphs[i];
    if (!g.texture || g.max.x <= g.min.x || g.max.y <= g.min.y) continue;
    if (runs.empty() || runs.back().texture != g.texture.get()) runs.push_back({g.texture.get(), {}});
    runs.back().glyphs.push_back(static_cast<int>(i));
  }
  return runs;
}

int AnchorAlign(TextMesh::Anchor anchor) {
  switch (anchor) {
    case TextMesh::Anchor::Left: return -1;
    case TextMesh::Anchor::Right: return 1;
    default: return 0;
  }
}

}  // namespace

namespace {

// Render textures first, then the screen, each by depth.
void SortCameras(std::vector<Camera*>& cameras) {
  // Targets drawn first can be shown by the screen cameras in the same frame. The stable sort
  // keeps cameras of equal depth in scene order.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
}

}  // namespace

SceneDrawables CollectDrawables(const Scene& scene) {
  SceneDrawables out;
  for (Component* c : scene.drawables()) {
    if (!Shown(*c)) continue;
    if (auto* m = As<MeshRenderer>(c)) out.meshes.push_back(m);
    else if (auto* s = As<SpriteRenderer>(c)) out.sprites.push_back(s);
    else if (auto* t = As<TextMesh>(c)) out.texts.push_back(t);
    else if (auto* p = As<ParticleSystem>(c)) out.particles.push_back(p);
    else if (auto* cam = As<Camera>(c)) out.cameras.push_back(cam);
    else if (auto* l = As<Light>(c)) out.lights.push_back(l);
  }
  SortCameras(out.cameras);
  return out;
}

// Both passes use the same filter, so a tile on a layer this camera does not draw cannot hide one
// that it does.
RenderList BatchMeshes(const std::vector<MeshRenderer*>& renderers, const Camera& camera) {
  RenderList list;
  Batcher batcher(list, camera, renderers.size());
  for (MeshRenderer* r : renderers)
    if (r->mesh && InLayers(*r->gameObject(), camera.cullingMask)) batcher.place(*r);
  for (MeshRenderer* r : renderers)
    if (r->mesh && InLayers(*r->gameObject(), camera.cullingMask)) batcher.add(*r);
  // Must follow the last add, since reordering makes the batcher's stored positions stale.
  SortBackToFront(list.transparent, camera);
  return list;
}

CameraDraws BuildCameraDraws(const SceneDrawables& drawables, const Camera& camera, TextRasterizer& text) {
  CameraDraws draws;
  draws.meshes = BatchMeshes(drawables.meshes, camera);
  draws.sprites = SpriteRuns(drawables.sprites, camera);
  for (TextMesh* t : drawables.texts) {
    if (t->text.empty() || !InLayers(*t->gameObject(), camera.cullingMask)) continue;
    // The layout is built anew for each camera that shows the text and is owned by the draw; the
    // runs index into its glyphs.
    TextDraw draw{t, text.layout(t->text, kTextMeshPixelSize, AnchorAlign(t->anchor), t->bold, 1.0f), {}};
    draw.runs = GlyphRuns(draw.layout);
    if (!draw.runs.empty()) draws.texts.push_back(std::move(draw));
  }
  for (ParticleSystem* p : drawables.particles)
    if (!p->particles().empty() && InLayers(*p->gameObject(), camera.cullingMask)) draws.particles.push_back(p);
  std::stable_sort(draws.particles.begin(), draws.particles.end(),
                   [](const ParticleSystem* a, const ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
  return draws;
}

Vec4 DrawnArea(const CameraDraws& draws, const Mat4& viewProj) {
  const Vec4 whole(0.0f, 0.0f, 1.0f, 1.0f);
  if (!draws.sprites.empty() || !draws.texts.empty() || !draws.particles.empty()) return whole;
  Vec2 lo(1.0f), hi(0.0f);
  for (const auto* list : {&draws.meshes.opaque, &draws.meshes.transparent})
    for (const MeshBatch& b : *list)
      for (const MeshInstance& m : b.instances) {
        const Mat4 toClip = viewProj * m.model;
        for (int corner = 0; corner < 8; ++corner) {
          const Vec3 local((corner & 1 ? b.mesh->boundsMax : b.mesh->boundsMin).x,
                           (corner & 2 ? b.mesh->boundsMax : b.mesh->boundsMin).y,
                           (corner & 4 ? b.mesh->boundsMax : b.mesh->boundsMin).z);
          const Vec4 clip = toClip * Vec4(local, 1.0f);
          if (clip.w <= 1e-4f) return whole;
          const Vec2 at = Vec2(clip) / clip.w * 0.5f + 0.5f;
          lo = glm::min(lo, at), hi = glm::max(hi, at);
        }
      }
  return {glm::clamp(lo, 0.0f, 1.0f), glm::clamp(hi, 0.0f, 1.0f)};
}

// Each mesh batch and particle system counts once, and a text once per run: three batches, two
// sprite runs and one text of two runs make 7.
int CameraDraws::drawCalls() const {
  int sum = 0;
  for (const auto& r : sprites) sum += r.sprites.empty() ? 0 : 1;
  for (const auto& t : texts) sum += static_cast<int>(t.runs.size());
  return static_cast<int>(meshes.opaque.size() + meshes.transparent.size() + particles.size()) + sum;
}

int CameraDraws::instances() const {
  int sum = 0;
  for (const auto* list : {&meshes.opaque, &meshes.transparent})
    for (const auto& b : *list) sum += static_cast<int>(b.instances.size());
  return sum;
}

Vec2 CameraTargetSize(const Camera& camera, const Vec2& screen) {
  if (!camera.targetTexture) return screen;
  const Texture& t = *camera.targetTexture;
  // A target whose width or height is not yet known is treated as 256 by 256, which keeps the
  // pixel size above zero.
  return t.width > 0 && t.height > 0 ? Vec2(t.width, t.height) : Vec2(256.0f);
}

// Scene, rasterizer, stats and callbacks are held by reference and must outlive this object.
FrameRun::FrameRun(Scene& scene, const Vec2& screen, TextRasterizer& text, FrameStats& stats,
                   const FrameCallbacks& callbacks, FrameWork work)
    : scene_(scene), screen_(screen), text_(text), stats_(stats), callbacks_(callbacks), work_(work) {}

void FrameRun::run() {
  stats_ = {};
  text_.setHanScript(scene_.engine().hanScript());
  drawables_ = CollectDrawables(scene_);
  const auto overUi = std::stable_partition(drawables_.cameras.begin(), drawables_.cameras.end(),
                                            [](const Camera* c) { return !c->afterUi || c->targetTexture; });
  const std::vector<Camera*> under(drawables_.cameras.begin(), overUi), over(overUi, drawables_.cameras.end());
  for (Camera* camera : under) pass(*camera, false);
  if (work_ != FrameWork::Prepare) {
    const std::vector<UiBatch> ui = BuildUiDrawList(scene_, screen_, text_);
    for (const UiBatch& b : ui) stats_.drawCalls += b.vertices.empty() ? 0 : 1;
    if (callbacks_.drawUi) callbacks_.drawUi(ui);
  }
  for (Camera* camera : over) pass(*camera, false);
}

void FrameRun::renderCamera(Camera& camera) { pass(camera, true); }

// Prepare only notifies the behaviours, unless the camera was requested; Count builds and counts
// without notifying; other work does both. The component lists date from the start of run, so
// whatever is created during notification is not in them.
void FrameRun::pass(Camera& camera, bool onRequest) {
  // Passes can nest, because a behaviour may call renderCamera while being notified. The outer
  // camera is remembered here and put back at the end.
  Camera* const outer = std::exchange(current_, &camera);
  camera.pixelSize = CameraTargetSize(camera, screen_);
  // Comes before the draws are built, so that changes made by behaviours show in this camera's
  // picture.
  if (work_ != FrameWork::Count) scene_.willRender(camera.cullingMask);
  if (work_ != FrameWork::Prepare || onRequest) {
    const CameraDraws draws = BuildCameraDraws(drawables_, camera, text_);
    stats_.drawCalls += draws.drawCalls();
    stats_.instances += draws.instances();
    if (callbacks_.drawCamera) callbacks_.drawCamera(camera, draws, drawables_);
  }
  current_ = outer;
}

}  // namespace eng
