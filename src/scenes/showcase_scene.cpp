#include "scenes/showcase_scene.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"
#include "scenes/letter_spacing.h"
#include "scenes/mirror_floor.h"
#include "scenes/showcase_spin.h"

namespace {

using eng::Color;
using eng::Vec3;

constexpr const char* kPressesKey = "ShowcasePresses";
constexpr int kPileLayers = 9;  // a square pyramid: 9x9 at the base, 285 tiles
constexpr float kTileSpacing = 1.06f;

// --- pictures and sounds made in code ---

// An ivory face with a round emblem of jade and cinnabar rings, like a circle tile.
std::shared_ptr<eng::Texture> MakeFaceTexture() {
  constexpr int kSize = 128;
  auto t = std::make_shared<eng::Texture>();
  t->width = t->height = kSize;
  t->rgba.resize(kSize * kSize * 4);
  const Color ivory{0.96f, 0.93f, 0.84f, 1.0f}, jade{0.12f, 0.52f, 0.42f, 1.0f}, cinnabar{0.78f, 0.2f, 0.16f, 1.0f};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float r = glm::length(eng::Vec2(x + 0.5f, y + 0.5f) / float(kSize) - 0.5f) * 2.0f;
      // Soft-edged bands by distance from the centre.
      auto band = [r](float from, float to) {
        return glm::clamp((r - from) * 90.0f, 0.0f, 1.0f) * glm::clamp((to - r) * 90.0f, 0.0f, 1.0f);
      };
      Color c = glm::mix(ivory, jade, band(0.62f, 0.76f));
      c = glm::mix(c, cinnabar, band(0.38f, 0.52f));
      c = glm::mix(c, jade, band(-1.0f, 0.2f));
      c *= 1.0f - 0.06f * r * r;  // a faint darkening toward the edge of the face
      for (int k = 0; k < 4; ++k)
        t->rgba[(y * kSize + x) * 4 + k] = static_cast<unsigned char>(glm::clamp(k == 3 ? 1.0f : c[k], 0.0f, 1.0f) * 255);
    }
  return t;
}

void WriteLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A soft two-partial pluck written as a 16-bit mono WAV; false when the file cannot be written.
bool WriteToneWav(const std::string& file) {
  constexpr int kRate = 44100;
  constexpr float kSeconds = 0.45f;
  const int samples = static_cast<int>(kRate * kSeconds);
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  out.write("RIFF", 4);
  WriteLittleEndian(out, 36 + samples * 2, 4);
  out.write("WAVEfmt ", 8);
  WriteLittleEndian(out, 16, 4);
  WriteLittleEndian(out, 1, 2);  // PCM
  WriteLittleEndian(out, 1, 2);  // mono
  WriteLittleEndian(out, kRate, 4);
  WriteLittleEndian(out, kRate * 2, 4);
  WriteLittleEndian(out, 2, 2);
  WriteLittleEndian(out, 16, 2);
  out.write("data", 4);
  WriteLittleEndian(out, samples * 2, 4);
  for (int i = 0; i < samples; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float attack = std::min(1.0f, t / 0.004f);
    const float wave = std::sin(glm::two_pi<float>() * 880.0f * t) * std::exp(-t * 9.0f) +
                       0.35f * std::sin(glm::two_pi<float>() * 1320.0f * t) * std::exp(-t * 14.0f);
    const auto sample = static_cast<std::int16_t>(attack * wave * 0.45f * 32767.0f);
    WriteLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
  }
  return static_cast<bool>(out);
}

std::shared_ptr<eng::AudioClip> MakeToneClip(eng::Log& log) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::temp_directory_path(error) / "tripile-showcase-tone.wav";
  if (error || !WriteToneWav(file.string())) {
    log.line("Showcase tone not written; the button stays silent");
    return nullptr;
  }
  auto clip = std::make_shared<eng::AudioClip>();
  clip->path = "Showcase/Tone";
  clip->file = file.string();
  return clip;
}

// --- the world ---

