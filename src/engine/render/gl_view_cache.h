#pragma once
// The screen camera's 3D view kept between frames (colour and depth), drawn into
// only where it changed and copied into the frame each frame, under the effects
// and the UI.
#include <epoxy/gl.h>

namespace eng {

class GlViewCache {
 public:
  GlViewCache() = default;
  ~GlViewCache();
  GlViewCache(const GlViewCache&) = delete;
  GlViewCache& operator=(const GlViewCache&) = delete;

  // Binds it for drawing at this size, (re)made when the size changed; true when its
  // pixels were kept (false: made anew, holding nothing yet).
  bool bind(int width, int height);
  // Copies the view into the bound draw framebuffer, at the same size.
  void copyInto(GLuint drawFramebuffer) const;
  // Frees the GL objects, or after a lost context only forgets them.
  void release();
  void forget() { framebuffer_ = color_ = depth_ = 0, width_ = height_ = 0; }

 private:
  int width_ = 0, height_ = 0;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace eng
