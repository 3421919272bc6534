#include "engine/render/gl_texture_cache.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/platform/log.h"

namespace eng {

namespace {

// Counts the full-size level plus each halving of the longer side: 5 x 3 gives 3 levels (5 x 3, 2
// x 1, 1 x 1). This has to agree with the halving in UploadLayer, which would otherwise write to a
// level that has no storage.
int MipLevels(int width, int height) {
  int levels = 1;
  for (int size = std::max(width, height); size > 1; size /= 2) ++levels;
  return levels;
}

// The next mip level: each pixel the average of a 2 x 2 block (edges clamped).
std::vector<unsigned char> HalfSize(const std::vector<unsigned char>& rgba, int width, int height) {
  const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        // The clamp matters for a side of 1, where both samples land on pixel 0. With an odd side
        // the last column or row drops out: width 5 gives w = 2, which reads columns 0 to 3.
        const int x0 = std::min(x * 2, width - 1), x1 = std::min(x * 2 + 1, width - 1);
        const int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
        auto at = [&](int px, int py) { return rgba[(static_cast<size_t>(py) * width + px) * 4 + c]; };
        // Adding 2 before dividing rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11, not
        // 10. Plain truncation would darken the picture a little more at each level.
        out[(static_cast<size_t>(y) * w + x) * 4 + c] =
            static_cast<unsigned char>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
  return out;
}

// Hands `fill` every mip level of the RGBA rows, from the full size down to 1 x 1.
// Made here rather than by glGenerateMipmap: a software GL makes them by drawing,
// waiting for the rasterizer, at 2 to 50 ms a picture (a hitch whenever one first shows).
template <class Fill>
void ForEachMip(std::vector<unsigned char> rgba, int width, int height, Fill fill) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0;; ++level) {
    fill(level, rgba.data(), width, height);
    if (width == 1 && height == 1) break;
    rgba = HalfSize(rgba, width, height);
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
}

// Uploads RGBA rows (row 0 at the top) with mipmaps and trilinear filtering.
GLuint UploadRgba(std::vector<unsigned char> rgba, int width, int height) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  ForEachMip(std::move(rgba), width, height, [](int level, const unsigned char* pixels, int w, int h) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  });
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

// Fills one layer of the bound array, every mip level, from RGBA rows (row 0 at the top).
void UploadLayer(int layer, std::vector<unsigned char> rgba, int width, int height) {
  ForEachMip(std::move(rgba), width, height, [layer](int level, const unsigned char* pixels, int w, int h) {
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, w, h, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  });
}

// Immutable storage (GL 4.2, GLES 3.0) is allocated once for the whole mip chain.
bool HasTextureStorage() {
  // An ES context is accepted without a version check, so it has to be ES 3.0 or later. Epoxy
  // reports versions as ten times the major plus the minor, so 42 means 4.2.
  return !epoxy_is_desktop_gl() || epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
}

// Storage for `layers` layers with every mip level; the pixels come a layer at a time.
// Defined level by level instead, Mesa's llvmpipe held 1.7 times the array's size
// once it was drawn (9 MB more for a style's faces).
GLuint AllocateArray(int width, int height, int layers) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D_ARRAY, name);
  const int levels = MipLevels(width, height);
  if (HasTextureStorage()) {
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RGBA8, width, height, layers);
  } else {
    // Only width and height shrink with the level, the layer count stays. The shorter side of an 8
    // x 2 array would shift to 0 at level 2, hence the floor of 1.
    for (int level = 0; level < levels; ++level)
      glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(width >> level, 1), std::max(height >> level, 1),
                   layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  }
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, levels - 1);
  // Bilinear within the nearest mip level: a third cheaper than blending two levels on a
  // CPU rasterizer, and tile faces seldom lie at the slant where the step between levels shows.
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}

GLuint UploadWhite() {
  return UploadRgba({255, 255, 255, 255}, 1, 1);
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
  return UploadRgba(std::move(rgba), kSize, kSize);
}