eng::Camera* AddCameraAndLights(eng::Scene& scene) {
  eng::GameObject* cameraObject = scene.create("Main Camera");
  auto* camera = cameraObject->addComponent<eng::Camera>();
  camera->fieldOfView = 38.0f;
  camera->clear = eng::Camera::Clear::Gradient;
  camera->clearColor = {0.09f, 0.33f, 0.38f, 1.0f};
  camera->clearColorBottom = {0.02f, 0.05f, 0.15f, 1.0f};
  const float pitch = 22.0f, distance = 43.0f;
  const Vec3 target{0.0f, 3.6f, 0.0f};
  cameraObject->setEulerAngles({pitch, 0.0f, 0.0f});
  cameraObject->setPosition(target - cameraObject->forward() * distance);

  auto addLight = [&](const char* name, const Vec3& direction, const Color& color, float intensity) {
    eng::GameObject* o = scene.create(name);
    o->setRotation(glm::rotation(Vec3(0.0f, 0.0f, 1.0f), glm::normalize(direction)));
    auto* light = o->addComponent<eng::Light>();
    light->color = color;
    light->intensity = intensity;
  };
  addLight("Key Light", {0.5f, -0.8f, 0.45f}, {1.0f, 0.88f, 0.72f, 1.0f}, 1.0f);
  addLight("Fill Light", {-0.7f, 0.1f, 0.6f}, {0.45f, 0.6f, 0.85f, 1.0f}, 0.45f);
  return camera;
}

// The glossy floor just under the pile's lowest layer, wide enough for the drifting tiles' reflections.
void AddFloor(eng::Scene& scene, const eng::Camera& camera) {
  eng::GameObject* floor = BuildMirrorFloor(scene, camera);
  floor->setPosition({0.0f, -0.56f, 0.0f});
  floor->setLocalScale({46.0f, 1.0f, 46.0f});
}

eng::MeshRenderer* AddTile(eng::Scene& scene, eng::GameObject* parent, const std::shared_ptr<eng::Mesh>& mesh,
                           const std::shared_ptr<eng::Material>& face, const std::shared_ptr<eng::Material>& body) {
  eng::GameObject* tile = scene.create("Tile", parent);
  auto* renderer = tile->addComponent<eng::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->sharedMaterials = {face, body};
  return renderer;
}

void AddPile(eng::Scene& scene) {
  auto mesh = eng::MakeBevelledCube();
  auto face = std::make_shared<eng::Material>();
  face->path = "Showcase/Ivory";
  face->texture = MakeFaceTexture();
  auto body = std::make_shared<eng::Material>();
  body->path = "Showcase/Jade";
  body->color = {0.2f, 0.6f, 0.5f, 1.0f};

  eng::GameObject* pile = scene.create("Pile");
  pile->setEulerAngles({0.0f, 30.0f, 0.0f});
  auto* spin = pile->addComponent<ShowcaseSpin>();
  spin->degreesPerSecond = 9.0f;
  for (int layer = 0; layer < kPileLayers; ++layer) {
    const int n = kPileLayers - layer;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const float x = (i - (n - 1) * 0.5f) * kTileSpacing, z = (j - (n - 1) * 0.5f) * kTileSpacing;
        AddTile(scene, pile, mesh, face, body)->gameObject()->setLocalPosition({x, layer * kTileSpacing, z});
      }
  }

  // A ring of loose tiles drifting around the pile, each turning on its own.
  constexpr int kLoose = 14;
  for (int k = 0; k < kLoose; ++k) {
    const float angle = glm::two_pi<float>() * k / kLoose;
    const float radius = 6.3f + 0.6f * std::sin(k * 2.3f);
    auto* renderer = AddTile(scene, pile, mesh, face, body);
    eng::GameObject* tile = renderer->gameObject();
    tile->setLocalPosition({radius * std::cos(angle), 2.0f + 3.5f * std::fabs(std::sin(k * 1.7f)), radius * std::sin(angle)});
    tile->setLocalEulerAngles({k * 37.0f, k * 53.0f, k * 11.0f});
    tile->setLocalScale(Vec3(0.8f));
    auto* turn = tile->addComponent<ShowcaseSpin>();
    turn->axis = glm::normalize(Vec3(std::sin(k * 1.1f), 1.0f, std::cos(k * 0.7f)));
    turn->degreesPerSecond = 25.0f + 4.0f * (k % 5);
    turn->bobHeight = 0.35f;
    turn->bobPeriod = 3.5f + 0.3f * (k % 4);
    turn->bobPhase = k * 0.61f;
  }
}

