#pragma once
// The particle-effect player of a scene: bursts a copy of its fire effect at a
// point and lets it go once its particles have lived. The newest one is the
// scene's player, reachable as Instance.
#include <string>

#include "engine/core/object.h"

class SpecialEffectsScript : public eng::Behaviour {
 public:
  static constexpr const char* kSortingLayer = "Galaxy";
  static constexpr int kSortingOrder = -50;

  static SpecialEffectsScript* Instance;
  // Restores the program-start values of the statics.
  static void ResetStatics();

  std::string fireEffect;  // template path of the particle effect, set in the scene

  // On creation: this becomes the player (a second one says so in the log).
  void Awake() override;
  // When switched off or destroyed: a player that is gone is no longer the player.
  void OnDisable() override;

  // A copy of the fire effect at `position`, unturned, in the "Galaxy" layer behind
  // the surfaces, destroyed after its particles' start lifetime.
  void Explosion(const eng::Vec3& position);
};
