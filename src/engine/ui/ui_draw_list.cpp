#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/components.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_text_mesh.h"
#include "engine/ui/ui_textures.h"
#include "engine/ui/ui_tree.h"

namespace eng {

namespace {

constexpr float kPressedScale = 0.94f;  // held buttons shrink a little

Vec2 ToPixels(const Mat4& m, const Vec2& p) { return Vec2(m * Vec4(p, 0.0f, 1.0f)); }

// The rectangle (x, y, w, h) of the UiRect in its object's own space.
Vec4 LocalRect(const UiRect& rect) { return Vec4(-rect.pivot * rect.size, rect.size); }

// Shrinks `rect` to the sprite's aspect, centred.
Vec4 FitAspect(const Vec4& rect, const Sprite& sprite) {
  // The sprite's own size wins; without one, the pixels its uv rectangle covers in the texture
  // give the aspect.
  Vec2 natural = sprite.size;
  if ((natural.x <= 0.0f || natural.y <= 0.0f) && sprite.texture)
    natural = Vec2(sprite.texture->width * sprite.uvRect.z, sprite.texture->height * sprite.uvRect.w);
  if (natural.x <= 0.0f || natural.y <= 0.0f || rect.z <= 0.0f || rect.w <= 0.0f) return rect;
  // A 50 x 50 sprite in a 200 x 100 rectangle: min(4, 2) = 2 gives 100 x 100, moved 50 to the
  // right to centre it.
  const float scale = std::min(rect.z / natural.x, rect.w / natural.y);
  const Vec2 size = natural * scale;
  return Vec4(Vec2(rect) + (Vec2(rect.z, rect.w) - size) * 0.5f, size);
}

// The length of the matrix's second column, so rotating the object does not change the result.
float WorldScaleY(const Mat4& m) { return glm::length(Vec3(m[1])); }

// Builds the UI pass's batches back to front, merging neighbours that share a texture and blend.
class UiDrawListBuilder {
 public:
  explicit UiDrawListBuilder(TextRasterizer& text) : text_(text) {}
  void addTree(GameObject& root) { visit(root, nullptr, kNoClip); }
  // The focus ring over everything: a gold band with a soft, slowly breathing glow.
  void addFocusRing(const FocusRing& ring, const Vec2& screen);
  std::vector<UiBatch> take() { return std::move(batches_); }

 private:
  // `feedback`: the shrink of a held button above the object, or null for none.
  void visit(GameObject& object, const Mat4* feedback, ClipRect clip);
  void addImage(const UiImage& image, const UiRect* rect, const Mat4& toPixels);
  void addRounded(const Vec4& r, float radius, const Color& color, const Mat4& toPixels);
  void addBackdrop(const std::vector<UiVertex>& stream, const UiText& text, const Mat4& toPixels);
  void addText(UiText& text, const UiRect* rect, const Mat4& world, const Mat4& toPixels);
  void addParticles(const ParticleSystem& system, const Mat4& toPixels);
  // Corners bottom left, bottom right, top right, top left; uv rect with y from the top row.
  void addQuad(const std::shared_ptr<Texture>& texture, bool additive, const std::array<Vec2, 4>& corners,
               const Vec4& uv, const Color& color);
  void addTriangle(const std::shared_ptr<Texture>& texture, bool additive, const UiDrawVertex (&triangle)[3]);
  // A band between the rounded rectangles `inner` and `outer` pixels beyond `rect`, shaded from one colour to the other.
  void addBand(const Vec4& rect, float corner, float inner, float outer, const Color& innerColor,
               const Color& outerColor);