// Warm motes rising slowly through the scene.
void AddMotes(eng::Scene& scene) {
  eng::GameObject* o = scene.create("Motes");
  o->setPosition({0.0f, 3.0f, 0.0f});
  eng::AddParticles(*o, {.burstCount = 40,
                         .emissionRate = 7.0f,
                         .duration = 1e9f,
                         .startLifetime = 7.0f,
                         .startSpeed = 0.35f,
                         .startSize = 0.35f,
                         .endSizeFactor = 0.4f,
                         .startColor = {1.0f, 0.86f, 0.6f, 0.55f},
                         .endColor = {0.6f, 0.9f, 1.0f, 0.0f},
                         .gravity = {0.0f, 0.08f, 0.0f},
                         .shapeRadius = 11.0f,
                         .randomSeed = 7});
}

// --- the interface ---

eng::UiText* AddText(eng::Scene& scene, eng::GameObject* parent, const char* name, const std::string& text,
                     eng::Vec2 position, eng::Vec2 size, float fontSize, const Color& color, bool bold) {
  eng::GameObject* o = scene.create(name, parent);
  o->setLocalPosition({position, 0.0f});
  o->addComponent<eng::UiRect>()->size = size;
  auto* t = o->addComponent<eng::UiText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

std::string PressesText(int presses) {
  return "Pressed " + std::to_string(presses) + (presses == 1 ? " time" : " times") + "  ·  已按 " +
         std::to_string(presses) + " 次";
}

void AddInterface(eng::Scene& scene) {
  eng::Engine& engine = scene.engine();
  eng::GameObject* canvasObject = scene.create("Canvas");
  canvasObject->addComponent<eng::Canvas>()->matchWidthOrHeight = 0.5f;

  const Color cream{1.0f, 0.97f, 0.9f, 1.0f};
  eng::UiText* title =
      AddText(scene, canvasObject, "Title", "Tripile  三消方塊 🧩", {0.0f, 740.0f}, {1040.0f, 170.0f}, 104.0f, cream, true);
  title->outlineColor = {0.02f, 0.1f, 0.12f, 0.55f};
  SpaceLetters(*title, 5.0f);
  AddText(scene, canvasObject, "Subtitle", "Engine showcase  ·  引擎展示", {0.0f, 630.0f}, {1000.0f, 80.0f}, 46.0f,
          {0.75f, 0.92f, 0.9f, 0.9f}, false);

  eng::GameObject* button = scene.create("ToneButton", canvasObject);
  button->setLocalPosition({0.0f, -700.0f, 0.0f});
  button->addComponent<eng::UiRect>()->size = {640.0f, 160.0f};
  auto* image = button->addComponent<eng::UiImage>();
  image->color = {0.93f, 0.72f, 0.36f, 1.0f};
  image->cornerRadius = 80.0f;
  AddText(scene, button, "Label", "Play a tone  ·  播放音效", {0.0f, 0.0f}, {620.0f, 140.0f}, 54.0f,
          {0.2f, 0.12f, 0.05f, 1.0f}, true);
  eng::UiText* count = AddText(scene, canvasObject, "Presses", PressesText(engine.prefs().getInt(kPressesKey)),
                               {0.0f, -830.0f}, {1000.0f, 70.0f}, 40.0f, {0.8f, 0.9f, 0.92f, 0.85f}, false);

  std::shared_ptr<eng::AudioClip> tone = MakeToneClip(engine.log());
  button->addComponent<eng::UiButton>()->onClick = [&engine, count, tone] {
    const int presses = engine.prefs().getInt(kPressesKey) + 1;
    engine.prefs().setInt(kPressesKey, presses);
    count->text = PressesText(presses);
    if (tone) engine.audio().playOneShot(*tone, 0.8f);
  };
}

}  // namespace

void RegisterShowcaseScene(eng::Engine& engine) {
  engine.registerScene("Showcase", [](eng::Scene& scene) {
    AddFloor(scene, *AddCameraAndLights(scene));
    AddPile(scene);
    AddMotes(scene);
    AddInterface(scene);
  });
}
