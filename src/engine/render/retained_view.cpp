#include "engine/render/retained_view.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Everything of a batch that decides the look of its instances, apart from their own fields.
std::uint64_t BatchDigest(const MeshBatch& b) {
  PassDigest d;
  d.add(b.mesh).add(static_cast<std::uint64_t>(b.subMesh));
  const Material& m = *b.material;
  d.add(static_cast<std::uint64_t>(m.transparent) | static_cast<std::uint64_t>(m.unlit) << 1 |
        static_cast<std::uint64_t>(m.shader) << 2);
  if (b.mesh->surface == Mesh::Surface::RoundedTile) {
    // Tiles share a batch by their textures and colours; the material is merely the first one's.
    d.add(m.texture.get()).add(m.color).add(b.bodyMaterial->texture.get()).add(b.bodyMaterial->color);
    return d.value();
  }
  d.add(&m).add(m.texture.get()).add(m.color).add(static_cast<std::uint64_t>(m.layer));
  for (const auto& [name, texture] : m.textureProperties) d.add(texture.get());
  return d.value();
}

std::uint64_t InstanceDigest(std::uint64_t batch, const MeshInstance& i) {
  return PassDigest().add(batch).add(i.model).add(i.faceLayer).add(i.bodyLayer).add(i.detail).add(i.dimming).value();
}

// The pixels the box `lo`..`hi` (in the space `toClip` maps) covers; the whole view
// when part of it lies behind the eye.
PixelRect BoxRect(const Mat4& toClip, const Vec3& lo, const Vec3& hi, Vec2 size) {
  Vec2 a(INFINITY), b(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
    const Vec4 clip = toClip * Vec4(p, 1.0f);
    if (clip.w <= 1e-4f) return PixelRect::Whole(size);
    const Vec2 at = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size;
    a = glm::min(a, at), b = glm::max(b, at);
  }
  // A pixel is drawn when its centre is covered; a pixel more each way stays on the safe side.
  return PixelRect::Covering(a / size, b / size, size).grown(1).intersected(PixelRect::Whole(size));
}

PixelRect PointsRect(const Mat4& viewProj, const std::vector<Vec3>& points, float reach, Vec2 size) {
  if (points.empty()) return {};
  Vec3 lo(INFINITY), hi(-INFINITY);
  for (const Vec3& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return BoxRect(viewProj, lo - reach, hi + reach, size);
}

// Where sprites, texts and particles stand: drawn again wherever they are, every pass.
void VolatileRects(const CameraDraws& draws, const Mat4& viewProj, Vec2 size, std::vector<PixelRect>& out) {
  for (const SpriteRun& run : draws.sprites)
    for (const SpriteRenderer* s : run.sprites) {
      const Mat4& m = s->gameObject()->localToWorld();
      const Vec2 h = s->size * 0.5f;
      out.push_back(BoxRect(viewProj * m, Vec3(-h, 0.0f), Vec3(h, 0.0f), size));
    }
  for (const TextDraw& t : draws.texts) {
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const GlyphQuad& g : t.layout.glyphs) lo = glm::min(lo, g.min), hi = glm::max(hi, g.max);
    if (lo.x > hi.x) continue;
    // Laid out in pixels about the glyphs' own box, scaled to the character size.
    const float scale = t.mesh->characterSize / kTextMeshPixelSize;
    const Vec2 span = (hi - lo) * scale;
    out.push_back(BoxRect(viewProj * t.mesh->gameObject()->localToWorld(), Vec3(-span, 0.0f), Vec3(span, 0.0f), size));
  }
  std::vector<Vec3> points;
  for (const ParticleSystem* p : draws.particles) {
    points.clear();
    float reach = 0.0f;
    const Mat4& m = p->gameObject()->localToWorld();
    for (const auto& particle : p->particles()) {
      points.push_back(Vec3(m * Vec4(particle.position, 1.0f)));
      reach = std::max(reach, particle.size);
    }
    out.push_back(PointsRect(viewProj, points, reach, size));
  }
}

constexpr size_t kManyRects = 32;

float Area(const PixelRect& r) { return static_cast<float>(r.width()) * static_cast<float>(r.height()); }

}  // namespace