  // Held by reference: the rasterizer must outlive the builder.
  TextRasterizer& text_;
  std::vector<UiBatch> batches_;
  ClipRect clip_ = kNoClip;  // of the scroll views around the object being drawn
};

void UiDrawListBuilder::addTriangle(const std::shared_ptr<Texture>& texture, bool additive,
                                    const UiDrawVertex (&triangle)[3]) {
  // Only the last batch may take more triangles. Joining an earlier one with the same texture
  // would draw this triangle beneath whatever came between.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().additive != additive)
    batches_.push_back({texture, additive, {}});
  AppendClipped(triangle, clip_, batches_.back().vertices);
  // Only a batch opened just above can be empty here, since a batch is kept only once it holds
  // vertices. The list therefore never contains an empty batch.
  if (batches_.back().vertices.empty()) batches_.pop_back();  // clipped away whole
}

void UiDrawListBuilder::addQuad(const std::shared_ptr<Texture>& texture, bool additive,
                                const std::array<Vec2, 4>& c, const Vec4& uv, const Color& color) {
  // The v axis runs down from the top row, so the bottom corners get the larger v, uv.y + uv.w.
  const std::array<Vec2, 4> uvs{Vec2(uv.x, uv.y + uv.w), Vec2(uv.x + uv.z, uv.y + uv.w), Vec2(uv.x + uv.z, uv.y),
                                Vec2(uv.x, uv.y)};
  const UiDrawVertex first[3]{{c[0], uvs[0], color}, {c[1], uvs[1], color}, {c[2], uvs[2], color}};
  const UiDrawVertex second[3]{{c[0], uvs[0], color}, {c[2], uvs[2], color}, {c[3], uvs[3], color}};
  addTriangle(texture, additive, first);
  addTriangle(texture, additive, second);
}

void UiDrawListBuilder::visit(GameObject& object, const Mat4* feedback, ClipRect clip) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!Live(object)) return;
  const Mat4& world = object.localToWorld();
  const UiRect* rect = object.getComponent<UiRect>();
  if (const auto* view = object.getComponent<ScrollView>(); view && view->enabled() && view->clip && rect)
    clip = Intersect(clip, ScreenClip(*rect));
  // The add methods read the clip from this member, while `clip` is this visit's own copy for the
  // children. A child's visit overwrites clip_, so this object's components must be drawn before
  // the children are visited.
  clip_ = clip;
  // Declared outside the block because `feedback` may point to it until the last child has been
  // visited.
  Mat4 pressed;
  if (const auto* button = object.getComponent<UiButton>(); button && button->pressed() && rect) {
    const Vec4 r = LocalRect(*rect);
    const Mat4 above = feedback ? *feedback : Mat4(1.0f);
    const Vec3 centre(ToPixels(above * world, Vec2(r) + Vec2(r.z, r.w) * 0.5f), 0.0f);
    // Scales about the rectangle's centre in pixels. With no held button above and the centre at x
    // = 100, a point at x = 200 moves to 194. Only the drawing shrinks; the object's world
    // transform is left alone.
    pressed = above * glm::translate(Mat4(1.0f), centre) *
              glm::scale(Mat4(1.0f), Vec3(kPressedScale, kPressedScale, 1.0f)) * glm::translate(Mat4(1.0f), -centre);
    feedback = &pressed;
  }
  const Mat4 toPixels = feedback ? *feedback * world : world;
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (!c->enabled()) continue;
    if (c->is<UiImage>()) addImage(*static_cast<UiImage*>(c), rect, toPixels);
    else if (c->is<UiText>()) addText(*static_cast<UiText*>(c), rect, world, toPixels);
    else if (c->is<ParticleSystem>()) addParticles(*static_cast<ParticleSystem*>(c), toPixels);
  }
  for (GameObject* child : object.children()) visit(*child, feedback, clip);
}

void UiDrawListBuilder::addImage(const UiImage& image, const UiRect* rect, const Mat4& toPixels) {
  // Without a UiRect there is no area to fill, and a fully transparent image would only add
  // vertices.
  if (!rect || image.color.a <= 0.0f) return;
  Vec4 r = LocalRect(*rect);
  if (image.sprite && image.preserveAspect) r = FitAspect(r, *image.sprite);
  // Rounding applies only to plain images; one with a sprite ignores cornerRadius.
  if (!image.sprite && image.cornerRadius > 0.0f) return addRounded(r, image.cornerRadius, image.color, toPixels);
  const std::array<Vec2, 4> corners{ToPixels(toPixels, Vec2(r.x, r.y)), ToPixels(toPixels, Vec2(r.x + r.z, r.y)),
                                    ToPixels(toPixels, Vec2(r.x + r.z, r.y + r.w)),
                                    ToPixels(toPixels, Vec2(r.x, r.y + r.w))};
  if (image.sprite) addQuad(image.sprite->texture, false, corners, image.sprite->uvRect, image.color);
  else addQuad(nullptr, false, corners, Vec4(0.0f, 0.0f, 1.0f, 1.0f), image.color);
}

