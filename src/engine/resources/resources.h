#pragma once
// Resources addressed by path ("Fbx/BoxStd", "Sprite/Mahjong/mjpng_w1", ...).
// Templates are registered factories; materials, sprites, text and audio are
// registered in code or found as files under the asset folder.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class GameObject;
class Scene;
class Log;

// Pixels on disk, uploaded by the renderer when first drawn. Headless runs
// never decode the file.
struct Texture {
  std::string name;       // for logs and tests; render textures are named by their makers
  std::string file;       // PNG path; empty for textures made in code
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;  // pixels made in code (or decoded), row 0 at the top
  // A texture array: one layer per PNG, all of the first one's size, each decoded
  // when something first shows it. Empty for a plain texture.
  std::vector<std::string> layerFiles;
  unsigned gpuHandle = 0;           // owned by the renderer
  unsigned gpuArrayHandle = 0;      // the renderer's array copy (a plain texture as a one-layer array)
  std::vector<bool> gpuLayers;      // layers of the array copy uploaded so far
  std::uint64_t gpuArrayFrame = 0;  // the renderer's frame that last drew with the array copy
  bool isRenderTarget = false;
  int depthBits = 24;     // of a render target's depth buffer: 16 or 24
  unsigned gpuFramebuffer = 0;
  unsigned gpuDepth = 0;
  // A render target's: the part of it (low corner, high corner, in shares of its
  // size) that its last pass drew anything into; the rest holds only the clear.
  Vec4 gpuDrawnArea{0.0f, 0.0f, 1.0f, 1.0f};
};

// A surface: a texture (or none) times a colour, drawn by one of the renderer's
// shaders. Shared: painting swaps material references and never edits a material.
struct Material {
  // Standard: lit (or unlit) texture times colour. MirrorFloor: a dark glossy
  // floor showing the reflection texture "_ReflectionTex" where the screen sees it.
  enum class Shader { Standard, MirrorFloor };
  // The texture property the mirror floor shows.
  static constexpr const char* kReflectionTexture = "_ReflectionTex";

  std::string path;
  std::shared_ptr<Texture> texture;
  int layer = 0;             // the picture's layer when the texture is an array
  Color color{1.0f};
  bool transparent = false;  // drawn after opaque surfaces, blended
  bool unlit = false;        // ignores the lights (UI-like surfaces in the world)
  Shader shader = Shader::Standard;
  // The shader's further textures by property name; a name is present once the
  // material has the property, even while no texture is set.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textureProperties;

  bool hasTexture(std::string_view name) const { return textureProperties.find(name) != textureProperties.end(); }
  std::shared_ptr<Texture> getTexture(std::string_view name) const;
  void setTexture(std::string_view name, std::shared_ptr<Texture> value);
};

// A picture for the UI: a texture and the region of it to show (0..1 texture coordinates).
struct Sprite {
  std::string path;
  std::shared_ptr<Texture> texture;
  Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height
  Vec2 size{0.0f};                      // natural size in pixels
};

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Triangles with one sub-mesh per material slot.
struct Mesh {
  // Plain: each sub-mesh is drawn with its slot's material. RoundedTile: a box whose
  // faces show slot 0's picture inside a rim of `bevel`, rounded by the shader and
  // coloured by slot 1's body, drawn in one pass for all its sub-meshes; its corners
  // pull in to a sharp cube for boxes small on screen.
  enum class Surface { Plain, RoundedTile };
  Surface surface = Surface::Plain;
  float bevel = 0.0f;
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::vector<unsigned>> subMeshes;  // indices per material slot
  Vec3 boundsMin{0.0f}, boundsMax{0.0f};
  unsigned gpuVao = 0, gpuVbo = 0;
  std::vector<unsigned> gpuIbo;
  unsigned gpuUploader = 0;  // the mesh drawer that made them; another one's (a lost context's) are dead
};

struct TextAsset {
  std::string path;
  std::string text;
};

struct AudioClip {
  std::string path;
  std::string file;        // WAV path
  void* handle = nullptr;  // owned by the audio device
};

// Builds an object tree in a scene and returns its root.
using TemplateFactory = std::function<GameObject*(Scene&)>;

class ResourceRegistry {
 public:
  // The text resources are the level files, none bigger than some 50 KB.
  static constexpr std::size_t kMaxTextBytes = 1u << 20;

  ResourceRegistry(Log& log, std::string assetDir);

  const std::string& assetDir() const { return assetDir_; }

  void addTemplate(std::string path, TemplateFactory factory);
  void addMaterial(std::string path, std::shared_ptr<Material> material);
  // The materials at these paths share one texture array, a layer each in this order,
  // so surfaces showing any of them can be drawn together. Paths without a picture
  // under the asset folder are left out (and reported when asked for).
  void addMaterialArray(const std::vector<std::string>& paths);
  void addSprite(std::string path, std::shared_ptr<Sprite> sprite);
  void addMesh(std::string path, std::shared_ptr<Mesh> mesh);
  void addText(std::string path, std::string text);
  void addAudio(std::string path, std::shared_ptr<AudioClip> clip);

  // Each lookup tries the registered resources first, then the asset folder:
  // path + ".png" for materials and sprites, ".txt" for text, ".wav" for audio.
  // A missing resource logs one line ("Resource not found: " + path) and yields null,
  // and so does a text file holding more than kMaxTextBytes ("Resource refused: ").
  const TemplateFactory* findTemplate(std::string_view path);
  std::shared_ptr<Material> material(std::string_view path);
  std::shared_ptr<Sprite> sprite(std::string_view path);
  std::shared_ptr<Mesh> mesh(std::string_view path);
  const TextAsset* text(std::string_view path);
  std::shared_ptr<AudioClip> audio(std::string_view path);
  // A texture by file path relative to the asset folder, shared between users.
  std::shared_ptr<Texture> texture(std::string_view relativeFile);

  bool hasTemplate(std::string_view path) const;

 private:
  // One log line per missing path, however often it is asked for; `why` names
  // what is wrong with a file that is there but cannot be used.
  void reportMissing(std::string_view path, const std::string& why = "");
  std::string assetFile(std::string_view path, std::string_view extension) const;

  // Looked up by path for every tile a level builds: hashed, and by string_view without a copy.
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const noexcept { return std::hash<std::string_view>{}(path); }
  };
  template <class T>
  using ByPath = std::unordered_map<std::string, T, PathHash, std::equal_to<>>;

  Log& log_;
  std::string assetDir_;
  ByPath<TemplateFactory> templates_;
  ByPath<std::shared_ptr<Material>> materials_;
  ByPath<std::shared_ptr<Sprite>> sprites_;
  ByPath<std::shared_ptr<Mesh>> meshes_;
  ByPath<TextAsset> texts_;
  ByPath<std::shared_ptr<AudioClip>> audio_;
  ByPath<std::shared_ptr<Texture>> textures_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace eng