// A software GL keeps a texture's pixels in the process's own heap, and the C library,
// once a large block is freed, serves later ones of that size from its heap instead of
// mapping them: a style's array of pictures (a dozen megabytes) freed when the player
// changed styles then stayed in the process for the rest of the session. A fixed
// threshold keeps every block of a megabyte or more mapped, handed back when freed.
void KeepLargeBlocksMapped() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

GlTextureCache::GlTextureCache(Log& log) : log_(log) {
  KeepLargeBlocksMapped();
  IMG_Init(IMG_INIT_PNG);
  white_ = UploadWhite();
  softDot_ = UploadSoftDot();
  whiteArray_ = AllocateArray(1, 1, 1);
  UploadLayer(0, {255, 255, 255, 255}, 1, 1);
}

// Deletes only the GL objects. A caller whose Texture is still alive must also zero its fields, or
// the texture would go on handing out a deleted name.
void GlTextureCache::forget(const Owned& o) {
  if (o.handle) glDeleteTextures(1, &o.handle);
  if (o.array) glDeleteTextures(1, &o.array);
  if (o.framebuffer) glDeleteFramebuffers(1, &o.framebuffer);
  if (o.depth) glDeleteRenderbuffers(1, &o.depth);
}

GlTextureCache::~GlTextureCache() {
  for (const Owned& o : owned_) {
    if (auto t = o.texture.lock()) {
      // Textures can outlive the cache, so their names are cleared before the objects behind them
      // go.
      t->gpuHandle = t->gpuFramebuffer = t->gpuDepth = t->gpuArrayHandle = 0;
      t->gpuLayers.clear();
    }
    forget(o);
  }
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &softDot_);
  glDeleteTextures(1, &whiteArray_);
}

GLuint GlTextureCache::handle(const std::shared_ptr<Texture>& texture) {
  if (!texture) return white_;
  if (texture->gpuHandle) return texture->gpuHandle;
  if (texture->isRenderTarget) {
    makeRenderTarget(*texture);
  } else {
    texture->gpuHandle = upload(*texture);
  }
  // The array field is 0 because array() adds its own record; a texture used both ways has two,
  // each freed separately.
  owned_.push_back({texture, texture->gpuHandle, texture->gpuFramebuffer, texture->gpuDepth, 0});
  return texture->gpuHandle;
}

GLuint GlTextureCache::array(const std::shared_ptr<Texture>& texture) {
  if (!texture) return whiteArray_;
  // Stamped on every call, not just at creation: this is what protects an array from
  // releaseIdleArrays() for the rest of the frame.
  texture->gpuArrayFrame = frame_;
  if (!texture->gpuArrayHandle) {
    makeArray(*texture);
    owned_.push_back({texture, 0, 0, 0, texture->gpuArrayHandle});
  }
  return texture->gpuArrayHandle;
}

void GlTextureCache::releaseIdleArrays(std::uint64_t idleFrames) {
  std::erase_if(owned_, [this, idleFrames](const Owned& o) {
    const std::shared_ptr<Texture> t = o.texture.lock();
    if (!t || !o.array || t->layerFiles.empty() || t->gpuArrayFrame + idleFrames >= frame_) return false;
    t->gpuArrayHandle = 0;
    t->gpuLayers.clear();
    forget(o);
    return true;
  });
}

void GlTextureCache::makeArray(Texture& texture) {
  if (texture.layerFiles.empty()) {
    // A plain texture as an array of one layer, filled now.
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    if (!pixelsOf(texture, texture.file, rgba, width, height)) {
      texture.gpuArrayHandle = AllocateArray(1, 1, 1);
      UploadLayer(0, {255, 255, 255, 255}, 1, 1);
      return;
    }
    texture.gpuArrayHandle = AllocateArray(width, height, 1);
    UploadLayer(0, std::move(rgba), width, height);
    texture.gpuLayers.assign(1, true);
    return;
  }
  if (texture.width <= 0 || texture.height <= 0) texture.width = texture.height = 1;
  releaseIdleArrays(0);
  texture.gpuArrayHandle = AllocateArray(texture.width, texture.height, static_cast<int>(texture.layerFiles.size()));
  texture.gpuLayers.assign(texture.layerFiles.size(), false);
}