std::vector<PixelRect> JoinParts(std::vector<PixelRect> rects, int most) {
  std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
  // Many changes at once (a whole pile repainted) are one part: joining pair by pair would cost more than it saves.
  if (rects.size() > kManyRects) {
    PixelRect all;
    for (const PixelRect& r : rects) all = all.united(r);
    return {all};
  }
  // Join any two that overlap or whose union costs little more than both apart, until
  // none do; then the closest pairs until few enough are left.
  auto join = [&](float slack, bool untilFew) {
    for (bool joined = true; joined && rects.size() > 1;) {
      joined = false;
      float best = INFINITY;
      size_t bi = 0, bj = 0;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
          const float waste = Area(rects[i].united(rects[j])) - Area(rects[i]) - Area(rects[j]);
          const bool overlap = !rects[i].intersected(rects[j]).empty();
          if ((overlap || waste <= slack * (Area(rects[i]) + Area(rects[j])) || untilFew) && waste < best)
            best = waste, bi = i, bj = j;
        }
      if (best == INFINITY || (untilFew && static_cast<int>(rects.size()) <= most)) break;
      rects[bi] = rects[bi].united(rects[bj]);
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
      joined = true;
    }
  };
  join(0.5f, false);
  join(0.0f, true);
  return rects;
}

std::vector<PixelRect> CellCover(const std::vector<PixelRect>& rects, Vec2 size, int cell) {
  const int columns = (static_cast<int>(size.x) + cell - 1) / cell, rows = (static_cast<int>(size.y) + cell - 1) / cell;
  if (columns <= 0 || rows <= 0) return {};
  std::vector<char> touched(static_cast<size_t>(columns) * rows, 0);
  const PixelRect whole = PixelRect::Whole(size);
  for (const PixelRect& r : rects) {
    const PixelRect in = r.intersected(whole);
    if (in.empty()) continue;
    for (int y = in.y0 / cell; y <= (in.y1 - 1) / cell; ++y)
      std::fill_n(touched.begin() + static_cast<std::ptrdiff_t>(y) * columns + in.x0 / cell, (in.x1 - 1) / cell - in.x0 / cell + 1, 1);
  }
  std::vector<PixelRect> runs;
  for (int y = 0; y < rows; ++y) {
    const char* row = touched.data() + static_cast<size_t>(y) * columns;
    for (int x = 0; x < columns;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < columns && row[x]) ++x;
      runs.push_back(PixelRect{start * cell, y * cell, x * cell, (y + 1) * cell}.intersected(whole));
    }
  }
  return runs;
}

void RetainedView::gather(const CameraDraws& draws, const ViewPose& pose, Vec2 size) {
  const Mat4 viewProj = pose.viewProj();
  gathered_.clear();
  gatheredVolatile_.clear();
  auto rects = [&](const std::vector<MeshBatch>& batches, std::vector<std::vector<PixelRect>>& out) {
    out.resize(batches.size());
    for (size_t b = 0; b < batches.size(); ++b) {
      const MeshBatch& batch = batches[b];
      const std::uint64_t digest = BatchDigest(batch);
      out[b].clear();
      for (const MeshInstance& i : batch.instances) {
        const PixelRect r = BoxRect(viewProj * i.model, batch.mesh->boundsMin, batch.mesh->boundsMax, size);
        out[b].push_back(r);
        gathered_.push_back({InstanceDigest(digest, i), r});
      }
    }
  };
  rects(draws.meshes.opaque, opaqueRects_);
  rects(draws.meshes.transparent, transparentRects_);
  std::sort(gathered_.begin(), gathered_.end());
  VolatileRects(draws, viewProj, size, gatheredVolatile_);
}

bool RetainedView::StillFrom(const ViewPose& kept, const ViewPose& now, const CameraDraws& draws, Vec2 size) {
  const Mat4 a = kept.viewProj(), b = now.viewProj();
  auto moves = [&](const Vec3& p) {
    const Vec4 ca = a * Vec4(p, 1.0f), cb = b * Vec4(p, 1.0f);
    if (ca.w <= 1e-4f || cb.w <= 1e-4f) return (ca.w <= 1e-4f) != (cb.w <= 1e-4f);
    const Vec2 d = (Vec2(ca) / ca.w - Vec2(cb) / cb.w) * 0.5f * size;
    return std::abs(d.x) > kStillWithin || std::abs(d.y) > kStillWithin;
  };
  for (const auto* list : {&draws.meshes.opaque, &draws.meshes.transparent})
    for (const MeshBatch& batch : *list)
      for (const MeshInstance& i : batch.instances) {
        if (moves(Vec3(i.model[3]))) return false;
        // Broad meshes (a floor) reach far nearer the eye than their centre.
        if (batch.mesh->surface == Mesh::Surface::RoundedTile) continue;
        const Vec3 lo = batch.mesh->boundsMin, hi = batch.mesh->boundsMax;
        for (int corner = 0; corner < 8; ++corner) {
          const Vec3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
          if (moves(Vec3(i.model * Vec4(p, 1.0f)))) return false;
        }
      }
  return true;
}

