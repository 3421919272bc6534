#pragma once
// Where a frame is drawn: straight into the window; into a multisampled buffer
// resolved into the window at the end; or through a texture, which a screen pass
// (a copy, or the edge smoothing) then shows, and which a screenshot reads back.
#include <epoxy/gl.h>

#include <vector>

namespace eng {

class GlFrameTarget {
 public:
  GlFrameTarget() = default;
  ~GlFrameTarget();
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;

  // samples: 0, 2 or 4 (fewer where the GL allows fewer); throughTexture: keep the
  // finished frame in a texture. Takes effect at the next resize.
  void configure(int samples, bool throughTexture);
  // (Re)makes the buffers when the size (or the configuration) changes.
  void resize(int width, int height);
  void bindForDrawing() const;
  // The framebuffer bindForDrawing() binds.
  GLuint drawFramebuffer() const { return samples_ ? msFramebuffer_ : framebuffer_; }
  // Multisampled pixels resolved into the texture or the window.
  void finish() const;
  bool throughTexture() const { return throughTexture_; }
  int samples() const { return samples_; }
  GLuint texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();
  int width_ = 0, height_ = 0;
  int wantedSamples_ = 0, samples_ = 0;
  bool throughTexture_ = false;
  bool stale_ = true;
  GLuint msFramebuffer_ = 0, msColor_ = 0, msDepth_ = 0;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

// Reads the bound framebuffer's pixels as RGBA rows, row 0 at the top.
std::vector<unsigned char> ReadPixelsTopDown(int width, int height);

}  // namespace eng
