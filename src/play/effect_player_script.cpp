#include "play/effect_player_script.h"

#include "engine/core/engine.h"
#include "engine/render/components.h"

SpecialEffectsScript* SpecialEffectsScript::Instance = nullptr;

void SpecialEffectsScript::ResetStatics() { Instance = nullptr; }

void SpecialEffectsScript::Awake() {
  if (Instance) engine().log().line("Multiple instances of SpecialEffectsHelper!");
  Instance = this;
}

void SpecialEffectsScript::OnDisable() {
  if (Instance == this) Instance = nullptr;
}

void SpecialEffectsScript::Explosion(const eng::Vec3& position) {
  eng::Scene& scene = gameObject()->scene();
  eng::GameObject* copy = scene.instantiate(fireEffect);
  if (!copy) return;
  copy->setPosition(position);
  copy->setRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  auto* particles = copy->getComponentInChildren<eng::ParticleSystem>();
  float lifetime = 0.0f;
  if (particles) {
    particles->sortingLayerName = kSortingLayer;
    particles->sortingOrder = kSortingOrder;
    lifetime = particles->startLifetime;
  }
  scene.destroy(copy, lifetime);
}
