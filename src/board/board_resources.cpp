#include "board/board_resources.h"

#include <memory>

#include "board/gui_move_to_script.h"
#include "board/make_cube.h"
#include "engine/core/engine.h"
#include "engine/path/path_component.h"
#include "engine/render/components.h"
#include "engine/ui/ui.h"

namespace {

const char* kBodyMaterial = "Cells/Material/Normal/Mahjong/mjpng_xx";

// The tray tile glides up into its slot in a quarter of a second.
constexpr float kTrayGlideDelay = 0.0f;
constexpr float kTrayGlideTime = 0.25f;

// Shown until the baked art is there, so an unbaked board is still visible.
std::shared_ptr<eng::Material> PlainMaterial(const char* path, eng::Color color) {
  auto material = std::make_shared<eng::Material>();
  material->path = path;
  material->color = color;
  return material;
}

eng::GameObject* MakeTile(eng::Scene& scene, const std::shared_ptr<eng::Mesh>& mesh,
                          const std::shared_ptr<eng::Material>& fallbackBody) {
  eng::GameObject* tile = scene.create("BoxStd");
  tile->setLocalScale(eng::Vec3(kTileSize));
  auto* renderer = tile->addComponent<eng::MeshRenderer>();
  renderer->mesh = mesh;
  std::shared_ptr<eng::Material> body = scene.engine().resources().material(kBodyMaterial);
  if (!body) body = fallbackBody;
  renderer->sharedMaterials = {body, body};
  tile->addComponent<eng::BoxCollider>()->setSize(eng::Vec3(1.0f));
  return tile;
}

eng::GameObject* MakeTrayTile(eng::Scene& scene) {
  eng::GameObject* tile = scene.create("TopSpaceObj");
  tile->addComponent<eng::UiRect>()->size = eng::Vec2(kTraySlotSize * 0.94f, kTraySlotSize * 1.12f);
  // The tray picture is a whole small tile (body and face), so it fills the slot.
  eng::GameObject* face = scene.create("Face", tile);
  face->addComponent<eng::UiRect>()->size = eng::Vec2(kTraySlotSize * 0.98f);
  auto* picture = face->addComponent<eng::UiImage>();
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  auto* glide = tile->addComponent<GuiMoveToScript>();
  glide->DelayTime = kTrayGlideDelay;
  glide->MoveTime = kTrayGlideTime;
  return tile;
}

// A swoop from high at one side, low across the front and down onto the
// tile's place: about 52 units, three and a half seconds at the flight speed.
eng::BezierPath OpeningSwoop() {
  return eng::BezierPath({{-10.2f, 25.5f, -6.8f},
                          {-18.7f, 11.9f, 1.7f},
                          {-8.5f, 2.55f, 11.9f},
                          {2.55f, 5.1f, 8.5f},
                          {8.5f, 6.8f, 5.1f},
                          {2.55f, 6.8f, 0.85f},
                          {0.0f, 0.0f, 0.0f}});
}

eng::GameObject* MakePairRing(eng::Scene& scene) {
  eng::GameObject* effect = scene.create("MyParticleB_PairedUiB_ring1");
  eng::AddParticles(*effect, {.burstCount = 28,
                              .emissionRate = 0.0f,
                              .duration = 0.05f,
                              .startLifetime = 0.55f,
                              .startSpeed = 420.0f,
                              .startSize = 34.0f,
                              .endSizeFactor = 0.15f,
                              .startColor = {1.0f, 0.86f, 0.4f, 1.0f},
                              .endColor = {1.0f, 0.55f, 0.2f, 0.0f},
                              .shape = eng::ParticleSettings::Shape::Ring,
                              .shapeRadius = 30.0f});
  return effect;
}

// Gold sparks that stream off every side of a hinted tile, in the tile's own
// units (side 1), so they show round it from any angle and at any zoom.
eng::GameObject* MakeHintGlow(eng::Scene& scene) {
  eng::GameObject* effect = scene.create("HintGlow");
  eng::AddParticles(*effect, {.burstCount = 24,
                              .emissionRate = 40.0f,
                              .duration = 3600.0f,  // until the hint ends and the effect is destroyed
                              .startLifetime = 0.7f,
                              .startSpeed = 0.35f,
                              .startSize = 9.0f,
                              .endSizeFactor = 0.3f,
                              .startColor = {1.0f, 0.82f, 0.25f, 1.0f},
                              .endColor = {1.0f, 0.55f, 0.1f, 0.0f},
                              .shape = eng::ParticleSettings::Shape::Sphere,
                              .shapeRadius = 0.62f,
                              .randomSeed = 17});  // its own sparks: a hint never shifts the game's random draws
  return effect;
}

// The tile pictures of one kind and style: one texture array, so the faces of a
// board are drawn in one pass whatever they are.
std::vector<std::string> FacePictures(const char* kindFolder, const char* style, const std::string* names, int count,
                                      const char* extra) {
  std::vector<std::string> paths;
  const std::string folder = std::string(kindFolder) + style;
  for (int i = 0; i < count; ++i) paths.push_back(folder + names[i]);
  if (extra) paths.push_back(folder + extra);
  return paths;
}

// The three bodies (a normal, a masked and a hinted one) share an array of their
// own: every tile's rounded edges are then one draw, and so are the blank faces.
// Hinted faces stay single pictures from the asset folder: a hint shows one face on
// a few tiles (one draw either way), and a style's array of them held 12 MB in the
// driver from the first hint on.
void RegisterTilePictures(eng::ResourceRegistry& resources) {
  struct Kind {
    const char* folder;
    bool facesInArray;
  };
  const Kind kinds[] = {{"Cells/Material/Normal/", true}, {"Cells/Material/Mask/", true}, {"Cells/Material/Hint/", false}};
  std::vector<std::string> bodies;
  for (const auto& [kind, facesInArray] : kinds) {
    bodies.push_back(std::string(kind) + "Mahjong/mjpng_xx");
    if (!facesInArray) continue;
    // The standard faces and the colour-blind friendly ones, an array each.
    for (const char* set : {"", "Cb"}) {
      const std::string suffix = std::string(set) + "/";
      resources.addMaterialArray(FacePictures(kind, ("Mahjong" + suffix).c_str(), MakeCube::TabMahjongMats, 34, "mjpng_none"));
      resources.addMaterialArray(FacePictures(kind, ("Fruit" + suffix).c_str(), MakeCube::TabFruitMats, 34, "frpng_none"));
      resources.addMaterialArray(FacePictures(kind, ("Plant" + suffix).c_str(), MakeCube::TabPlantMats, 36, nullptr));
    }
  }
  resources.addMaterialArray(bodies);
}

}  // namespace

