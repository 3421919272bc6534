#pragma once
// GPU copies of textures: uploaded on first use (PNG files decoded with
// SDL_image), render targets made as framebuffers, texture arrays filled a layer
// at a time as pictures are first shown, and freed once the last user of a
// texture lets go of it. An array of pictures that is no longer drawn with (a
// tile style the player left) is let go when another one is made, or after a
// second without being drawn with (the last tiles of the old style shrinking away).
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/resources/resources.h"

namespace eng {

class Log;

class GlTextureCache {
 public:
  explicit GlTextureCache(Log& log);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture's GL name; plain white for null or for a file that does not load.
  GLuint handle(const std::shared_ptr<Texture>& texture);
  // The texture as a 2D array (a plain texture as an array of one layer); plain white for null.
  GLuint array(const std::shared_ptr<Texture>& texture);
  // The texture's array counts as drawn with this frame (a kept view still shows it).
  void markUsed(Texture& texture) const { texture.gpuArrayFrame = frame_; }
  // Uploads a layer of the texture's array the first time it is needed.
  void ensureLayer(Texture& texture, int layer);
  // A soft round dot, for particles without a texture.
  GLuint softDot() const { return softDot_; }
  // Makes sure the render target has its framebuffer; returns it.
  GLuint framebuffer(const std::shared_ptr<Texture>& target);
  // Once a frame, before drawing: frees the GL objects of textures nobody holds any more.
  void sweep();

 private:
  struct Owned {
    std::weak_ptr<Texture> texture;
    GLuint handle, framebuffer, depth, array;
  };
  GLuint upload(Texture& texture);
  void makeRenderTarget(Texture& texture);
  void makeArray(Texture& texture);
  // Lets go of the arrays of pictures not drawn with in this frame or the `idleFrames` before it.
  void releaseIdleArrays(std::uint64_t idleFrames);
  static constexpr std::uint64_t kIdleArrayFrames = 60;
  // The texture's pixels (made in code or decoded from its file), or false when there are none.
  bool pixelsOf(Texture& texture, const std::string& file, std::vector<unsigned char>& rgba, int& width, int& height);
  void forget(const Owned& o);

  Log& log_;
  GLuint white_ = 0;
  GLuint whiteArray_ = 0;
  GLuint softDot_ = 0;
  std::vector<Owned> owned_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