RetainedView::Plan RetainedView::plan(const Camera& camera, const CameraDraws& draws, std::uint64_t settings,
                                      const std::vector<PixelRect>& changed) {
  const Vec2 size = camera.pixelSize;
  const ViewPose now{camera.viewMatrix(), camera.projectionMatrix(), camera.gameObject()->position()};
  Plan plan;
  plan.cameraMoved = !seen_ || !StillFrom(lastPose_, now, draws, size);
  const bool still = kept_ && size == size_ && settings == settings_ && StillFrom(pose_, now, draws, size);
  plan.pose = still ? pose_ : now;
  gather(draws, plan.pose, size);
  if (!still) {
    plan.work = Work::All;
  } else {
    // What went and what came: the rectangles of digests in one list and not the other.
    std::vector<PixelRect> dirty = changed;
    auto a = items_.begin(), b = gathered_.begin();
    while (a != items_.end() || b != gathered_.end()) {
      if (b == gathered_.end() || (a != items_.end() && a->digest < b->digest)) dirty.push_back((a++)->rect);
      else if (a == items_.end() || b->digest < a->digest) dirty.push_back((b++)->rect);
      else ++a, ++b;
    }
    dirty.insert(dirty.end(), volatile_.begin(), volatile_.end());
    dirty.insert(dirty.end(), gatheredVolatile_.begin(), gatheredVolatile_.end());
    const PixelRect whole = PixelRect::Whole(size);
    for (PixelRect& r : dirty) r = r.intersected(whole);
    plan.parts = JoinParts(std::move(dirty), kMostParts);
    float area = 0.0f;
    for (const PixelRect& r : plan.parts) area += Area(r);
    plan.work = plan.parts.empty() ? Work::Nothing : area >= kWholeAbove * Area(whole) ? Work::All : Work::Parts;
    if (plan.work != Work::Parts) plan.parts.clear();
  }
  kept_ = seen_ = true;
  lastPose_ = now;
  pose_ = plan.pose;
  size_ = size;
  settings_ = settings;
  items_.swap(gathered_);
  volatile_.swap(gatheredVolatile_);
  return plan;
}

void RetainedPasses::startFrame() {
  ++frame_;
  std::erase_if(textures_, [](const auto& t) { return t->texture.expired(); });
}

RetainedView& RetainedPasses::screen(const Camera& camera) {
  const std::uint64_t id = camera.gameObject()->id();
  if (id != screenCamera_) screen_.forget(), screenCamera_ = id;
  return screen_;
}

RetainedPasses::TextureView& RetainedPasses::forTexture(const std::shared_ptr<Texture>& texture) {
  for (const auto& t : textures_)
    if (t->texture.lock() == texture) {
      t->frame = frame_;
      return *t;
    }
  textures_.push_back(std::make_unique<TextureView>());
  textures_.back()->texture = texture;
  textures_.back()->frame = frame_;
  return *textures_.back();
}

std::vector<PixelRect> RetainedPasses::changedUnder(const CameraDraws& draws, Vec2 screen, int reach) const {
  std::vector<PixelRect> changed;
  for (const MeshBatch& b : draws.meshes.transparent) {
    if (b.material->shader != Material::Shader::MirrorFloor) continue;
    const std::shared_ptr<Texture> shown = b.material->getTexture(Material::kReflectionTexture);
    for (const auto& t : textures_) {
      if (t->frame != frame_ || t->texture.lock() != shown) continue;
      const Vec2 texels(std::max(shown->width, 1), std::max(shown->height, 1));
      const int spread = static_cast<int>(std::ceil(static_cast<float>(reach) * screen.x / texels.x)) + 1;
      for (const PixelRect& r : t->redrawn)
        changed.push_back(PixelRect::Covering(Vec2(r.x0, r.y0) / texels, Vec2(r.x1, r.y1) / texels, screen).grown(spread));
    }
  }
  return changed;
}

void RetainedPasses::forget() {
  screen_.forget();
  for (const auto& t : textures_) t->view.forget();
}

}  // namespace eng
