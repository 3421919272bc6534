#include "engine/render/gl_frame_target.h"

#include <algorithm>

namespace eng {

namespace {

constexpr int kWantedSamples = 4;

GLuint MakeRenderbuffer(int samples, GLenum format, int width, int height) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return name;
}

}  // namespace

GlFrameTarget::GlFrameTarget() {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = std::min(kWantedSamples, static_cast<int>(maxSamples));
  if (samples_ < 2) samples_ = 0;
}

GlFrameTarget::~GlFrameTarget() { release(); }

void GlFrameTarget::release() {
  const GLuint framebuffers[] = {msFramebuffer_, resolvedFramebuffer_};
  const GLuint renderbuffers[] = {msColor_, msDepth_, resolvedDepth_};
  glDeleteFramebuffers(2, framebuffers);
  glDeleteRenderbuffers(3, renderbuffers);
  glDeleteTextures(1, &resolvedColor_);
  msFramebuffer_ = msColor_ = msDepth_ = resolvedFramebuffer_ = resolvedColor_ = resolvedDepth_ = 0;
}

void GlFrameTarget::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  release();
  width_ = width;
  height_ = height;

  glGenTextures(1, &resolvedColor_);
  glBindTexture(GL_TEXTURE_2D, resolvedColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &resolvedFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolvedColor_, 0);
  if (samples_ == 0) {
    // No multisampling: the resolved buffer is drawn into directly and needs its own depth.
    resolvedDepth_ = MakeRenderbuffer(0, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolvedDepth_);
    return;
  }
  msColor_ = MakeRenderbuffer(samples_, GL_RGBA8, width, height);
  msDepth_ = MakeRenderbuffer(samples_, GL_DEPTH_COMPONENT24, width, height);
  glGenFramebuffers(1, &msFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFramebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
}

void GlFrameTarget::bindForDrawing() const {
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ ? msFramebuffer_ : resolvedFramebuffer_);
  glViewport(0, 0, width_, height_);
}

void GlFrameTarget::resolve() const {
  if (!samples_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<unsigned char> GlFrameTarget::readTopDown() const {
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<unsigned char> bottomUp(row * height_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::vector<unsigned char> topDown(bottomUp.size());
  for (int y = 0; y < height_; ++y)
    std::copy_n(bottomUp.data() + (height_ - 1 - y) * row, row, topDown.data() + y * row);
  return topDown;
}

}  // namespace eng
