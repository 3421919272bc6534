#include "engine/render/gl_texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace eng {

namespace {

// Uploads RGBA rows (row 0 at the top) with mipmaps and trilinear filtering.
GLuint UploadRgba(const unsigned char* rgba, int width, int height) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

GLuint UploadWhite() {
  const unsigned char white[4] = {255, 255, 255, 255};
  return UploadRgba(white, 1, 1);
}

GLuint UploadSoftDot() {
  constexpr int kSize = 64;
  std::vector<unsigned char> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      const float a = std::pow(1.0f - r, 2.0f);
      rgba[(y * kSize + x) * 4 + 3] = static_cast<unsigned char>(a * 255.0f);
    }
  return UploadRgba(rgba.data(), kSize, kSize);
}

}  // namespace

GlTextureCache::GlTextureCache(Log& log) : log_(log) {
  IMG_Init(IMG_INIT_PNG);
  white_ = UploadWhite();
  softDot_ = UploadSoftDot();
}

GlTextureCache::~GlTextureCache() {
  for (const Owned& o : owned_) {
    if (auto t = o.texture.lock()) t->gpuHandle = t->gpuFramebuffer = t->gpuDepth = 0;
    glDeleteTextures(1, &o.handle);
    if (o.framebuffer) glDeleteFramebuffers(1, &o.framebuffer);
    if (o.depth) glDeleteRenderbuffers(1, &o.depth);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softDot_);
}

GLuint GlTextureCache::handle(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  if (texture->gpuHandle) return texture->gpuHandle;
  if (texture->isRenderTarget) {
    makeRenderTarget(*texture);
  } else {
    texture->gpuHandle = upload(*texture);
  }
  owned_.push_back({texture, texture->gpuHandle, texture->gpuFramebuffer, texture->gpuDepth});
  return texture->gpuHandle;
}

GLuint GlTextureCache::framebuffer(const std::shared_ptr<Texture>& target) {
  handle(target);
  return target->gpuFramebuffer;
}

GLuint GlTextureCache::upload(Texture& texture) {
  const size_t expected = static_cast<size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
  if (!texture.rgba.empty() && texture.rgba.size() == expected && expected > 0)
    return UploadRgba(texture.rgba.data(), texture.width, texture.height);
  SDL_Surface* loaded = texture.file.empty() ? nullptr : IMG_Load(texture.file.c_str());
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba) {
    log_.line("Texture not loaded, drawn white: " + (texture.file.empty() ? std::string("(no pixels)") : texture.file));
    return UploadWhite();
  }
  // Rows may be padded; the upload wants them packed.
  std::vector<unsigned char> packed(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4, packed.data() + y * rgba->w * 4);
  texture.width = rgba->w;
  texture.height = rgba->h;
  SDL_FreeSurface(rgba);
  return UploadRgba(packed.data(), texture.width, texture.height);
}

void GlTextureCache::makeRenderTarget(Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) texture.width = texture.height = 256;
  glGenTextures(1, &texture.gpuHandle);
  glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &texture.gpuDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, texture.gpuDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, texture.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                        texture.width, texture.height);
  glGenFramebuffers(1, &texture.gpuFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, texture.gpuFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpuHandle, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, texture.gpuDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log_.line("Render texture is incomplete");
}

void GlTextureCache::sweep() {
  std::erase_if(owned_, [](const Owned& o) {
    if (!o.texture.expired()) return false;
    glDeleteTextures(1, &o.handle);
    if (o.framebuffer) glDeleteFramebuffers(1, &o.framebuffer);
    if (o.depth) glDeleteRenderbuffers(1, &o.depth);
    return true;
  });
}

}  // namespace eng
