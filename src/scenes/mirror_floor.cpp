#include "scenes/mirror_floor.h"

#include "effects/mirror_reflection.h"
#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "menus/mirror_setting.h"

namespace {

// Deep navy, nearly opaque: the reflection and the backdrop show through it softly.
const eng::Color kFloorColor{0.015f, 0.04f, 0.07f, 0.94f};
// Sharp enough for tiles a screen-width away, small enough to cost little.
constexpr int kReflectionSize = 256;
// The floor's fade leaves its outer two of sixteen rings within a quarter of a
// colour step of the backdrop: they are not drawn (a fifth of its pixels).
constexpr int kFloorRings = 16, kDrawnFloorRings = 14;

std::shared_ptr<eng::Material> FloorMaterial() {
  auto material = std::make_shared<eng::Material>();
  material->path = "Floor/Mirror";
  material->shader = eng::Material::Shader::MirrorFloor;
  material->color = kFloorColor;
  material->transparent = true;  // its rim fades into the backdrop
  material->setTexture(MirrorReflection::kReflectionProperty, nullptr);
  return material;
}

}  // namespace

eng::GameObject* BuildMirrorFloor(eng::Scene& scene, const eng::Camera& viewer) {
  eng::GameObject* floor = scene.create("MirrorFloor");
  floor->setLayer(MirrorReflection::kMirrorLayer);
  auto* renderer = floor->addComponent<eng::MeshRenderer>();
  renderer->mesh = eng::MakeDisc(kFloorRings, 48, kDrawnFloorRings);
  renderer->sharedMaterials = {FloorMaterial()};
  auto* mirror = floor->addComponent<MirrorReflection>();
  mirror->m_TextureSize = kReflectionSize;
  mirror->m_ReflectLayers = viewer.cullingMask;
  mirror->setEnabled(MirrorSetting::IsOn(scene.engine().prefs()));
  return floor;
}
