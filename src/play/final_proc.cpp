#include "play/final_proc.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"
#include "menus/game_settings.h"
#include "play/effect_player_script.h"

namespace {

constexpr float kFallSpeed = 10.0f;
const eng::Vec3 kGameOverStart{0.0f, 7.0f, -4.9f};
const eng::Color kGameOverColor{1.0f, 1.0f, 1.0f, 0.5f};

}  // namespace

FinalProc::FinalProc() {
  OnMessage("CreateGameOver", [this](const eng::MessageArg& arg) { CreateGameOver(eng::ArgString(arg)); });
  OnMessage("CreateFinalTime", [this](const eng::MessageArg& arg) { CreateFinalTime(eng::ArgString(arg)); });
}

void FinalProc::Start() {
  resobj.fill(nullptr);
  StartAni = false;
  StartGameOverAni = false;
  ReducedMotion = GameSettings::ReducedMotion(engine().prefs());
}

void FinalProc::CreateFinalTime(const std::string&) {
  quatAng = eng::QuatFromEuler({-90.0f, 180.0f, 0.0f});
  if (ReducedMotion) return;
  if (SpecialEffectsScript::Instance) SpecialEffectsScript::Instance->Explosion({0.0f, 0.0f, 0.0f});
  else engine().log().line("No effect player for the final burst");
}

void FinalProc::CreateGameOver(const std::string&) {
  eng::GameObject* text = gameObject()->scene().instantiate(kGameOverTemplate);
  if (!text) return;
  text->setPosition(ReducedMotion ? eng::Vec3(kGameOverStart.x, 0.0f, kGameOverStart.z) : kGameOverStart);
  text->setRotation(quatAng);
  resobj[0] = text;
  // Its own material: the shared one stays opaque for every other user.
  if (auto* renderer = text->getComponentInChildren<eng::MeshRenderer>(); renderer && !renderer->sharedMaterials.empty()) {
    auto tinted = std::make_shared<eng::Material>(*renderer->sharedMaterials.front());
    tinted->color = kGameOverColor;
    renderer->sharedMaterials.front() = tinted;
  }
  StartGameOverAni = true;
}

void FinalProc::Update() {
  eng::GameObject* text = resobj[0];
  if (!StartGameOverAni || !gameObject()->scene().contains(text) || text->destroyed()) return;
  eng::Vec3 p = text->position();
  if (p.y <= 0.0f) {
    p.y = 0.0f;
    text->setPosition(p);
  } else {
    text->translate({0.0f, -kFallSpeed * engine().time().deltaTime, 0.0f});
  }
}