// Nine pieces: the disc's quarters at the corners, its middle texels stretched between.
void UiDrawListBuilder::addRounded(const Vec4& r, float radius, const Color& color, const Mat4& toPixels) {
  // The radius is held to half the shorter side so that opposite corners cannot overlap. A 100 x
  // 40 rectangle with radius 30 gets k = 20, which leaves the middle row with no height.
  const float k = std::min({radius, r.z * 0.5f, r.w * 0.5f});
  const float xs[4] = {r.x, r.x + k, r.x + r.z - k, r.x + r.z};
  const float ys[4] = {r.y, r.y + k, r.y + r.w - k, r.y + r.w};
  // The repeated 0.5 gives the middle column and row a uv extent of zero, so they stretch the
  // centre of the disc instead of its edge.
  const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  const float vs[4] = {1.0f, 0.5f, 0.5f, 0.0f};  // texture rows run from the top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const std::array<Vec2, 4> corners{
          ToPixels(toPixels, Vec2(xs[i], ys[j])), ToPixels(toPixels, Vec2(xs[i + 1], ys[j])),
          ToPixels(toPixels, Vec2(xs[i + 1], ys[j + 1])), ToPixels(toPixels, Vec2(xs[i], ys[j + 1]))};
      // The v range is turned round for addQuad, which wants the upper edge first: the bottom row,
      // j = 0, gets y = 0.5 and height 0.5.
      addQuad(RoundedCornerTexture(), false, corners, Vec4(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]),
              color);
    }
}

void UiDrawListBuilder::addText(UiText& text, const UiRect* rect, const Mat4& world, const Mat4& toPixels) {
  const float scale = WorldScaleY(world);
  if (text.text.empty() || scale <= 0.0f || text.color.a <= 0.0f) return;
  const int align = text.align == UiText::Align::Left ? -1 : text.align == UiText::Align::Right ? 1 : 0;
  const TextLayout layout =
      text_.layout(text.text, text.fontSize * scale, align, text.bold, text.lineSpacing, text.wrapWidth * scale);
  if (layout.glyphs.empty()) return;
  std::vector<UiVertex> stream = BuildTextStream(layout, text, rect ? LocalRect(*rect) : Vec4(0.0f), 1.0f / scale);
  if (text.meshModifier) text.meshModifier(stream);

  if (text.backdrop.a > 0.0f) addBackdrop(stream, text, toPixels);
  std::vector<UiDrawVertex> pixels;
  pixels.reserve(stream.size());
  for (const UiVertex& v : stream) pixels.push_back({Vec2(toPixels * Vec4(v.position, 1.0f)), v.uv, v.color});
  const size_t triangles = pixels.size() / 3;
  auto textureOf = [&](size_t triangle) -> const std::shared_ptr<Texture>& {
    return layout.glyphs[std::min(triangle / 2, layout.glyphs.size() - 1)].texture;
  };
  auto emit = [&](Vec2 offset, const Color* tint) {
    for (size_t t = 0; t < triangles; ++t) {
      const std::shared_ptr<Texture>& texture = textureOf(t);
      if (!texture || (tint && layout.glyphs[std::min(t / 2, layout.glyphs.size() - 1)].colored)) continue;
      UiDrawVertex triangle[3]{pixels[t * 3], pixels[t * 3 + 1], pixels[t * 3 + 2]};
      for (UiDrawVertex& v : triangle) {
        v.position += offset;
        if (tint) v.color = Color(Vec3(*tint), tint->a * v.color.a);
      }
      addTriangle(texture, false, triangle);
    }
  };
  if (text.outlineColor.a > 0.0f) {
    // The glyphs drawn in the outline colour around the text, then the text over them.
    const float o = std::max(1.0f, text.fontSize * scale * 0.05f);
    for (Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(-0.7f, -0.7f), Vec2(0.7f, -0.7f),
                   Vec2(-0.7f, 0.7f), Vec2(0.7f, 0.7f)})
      emit(d * o, &text.outlineColor);
  }
  emit(Vec2(0.0f), nullptr);
}

// Around the glyphs' box, padded by a share of the font size, with round ends.
void UiDrawListBuilder::addBackdrop(const std::vector<UiVertex>& stream, const UiText& text, const Mat4& toPixels) {
  Vec2 lo(1e9f), hi(-1e9f);
  for (const UiVertex& v : stream) lo = glm::min(lo, Vec2(v.position)), hi = glm::max(hi, Vec2(v.position));
  const Vec2 pad = Vec2(0.6f, 0.3f) * text.fontSize;
  const Vec4 box(lo - pad, hi - lo + pad * 2.0f);
  addRounded(box, std::min(box.w * 0.5f, text.fontSize), Color(Vec3(text.backdrop), text.backdrop.a * text.color.a),
             toPixels);
}

