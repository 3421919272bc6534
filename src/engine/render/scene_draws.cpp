#include "engine/render/scene_draws.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/scene.h"

namespace eng {

namespace {

bool InLayers(const GameObject& object, unsigned mask) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Exact-type checks by class key: cheap enough to run over every component every frame.
template <class T>
T* As(Component* c) {
  return c->is<T>() ? static_cast<T*>(c) : nullptr;
}

void CollectFrom(GameObject& object, SceneDrawables& out) {
  if (!object.activeSelf() || object.destroyed()) return;
  for (auto& owned : object.components()) {
    Component* c = owned.get();
    if (As<Canvas>(c)) return;  // the UI pass draws the whole canvas tree
  }
  for (auto& owned : object.components()) {
    Component* c = owned.get();
    if (!c->enabled()) continue;
    if (auto* m = As<MeshRenderer>(c)) out.meshes.push_back(m);
    else if (auto* s = As<SpriteRenderer>(c)) out.sprites.push_back(s);
    else if (auto* t = As<TextMesh>(c)) out.texts.push_back(t);
    else if (auto* p = As<ParticleSystem>(c)) out.particles.push_back(p);
    else if (auto* cam = As<Camera>(c)) out.cameras.push_back(cam);
    else if (auto* l = As<Light>(c)) out.lights.push_back(l);
  }
  for (GameObject* child : object.children()) CollectFrom(*child, out);
}

float ViewDepth(const Camera& camera, const Vec3& world) {
  const GameObject* o = camera.gameObject();
  return glm::dot(world - o->position(), o->forward());
}

Vec3 Translation(const Mat4& m) { return Vec3(m[3]); }

struct BatchKey {
  Mesh* mesh;
  int subMesh;
  Material* material;
  auto operator<=>(const BatchKey&) const = default;
};

// Transparent batches draw farthest first, and so do their instances.
void SortBackToFront(std::vector<MeshBatch>& batches, const Camera& camera) {
  std::vector<std::pair<float, MeshBatch*>> order;
  for (auto& b : batches) {
    std::sort(b.instances.begin(), b.instances.end(), [&](const Mat4& x, const Mat4& y) {
      return ViewDepth(camera, Translation(x)) > ViewDepth(camera, Translation(y));
    });
    float sum = 0.0f;
    for (const Mat4& m : b.instances) sum += ViewDepth(camera, Translation(m));
    order.push_back({sum / static_cast<float>(b.instances.size()), &b});
  }
  std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first > y.first; });
  std::vector<MeshBatch> sorted;
  for (auto& [depth, b] : order) sorted.push_back(std::move(*b));
  batches = std::move(sorted);
}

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

SceneDrawables CollectDrawables(const Scene& scene) {
  SceneDrawables out;
  for (GameObject* root : scene.roots()) CollectFrom(*root, out);
  std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const Camera* a, const Camera* b) {
    const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
    if (aTexture != bTexture) return aTexture;
    return a->depth < b->depth;
  });
  return out;
}

RenderList BatchMeshes(const std::vector<MeshRenderer*>& renderers, const Camera& camera) {
  RenderList list;
  std::map<BatchKey, std::pair<bool, size_t>> index;  // transparent?, position
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !InLayers(*r->gameObject(), camera.cullingMask)) continue;
    const Mat4& world = r->gameObject()->localToWorld();
    const int slots = std::min<int>(static_cast<int>(r->mesh->subMeshes.size()),
                                    static_cast<int>(r->sharedMaterials.size()));
    for (int i = 0; i < slots; ++i) {
      Material* material = r->sharedMaterials[i].get();
      if (!material || r->mesh->subMeshes[i].empty()) continue;
      const BatchKey key{r->mesh.get(), i, material};
      auto it = index.find(key);
      if (it == index.end()) {
        auto& target = material->transparent ? list.transparent : list.opaque;
        target.push_back({key.mesh, i, material, {}});
        it = index.emplace(key, std::pair{material->transparent, target.size() - 1}).first;
      }
      auto& target = it->second.first ? list.transparent : list.opaque;
      target[it->second.second].instances.push_back(world);
    }
  }
  SortBackToFront(list.transparent, camera);
  return list;
}

CameraDraws BuildCameraDraws(const SceneDrawables& drawables, const Camera& camera, TextRasterizer& text) {
  CameraDraws draws;
  draws.meshes = BatchMeshes(drawables.meshes, camera);
  draws.sprites = SpriteRuns(drawables.sprites, camera);
  for (TextMesh* t : drawables.texts) {
    if (t->text.empty() || !InLayers(*t->gameObject(), camera.cullingMask)) continue;
    TextDraw draw{t, text.layout(t->text, kTextMeshPixelSize, AnchorAlign(t->anchor), false, 1.0f), {}};
    draw.runs = GlyphRuns(draw.layout);
    if (!draw.runs.empty()) draws.texts.push_back(std::move(draw));
  }
  for (ParticleSystem* p : drawables.particles)
    if (!p->particles().empty() && InLayers(*p->gameObject(), camera.cullingMask)) draws.particles.push_back(p);
  return draws;
}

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
  return t.width > 0 && t.height > 0 ? Vec2(t.width, t.height) : Vec2(256.0f);
}

void RunFrame(Scene& scene, const Vec2& screen, TextRasterizer& text, FrameStats& stats,
              const FrameCallbacks& callbacks) {
  stats = {};
  const SceneDrawables drawables = CollectDrawables(scene);
  for (Camera* camera : drawables.cameras) {
    camera->pixelSize = CameraTargetSize(*camera, screen);
    scene.willRender();
    const CameraDraws draws = BuildCameraDraws(drawables, *camera, text);
    stats.drawCalls += draws.drawCalls();
    stats.instances += draws.instances();
    if (callbacks.drawCamera) callbacks.drawCamera(*camera, draws, drawables);
  }
  const std::vector<UiBatch> ui = BuildUiDrawList(scene, screen, text);
  for (const UiBatch& b : ui) stats.drawCalls += b.vertices.empty() ? 0 : 1;
  if (callbacks.drawUi) callbacks.drawUi(ui);
}

}  // namespace eng