void GlTextureCache::ensureLayer(Texture& texture, int layer) {
  if (layer < 0 || layer >= static_cast<int>(texture.gpuLayers.size()) || texture.gpuLayers[layer]) return;
  // Set before loading, so a file that fails is tried and logged once instead of on every request.
  texture.gpuLayers[layer] = true;
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  const std::string& file = texture.layerFiles[static_cast<size_t>(layer)];
  if (!pixelsOf(texture, file, rgba, width, height)) return;
  if (width != texture.width || height != texture.height) {
    log_.line("Texture layer of another size, left out: " + file);
    return;
  }
  // Other textures may have been bound since the array was made.
  glBindTexture(GL_TEXTURE_2D_ARRAY, texture.gpuArrayHandle);
  UploadLayer(layer, std::move(rgba), width, height);
}

bool GlTextureCache::pixelsOf(Texture& texture, const std::string& file, std::vector<unsigned char>& rgba, int& width,
                              int& height) {
  const size_t expected = static_cast<size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
  // Pixels in memory count only if they fit the stated size exactly: 2 x 2 needs 16 bytes. A
  // layered texture skips them, since each layer comes from its own file.
  if (texture.layerFiles.empty() && !texture.rgba.empty() && texture.rgba.size() == expected && expected > 0) {
    rgba = texture.rgba;
    width = texture.width;
    height = texture.height;
    return true;
  }
  SDL_Surface* loaded = file.empty() ? nullptr : IMG_Load(file.c_str());
  // On a little-endian machine this packed format lies in memory as R, G, B, A, the byte order the
  // GL upload reads.
  SDL_Surface* converted = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!converted) {
    log_.line("Texture not loaded, drawn white: " + (file.empty() ? std::string("(no pixels)") : file));
    return false;
  }
  // Rows may be padded; the upload wants them packed.
  width = converted->w;
  height = converted->h;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::copy_n(static_cast<unsigned char*>(converted->pixels) + y * converted->pitch, width * 4,
                rgba.data() + static_cast<size_t>(y) * width * 4);
  SDL_FreeSurface(converted);
  return true;
}

// The target must not be null: handle() accepts that, but the next line reads through the pointer.
GLuint GlTextureCache::framebuffer(const std::shared_ptr<Texture>& target) {
  handle(target);
  return target->gpuFramebuffer;
}

GLuint GlTextureCache::upload(Texture& texture) {
  std::vector<unsigned char> rgba;
  int width = 0, height = 0;
  if (!pixelsOf(texture, texture.file, rgba, width, height)) return UploadWhite();
  texture.width = width;
  texture.height = height;
  return UploadRgba(std::move(rgba), width, height);
}

void GlTextureCache::makeRenderTarget(Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) texture.width = texture.height = 256;
  glGenTextures(1, &texture.gpuHandle);
  glBindTexture(GL_TEXTURE_2D, texture.gpuHandle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter needs mipmaps, and a target has just level 0; left at the
  // default, the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &texture.gpuDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, texture.gpuDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, texture.depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                        texture.width, texture.height);
  glGenFramebuffers(1, &texture.gpuFramebuffer);
  // The new framebuffer stays bound on return, so a first call to handle() or framebuffer() for a
  // target changes where drawing goes.
  glBindFramebuffer(GL_FRAMEBUFFER, texture.gpuFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.gpuHandle, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, texture.gpuDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log_.line("Render texture is incomplete");
}

void GlTextureCache::sweep() {
  ++frame_;
  releaseIdleArrays(kIdleArrayFrames);
  std::erase_if(owned_, [this](const Owned& o) {
    if (!o.texture.expired()) return false;
    forget(o);
    return true;
  });
}

}  // namespace eng