void UiDrawListBuilder::addParticles(const ParticleSystem& system, const Mat4& toPixels) {
  if (system.particles().empty()) return;
  const float scale = glm::length(Vec3(toPixels[0]));
  const std::shared_ptr<Texture>& texture = system.texture ? system.texture : SoftDotTexture();
  for (const auto& p : system.particles()) {
    // Only the centre goes through the matrix. The corners are added in pixels, so the squares
    // stay upright when the object is rotated, and their size follows the length of its x axis.
    const Vec2 c(toPixels * Vec4(p.position, 1.0f));
    const float h = p.size * scale * 0.5f;
    // A particle with no lifetime counts as finished and takes endColor, which also avoids
    // dividing by zero.
    const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    addQuad(texture, system.additive, {c + Vec2(-h, -h), c + Vec2(h, -h), c + Vec2(h, h), c + Vec2(-h, h)},
            Vec4(0.0f, 0.0f, 1.0f, 1.0f), glm::mix(system.startColor, system.endColor, t));
  }
}

// The path round the rounded rectangle, `offset` pixels out, as corner arcs counterclockwise from the right.
std::vector<Vec2> RoundedPath(const Vec4& rect, float corner, float offset) {
  constexpr int kArc = 10;
  const float k = std::clamp(corner, 0.0f, std::min(rect.z, rect.w) * 0.5f);
  const Vec2 centres[4] = {{rect.x + rect.z - k, rect.y + rect.w - k}, {rect.x + k, rect.y + rect.w - k},
                           {rect.x + k, rect.y + k}, {rect.x + rect.z - k, rect.y + k}};
  std::vector<Vec2> path;
  path.reserve(4 * (kArc + 1));
  const float radius = std::max(0.0f, k + offset);
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kArc; ++i) {
      const float a = (static_cast<float>(c) + static_cast<float>(i) / kArc) * 1.5707963f;
      path.push_back(centres[c] + radius * Vec2(std::cos(a), std::sin(a)));
    }
  return path;
}

void UiDrawListBuilder::addBand(const Vec4& rect, float corner, float inner, float outer, const Color& innerColor,
                                const Color& outerColor) {
  const std::vector<Vec2> in = RoundedPath(rect, corner, inner), out = RoundedPath(rect, corner, outer);
  clip_ = kNoClip;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::size_t j = (i + 1) % in.size();
    const UiDrawVertex first[3]{{in[i], Vec2(0.5f), innerColor}, {out[i], Vec2(0.5f), outerColor}, {out[j], Vec2(0.5f), outerColor}};
    const UiDrawVertex second[3]{{in[i], Vec2(0.5f), innerColor}, {out[j], Vec2(0.5f), outerColor}, {in[j], Vec2(0.5f), innerColor}};
    addTriangle(nullptr, false, first);
    addTriangle(nullptr, false, second);
  }
}

void UiDrawListBuilder::addFocusRing(const FocusRing& ring, const Vec2& screen) {
  const float band = std::max(3.0f, std::min(screen.x, screen.y) * 0.0065f);
  const float gap = band * 0.8f;  // the ring stands a little off what it marks
  // White with a sky-blue glow: apart from the gold that marks a chosen style or language.
  const Color light{1.0f, 1.0f, 1.0f, 1.0f}, glow{0.45f, 0.85f, 1.0f, 1.0f}, shade{0.02f, 0.08f, 0.14f, 0.6f};
  const float breath = 0.7f + 0.3f * std::sin(ring.time * 2.0f * 3.1415927f * 0.8f);
  auto with = [](Color c, float alpha) { return Color(Vec3(c), alpha); };
  // A dark edge on both sides keeps the band clear on pale cards and bright tiles; the glow fades out beyond.
  addBand(ring.rect, ring.cornerRadius, gap - 2.5f, gap, with(shade, 0.0f), shade);
  addBand(ring.rect, ring.cornerRadius, gap, gap + 1.0f, shade, light);
  addBand(ring.rect, ring.cornerRadius, gap + 1.0f, gap + band, light, light);
  addBand(ring.rect, ring.cornerRadius, gap + band, gap + band + 1.5f, light, with(glow, 0.8f));
  addBand(ring.rect, ring.cornerRadius, gap + band + 1.5f, gap + band * 4.5f, with(glow, 0.55f * breath), with(glow, 0.0f));
}

}  // namespace

std::vector<UiBatch> BuildUiDrawList(Scene& scene, const Vec2& screen, TextRasterizer& text) {
  UiDrawListBuilder builder(text);
  for (Canvas* canvas : TopCanvases(scene)) {
    GameObject* root = canvas->gameObject();
    if (canvas->enabled() && !root->destroyed() && root->activeInHierarchy()) builder.addTree(*root);
  }
  if (const std::optional<FocusRing> ring = scene.engine().ui().focusRing()) builder.addFocusRing(*ring, screen);
  return builder.take();
}

}  // namespace eng
