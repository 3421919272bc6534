#include "engine/resources/resources.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/log.h"
#include "engine/platform/system.h"

namespace eng {

namespace {

// Width and height from a PNG's header chunk, without decoding: 0 × 0 when unreadable.
void ReadPngSize(const std::string& file, Texture& texture) {
  // The first 24 bytes are enough: an 8-byte signature, the header chunk's length and type, then
  // width at byte 16 and height at byte 20. On failure the texture's size is left as it was, which
  // is 0 for a new one.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return;
  unsigned char header[24];
  const bool ok = std::fread(header, 1, sizeof header, f) == sizeof header;
  std::fclose(f);
  if (!ok || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return;
  // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 0 give 256.
  auto be32 = [&](int at) {
    return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
  };
  texture.width = be32(16);
  texture.height = be32(20);
}

bool IsFile(const std::string& file) {
  // The overload with an error code returns false for a missing or unreadable path where the other
  // would throw. Directories also give false.
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

// Returns a pointer to the stored value, so that an entry holding null differs from no entry: a
// null registered on purpose is returned as it is, without a log line. The pointer survives later
// insertions, as these maps do not move their elements.
template <class Map>
auto Registered(Map& map, std::string_view path) -> decltype(&map.begin()->second) {
  auto it = map.find(path);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// Null means either that the property is absent or that it has no texture yet; hasTexture tells
// the two apart.
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
  auto it = textureProperties.find(name);
  return it == textureProperties.end() ? nullptr : it->second;
}

// Setting null keeps the property. The name is copied into a string only when it is new.
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> value) {
  auto it = textureProperties.find(name);
  if (it == textureProperties.end()) textureProperties.emplace(std::string(name), std::move(value));
  else it->second = std::move(value);
}

ResourceRegistry::ResourceRegistry(Log& log, std::string assetDir) : log_(log), assetDir_(std::move(assetDir)) {}

// As with the other add methods that take one path, a second registration replaces the first for
// later lookups.
void ResourceRegistry::addTemplate(std::string path, TemplateFactory factory) {
  templates_[std::move(path)] = std::move(factory);
}
void ResourceRegistry::addMaterial(std::string path, std::shared_ptr<Material> material) {
  materials_[std::move(path)] = std::move(material);
}
// Layers are numbered by the pictures found, without gaps: if the second of three paths has no
// file, the first and third get layers 0 and 1. The array's size comes from the first picture
// found.
void ResourceRegistry::addMaterialArray(const std::vector<std::string>& paths) {
  auto array = std::make_shared<Texture>();
  for (const std::string& path : paths) {
    const std::string file = assetFile(path, ".png");
    if (!IsFile(file)) continue;
    if (array->layerFiles.empty()) ReadPngSize(file, *array);
    auto material = std::make_shared<Material>();
    material->path = path;
    // Every material holds the same array, which lives as long as any of them does. It is not
    // entered among the textures, so asking for one of these files by name makes a separate
    // texture.
    material->texture = array;
    material->layer = static_cast<int>(array->layerFiles.size());
    array->layerFiles.push_back(file);
    materials_[path] = std::move(material);
  }
}
void ResourceRegistry::addSprite(std::string path, std::shared_ptr<Sprite> sprite) {
  sprites_[std::move(path)] = std::move(sprite);
}
void ResourceRegistry::addMesh(std::string path, std::shared_ptr<Mesh> mesh) { meshes_[std::move(path)] = std::move(mesh); }
void ResourceRegistry::addText(std::string path, std::string text) {
  texts_[path] = TextAsset{path, std::move(text)};
}
void ResourceRegistry::addAudio(std::string path, std::shared_ptr<AudioClip> clip) {
  audio_[std::move(path)] = std::move(clip);
}

bool ResourceRegistry::hasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

std::string ResourceRegistry::assetFile(std::string_view path, std::string_view extension) const {
  return assetDir_ + "/" + std::string(path) + std::string(extension);
}

void ResourceRegistry::reportMissing(std::string_view path, const std::string& why) {
  if (reported_.find(path) != reported_.end()) return;
  reported_.emplace(path);
  if (why.empty()) log_.line("Resource not found: " + std::string(path));
  else log_.line("Resource refused: " + std::string(path) + ": " + why);
}

// Templates exist only in code, so there is no file to fall back on. The registry keeps ownership
// of the returned factory.
const TemplateFactory* ResourceRegistry::findTemplate(std::string_view path) {
  if (auto* factory = Registered(templates_, path)) return factory;
  reportMissing(path);
  return nullptr;
}

// The key is the file name with its extension, unlike the other lookups, which add their own.
std::shared_ptr<Texture> ResourceRegistry::texture(std::string_view relativeFile) {
  if (auto* known = Registered(textures_, relativeFile)) return *known;
  const std::string file = assetFile(relativeFile, "");
  if (!IsFile(file)) {
    reportMissing(relativeFile);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->file = file;
  ReadPngSize(file, *texture);
  textures_.emplace(std::string(relativeFile), texture);
  return texture;
}

std::shared_ptr<Material> ResourceRegistry::material(std::string_view path) {
  if (auto* known = Registered(materials_, path)) return *known;
  // Checked here so that a failure is reported under the path asked for, without the extension
  // that the texture lookup would log.
  if (!IsFile(assetFile(path, ".png"))) {
    reportMissing(path);
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  material->path = std::string(path);
  // Going through the texture lookup lets a material and a sprite of the same path share one
  // texture.
  material->texture = texture(std::string(path) + ".png");
  materials_.emplace(std::string(path), material);
  return material;
}

std::shared_ptr<Sprite> ResourceRegistry::sprite(std::string_view path) {
  if (auto* known = Registered(sprites_, path)) return *known;
  if (!IsFile(assetFile(path, ".png"))) {
    reportMissing(path);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = std::string(path);
  sprite->texture = texture(std::string(path) + ".png");
  // The natural size is the picture's own, and stays 0 by 0 when its header cannot be read.
  if (sprite->texture) sprite->size = Vec2(sprite->texture->width, sprite->texture->height);
  sprites_.emplace(std::string(path), sprite);
  return sprite;
}

std::shared_ptr<Mesh> ResourceRegistry::mesh(std::string_view path) {
  if (auto* known = Registered(meshes_, path)) return *known;
  reportMissing(path);
  return nullptr;
}

const TextAsset* ResourceRegistry::text(std::string_view path) {
  if (auto* known = Registered(texts_, path)) return known;
  const std::string file = assetFile(path, ".txt");
  std::string why;
  std::optional<std::string> content = ReadTextFile(file, kMaxTextBytes, &why);
  if (!content) {
    reportMissing(path, IsFile(file) ? why : "");
    return nullptr;
  }
  auto [it, added] = texts_.emplace(std::string(path), TextAsset{std::string(path), std::move(*content)});
  return &it->second;
}

// Records only where the sound is; the file is not opened and the device handle stays null.
std::shared_ptr<AudioClip> ResourceRegistry::audio(std::string_view path) {
  if (auto* known = Registered(audio_, path)) return *known;
  const std::string file = assetFile(path, ".wav");
  if (!IsFile(file)) {
    reportMissing(path);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = std::string(path);
  clip->file = file;
  audio_.emplace(std::string(path), clip);
  return clip;
}

}  // namespace eng