void RegisterBoardResources(eng::Engine& engine) {
  eng::ResourceRegistry& resources = engine.resources();
  RegisterTilePictures(resources);
  std::shared_ptr<eng::Mesh> cube = eng::MakeBevelledCube();
  resources.addMesh("Fbx/BoxStd", cube);
  auto fallbackBody = PlainMaterial("Board/PlainBody", eng::Color(0.16f, 0.52f, 0.38f, 1.0f));
  resources.addTemplate("Fbx/BoxStd", [cube, fallbackBody](eng::Scene& s) { return MakeTile(s, cube, fallbackBody); });
  resources.addTemplate("Playing/TopSpaceObj", MakeTrayTile);
  resources.addTemplate("Playing/MjMastObj", [](eng::Scene& s) { return s.create("MjMastObj"); });
  // Every tile flies the same swoop: it is sampled once, not once a tile.
  const eng::BezierPath swoop = OpeningSwoop();
  auto sampled = std::make_shared<const eng::VertexPath>(swoop.sample(eng::PathComponent::kSamplesPerSegment));
  resources.addTemplate("Paths/PathStart", [swoop, sampled](eng::Scene& s) {
    eng::GameObject* start = s.create("PathStart");
    start->addComponent<eng::PathComponent>()->setBezierPath(swoop, sampled);
    return start;
  });
  resources.addTemplate("Particles/MyParticleB_PairedUiB_ring1", MakePairRing);
  resources.addTemplate("Particles/HintGlow", MakeHintGlow);
}
