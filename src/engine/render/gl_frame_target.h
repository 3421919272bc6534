#pragma once
// The frame is drawn off screen (4x multisampled where the GL allows it) and
// resolved into a texture, so the finished picture can be shown in any window
// and read back for a screenshot after the swap.
#include <epoxy/gl.h>

#include <vector>

namespace eng {

class GlFrameTarget {
 public:
  GlFrameTarget();
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // (Re)makes the buffers when the size changes.
  void resize(int width, int height);
  void bindForDrawing() const;
  // Multisampled pixels to the resolved texture.
  void resolve() const;
  GLuint resolvedTexture() const { return resolvedColor_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The resolved frame as RGBA rows, row 0 at the top.
  std::vector<unsigned char> readTopDown() const;

 private:
  void release();
  int width_ = 0, height_ = 0;
  int samples_ = 0;
  GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
  GLuint resolvedFramebuffer_ = 0, resolvedColor_ = 0, resolvedDepth_ = 0;
};

}  // namespace eng
