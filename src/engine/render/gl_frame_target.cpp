#include "engine/render/gl_frame_target.h"

#include <algorithm>

namespace eng {

namespace {

// With 0 samples the multisample call gives ordinary single-sample storage, so the plain depth
// buffer is made here too.
GLuint MakeRenderbuffer(int samples, GLenum format, int width, int height) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return name;
}

}  // namespace

GlFrameTarget::~GlFrameTarget() { release(); }

void GlFrameTarget::configure(int samples, bool throughTexture) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  wantedSamples_ = std::min(samples, static_cast<int>(maxSamples));
  // One sample smooths nothing, so it counts as none: a request for 4 where the GL allows 1 ends
  // as 0 and draws directly.
  if (wantedSamples_ < 2) wantedSamples_ = 0;
  // GLSL ES resolves only into a buffer of the same format, which the window's need not be.
  throughTexture_ = throughTexture || (wantedSamples_ > 0 && !epoxy_is_desktop_gl());
  // Forces the next resize() to rebuild even at an unchanged size.
  stale_ = true;
}

// GL ignores the name 0 in deletes, so buffers that were never made need no check. Zeroing the
// names afterwards keeps a second release from deleting names GL has since handed out again, and
// turns framebuffer_ back into the window.
void GlFrameTarget::release() {
  const GLuint framebuffers[] = {msFramebuffer_, framebuffer_};
  const GLuint renderbuffers[] = {msColor_, msDepth_, depth_};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(3, renderbuffers);
  glDeleteTextures(1, &color_);
  msFramebuffer_ = msColor_ = msDepth_ = framebuffer_ = color_ = depth_ = 0;
}

void GlFrameTarget::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_ && !stale_) return;
  release();
  width_ = width;
  height_ = height;
  // Copied only here, so that samples_ describes the buffers that exist, not ones merely asked
  // for.
  samples_ = wantedSamples_;
  stale_ = false;
  if (throughTexture_) {
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    if (samples_ == 0) {
      // Drawn into directly: it needs its own depth.
      depth_ = MakeRenderbuffer(0, GL_DEPTH_COMPONENT24, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
  }
  if (samples_ > 0) {
    msColor_ = MakeRenderbuffer(samples_, GL_RGBA8, width, height);
    msDepth_ = MakeRenderbuffer(samples_, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &msFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTarget::bindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
  glViewport(0, 0, width_, height_);
}

void GlFrameTarget::finish() const {
  if (!samples_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  // A multisample resolve needs source and target rectangles of equal size. Only colour is carried
  // over; depth stays behind.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL hands rows over from the bottom, so they are copied in reverse: with a height of 3, output
// row 0 comes from row 2.
std::vector<unsigned char> ReadPixelsTopDown(int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<unsigned char> bottomUp(row * height);
  // Rows must be packed without padding to fit the buffer; an alignment of 8 would pad rows of odd
  // width.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, topDown.data() + y * row);
  return topDown;
}

}  // namespace eng
