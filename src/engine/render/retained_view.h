#pragma once
// A camera's pass into a target that keeps its pixels from frame to frame (a
// render texture, or the screen's copy of the 3D view): what it drew, so that the
// next pass draws again only where something changed. A software rasterizer pays
// for every pixel of every pass; in play most of the view stands still while one
// tile shrinks away or one pile changes its pictures.
//
// Each thing drawn is known by a digest of everything that decides its pixels and
// by the screen rectangle it covers. A pass compares its things with those the
// target holds: the rectangles of the ones that went or came are drawn again.
// A camera that stays within a thousandth of a pixel of where the pass was drawn
// from keeps that placement, so that a part drawn again meets what was kept
// without a seam (an eased camera creeps on by far less than that for seconds);
// one that moved further draws everything.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/pixel_rect.h"
#include "engine/render/scene_draws.h"

namespace eng {

// A 64-bit digest of what a pass depends on, fed word by word.
class PassDigest {
 public:
  PassDigest& add(std::uint64_t word) {
    h_ = (h_ ^ word) * 0x9E3779B97F4A7C15ull;
    h_ ^= h_ >> 29;
    return *this;
  }
  PassDigest& add(const void* p) { return add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  PassDigest& add(float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return add(static_cast<std::uint64_t>(bits));
  }
  template <int N>
  PassDigest& add(const glm::vec<N, float>& v) {
    for (int i = 0; i < N; ++i) add(v[i]);
    return *this;
  }
  PassDigest& add(const Mat4& m) {
    for (int c = 0; c < 4; ++c) add(m[c]);
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// Where a pass is drawn from.
struct ViewPose {
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 eye{0.0f};
  Mat4 viewProj() const { return projection * view; }
};

class RetainedView {
 public:
  enum class Work { Nothing, Parts, All };
  struct Plan {
    Work work = Work::All;
    std::vector<PixelRect> parts;  // Work::Parts: each drawn again on its own
    ViewPose pose;                 // the placement to draw with
    bool cameraMoved = false;      // since the last pass, by more than the allowance
  };

  // The pass about to be drawn: `settings` is a digest of everything else it
  // depends on (lights, culling, clearing); `changed` are pixels whose look
  // changed for reasons of their own (a texture the pass shows, drawn again there).
  // What it plans is taken as done: the target holds this pass afterwards.
  Plan plan(const Camera& camera, const CameraDraws& draws, std::uint64_t settings,
            const std::vector<PixelRect>& changed = {});
  // The target no longer holds a pass (drawn elsewhere, lost with its context, remade).
  void forget() { kept_ = false; }
  // The rectangles of the last planned pass's mesh instances, batch by batch as in its
  // draws (opaque, then transparent): for leaving out of a part what cannot reach it.
  const std::vector<std::vector<PixelRect>>& instanceRects(bool transparent) const {
    return transparent ? transparentRects_ : opaqueRects_;
  }

  // Further than this (in pixels) from where the pass was drawn, the camera draws again.
  static constexpr float kStillWithin = 0.001f;
  // Parts covering this share of the view or more: the whole is drawn instead.
  static constexpr float kWholeAbove = 0.6f;
  static constexpr int kMostParts = 4;

 private:
  struct Item {
    std::uint64_t digest;
    PixelRect rect;
    bool operator<(const Item& o) const { return digest < o.digest; }
  };
  void gather(const CameraDraws& draws, const ViewPose& pose, Vec2 size);
  // Nothing drawn stands further than the allowance from where it stood seen from `kept`.
  static bool StillFrom(const ViewPose& kept, const ViewPose& now, const CameraDraws& draws, Vec2 size);

  bool kept_ = false;
  bool seen_ = false;
  ViewPose pose_;      // of the pass the target holds
  ViewPose lastPose_;  // of the last pass planned
  Vec2 size_{0.0f};
  std::uint64_t settings_ = 0;
  std::vector<Item> items_;             // what the target holds, by digest
  std::vector<PixelRect> volatile_;     // what changes every pass (particles, sprites, text), as last drawn
  std::vector<Item> gathered_;
  std::vector<PixelRect> gatheredVolatile_;
  std::vector<std::vector<PixelRect>> opaqueRects_, transparentRects_;
};

// Gathers rectangles into at most `most` parts, joining those whose union wastes little.
std::vector<PixelRect> JoinParts(std::vector<PixelRect> rects, int most);

// The square cells of `cell` pixels that the rectangles touch, as runs along each row
// of cells: many small rectangles (a UI's triangles) covered by few, wasting little.
std::vector<PixelRect> CellCover(const std::vector<PixelRect>& rects, Vec2 size, int cell);


// The retained passes of a renderer: the screen camera's view and each render
// texture's, with what each render texture's pass drew again this frame.
class RetainedPasses {
 public:
  struct TextureView {
    std::weak_ptr<Texture> texture;
    RetainedView view;
    unsigned framebuffer = 0;        // the GL object it was drawn into (a new one holds nothing)
    std::vector<PixelRect> redrawn;  // this frame's, in the texture's pixels
    std::uint64_t frame = 0;
  };

  // Once a frame, before drawing: textures gone are let go.
  void startFrame();
  // The screen view for this camera: forgotten when it served another one.
  RetainedView& screen(const Camera& camera);
  TextureView& forTexture(const std::shared_ptr<Texture>& texture);
  // The screen pixels whose look changed because a texture shown on them (a mirror
  // floor's reflection, `reach` texels spread by its taps) was drawn again this frame.
  std::vector<PixelRect> changedUnder(const CameraDraws& draws, Vec2 screen, int reach) const;
  // Everything forgotten: the targets' pixels are gone.
  void forget();

 private:
  RetainedView screen_;
  std::uint64_t screenCamera_ = 0;
  std::vector<std::unique_ptr<TextureView>> textures_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
