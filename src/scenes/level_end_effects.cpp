#include "scenes/level_end_effects.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "state/game_texts.h"
#include "play/effect_player_script.h"
#include "play/final_proc.h"
#include "play/play_hint_level_mess.h"
#include "play/text_proc.h"
#include "scenes/hud_aligned_camera.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::Vec3;

// One layer per effects camera.
constexpr int kLevelMessLayer = 8;  // under the HUD, lined up with the tray
constexpr int kEffectsLayer = 9;    // under the HUD, lined up with the dialogs
constexpr int kOverlayLayer = 10;   // over the HUD
constexpr const char* kNewRecordTemplate = "Text/text_newrecord";
constexpr const char* kFireTemplate = "Particles/FireExplosion";

// The banners are baked 1000 × 280; shown `width` units (a hundred reference units each) wide.
constexpr float kBannerAspect = 280.0f / 1000.0f;

// A baked lettered banner on a quad facing the effects cameras, in the game's language.
GameObject* BuildBanner(Scene& scene, const std::string& picture, int layer, float width) {
  GameObject* banner = scene.create(picture.substr(picture.find('/') + 1));
  banner->setLayer(layer);
  banner->setLocalScale({width, width * kBannerAspect, 1.0f});
  auto material = std::make_shared<eng::Material>();
  material->path = picture;
  material->texture = scene.engine().resources().texture(picture + PictureSuffix() + ".png");
  material->transparent = true;
  material->unlit = true;
  auto* renderer = banner->addComponent<eng::MeshRenderer>();
  renderer->mesh = eng::MakeQuad();
  renderer->sharedMaterials = {material};
  return banner;
}

// Embers bursting out from the middle and sinking as they cool.
GameObject* BuildFireBurst(Scene& scene) {
  GameObject* root = scene.create("FireExplosion");
  root->setLayer(kOverlayLayer);
  eng::AddParticles(*root, {.burstCount = 90,
                            .duration = 0.1f,
                            .startLifetime = 1.3f,
                            .startSpeed = 4.2f,
                            .startSize = 0.55f,
                            .endSizeFactor = 0.15f,
                            .startColor = {1.0f, 0.78f, 0.32f, 1.0f},
                            .endColor = {0.95f, 0.25f, 0.08f, 0.0f},
                            .gravity = {0.0f, -3.0f, 0.0f},
                            .shape = eng::ParticleSettings::Shape::Sphere,
                            .shapeRadius = 0.4f});
  return root;
}

struct EffectsView {
  const char* name;
  int layer;
  float depth;
  bool afterUi;
  const char* anchorPath;
  bool anchorBottom;
  eng::Vec2 anchorOffset;
  Vec3 worldPoint;
  float refPerUnit;
  float belowTop = 0.0f;
};

void BuildEffectsCamera(Scene& scene, const EffectsView& view) {
  GameObject* object = scene.create(view.name);
  auto* camera = object->addComponent<eng::Camera>();
  camera->clear = eng::Camera::Clear::DepthOnly;
  camera->cullingMask = 1u << view.layer;
  camera->depth = view.depth;
  camera->afterUi = view.afterUi;
  camera->orthographic = true;
  camera->nearClip = 0.1f;
  camera->farClip = 100.0f;
  auto* align = object->addComponent<HudAlignedCamera>();
  align->anchorPath = view.anchorPath;
  align->anchorBottom = view.anchorBottom;
  align->anchorOffset = view.anchorOffset;
  align->worldPoint = view.worldPoint;
  align->refPerUnit = view.refPerUnit;
  align->belowTop = view.belowTop;
}

// Rests behind the middle of the tray rail; the drop of five units shows it just under the rail.
void BuildLevelMessage(Scene& scene) {
  GameObject* message = scene.create("LevelMess");
  message->setLayer(kLevelMessLayer);
  message->setPosition({-100.0f, -92.0f, 210.0f});
  auto* text = message->addComponent<eng::TextMesh>();
  text->characterSize = 2.3f;
  text->color = {1.0f, 0.86f, 0.5f, 1.0f};
  text->bold = true;
  message->addComponent<PlayHintLevelMess>();
}

// The new record slides down from above the screen onto the spot over the win
// dialog, where the fire bursts too (the origin of the overlay's world).
void BuildTextProc(Scene& scene) {
  auto* text = scene.create("TextProc")->addComponent<TextProc>();
  text->NewRecordObj = kNewRecordTemplate;
  text->NewRecordObjStartPosition = {0.0f, 7.0f, -8.0f};
  text->NewRecordObjEndPosition = {0.0f, 0.0f, -8.0f};
  text->GemaOverObj = FinalProc::kGameOverTemplate;
  text->GemaOverObjStartPosition = {0.0f, 7.0f, -8.0f};
  text->GemaOverObjEndPosition = {0.0f, 0.0f, -8.0f};
}

}  // namespace

void RegisterLevelEffectTemplates(eng::ResourceRegistry& resources) {
  // The game-over text fits between the loss card and the tray; the record spans the win card.
  resources.addTemplate(FinalProc::kGameOverTemplate,
                        [](Scene& scene) { return BuildBanner(scene, "UI/text_gameover", kEffectsLayer, 7.6f); });
  resources.addTemplate(kNewRecordTemplate,
                        [](Scene& scene) { return BuildBanner(scene, "UI/text_newrecord", kOverlayLayer, 8.8f); });
  resources.addTemplate(kFireTemplate, BuildFireBurst);
}

void BuildLevelEffects(Scene& scene, eng::Camera& playCamera) {
  playCamera.cullingMask &= ~((1u << kLevelMessLayer) | (1u << kEffectsLayer) | (1u << kOverlayLayer));
  // The rail's middle is where the message rests; 36 reference units a unit make its drop clear the rail.
  BuildEffectsCamera(scene, {"LevelMessCamera", kLevelMessLayer, 1.0f, false, "UiPanel/BottomPanel/Canvas/TrayRail",
                             false, {0.0f, 0.0f}, {-100.0f, -92.0f, 210.0f}, 36.0f});
  // The game-over text falls out from behind the loss dialog's card and lands under its bottom
  // edge, its letters clear of the card (they are half the banner's height, 100 reference units).
  BuildEffectsCamera(scene, {"EffectsCamera", kEffectsLayer, 2.0f, false, "UiPanel/OverPanel/Canvas/Card", true,
                             {0.0f, -58.0f}, {0.0f, 0.0f, -4.9f}, 100.0f});
  // The record lands over the top of the win card, inside the window however short it is.
  BuildEffectsCamera(scene, {"OverlayCamera", kOverlayLayer, 3.0f, true, "", false, {0.0f, 560.0f}, {0.0f, 0.0f, -8.0f},
                         100.0f, 100.0f});
  BuildLevelMessage(scene);
  scene.create("FinalProc")->addComponent<FinalProc>();
  BuildTextProc(scene);
  scene.create("SpecialEffects")->addComponent<SpecialEffectsScript>()->fireEffect = kFireTemplate;
}
