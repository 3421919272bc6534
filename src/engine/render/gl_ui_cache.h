#pragma once
// The texture the UI pass is kept in between frames (its colour already weighted
// by its coverage, over nothing), with a stencil that marks the cells drawn again.
#include <epoxy/gl.h>

namespace eng {

class GlUiCache {
 public:
  GlUiCache() = default;
  ~GlUiCache();
  GlUiCache(const GlUiCache&) = delete;
  GlUiCache& operator=(const GlUiCache&) = delete;

  // Binds it for drawing at this size, (re)made when the size changed; true when its
  // pixels were kept (false: made anew, holding nothing yet).
  bool bind(int width, int height);
  // Clears everything to nothing.
  void clear() const;
  // Clears the stencil that marks the parts drawn again.
  void clearStencil() const;
  GLuint texture() const { return color_; }
  // Frees the GL objects, or after a lost context only forgets them.
  void release();
  void forget() { framebuffer_ = color_ = stencil_ = 0, width_ = height_ = 0; }

 private:
  int width_ = 0, height_ = 0;
  GLuint framebuffer_ = 0, color_ = 0, stencil_ = 0;
};

}  // namespace eng
