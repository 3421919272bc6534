#pragma once
// The UI pass kept between frames in a texture of its own, laid over each frame
// from there: what it drew, so that a frame draws again only the cells where
// triangles went or came (a tile gliding along the tray, a score turning over, a
// message fading). Where that would cost more than drawing the UI straight into
// the frame (most of it changing), it is drawn straight, and kept again once it
// stands still for a frame.
#include <cstdint>
#include <vector>

#include "engine/render/pixel_rect.h"
#include "engine/ui/ui.h"

namespace eng {

class RetainedUi {
 public:
  enum class Work {
    Straight,  // into the frame, not kept
    Nothing,   // the kept UI is this one
    Parts,     // the kept UI drawn again in `parts`
    All,       // the kept UI drawn anew
  };
  struct Plan {
    Work work = Work::All;
    std::vector<PixelRect> parts;
  };

  // The UI about to be drawn; what it plans is taken as done.
  Plan plan(const std::vector<UiBatch>& batches, Vec2 screen);
  // The kept pixels are gone (a lost context, a remade texture).
  void forget() { kept_ = false; }
  // The pixels the kept UI covers (what is laid over the frame).
  const std::vector<PixelRect>& cover() const { return cover_; }
  // Of the last planned UI: the first vertices of a batch's triangles that reach any of `parts`.
  std::vector<size_t> reaching(size_t batch, const std::vector<PixelRect>& parts) const;

  static constexpr int kCell = 16;
  // A pixel of the UI drawn straight costs about twice one laid over from the cache
  // (trilinear taps and blending against one nearest tap).
  static constexpr float kStraightCost = 2.0f;

 private:
  struct Triangle {
    std::uint64_t digest;
    PixelRect rect;
    float area;
  };
  void gather(const std::vector<UiBatch>& batches, Vec2 screen);
  // What changed from the last frame's UI: the cells of triangles that went or came;
  // false when the triangles both hold were drawn in another order.
  bool changes(std::vector<PixelRect>& cells) const;
  float partsCost(const std::vector<PixelRect>& parts) const;

  bool kept_ = false;
  std::uint64_t passes_ = 0;
  Vec2 screen_{0.0f};
  std::vector<Triangle> last_, now_;
  std::vector<size_t> batchStart_;  // the first triangle of each batch in now_
  std::vector<PixelRect> cover_;
};

}  // namespace eng
