#pragma once
// Sits on every board tile: shrinks a taken tile away and destroys it, and
// makes a hinted tile breathe and glow so it stands out from any side.
#include "engine/core/object.h"

class AutoCellsStatusProc : public eng::Behaviour {
 public:
  static constexpr int StatusRemove = 9;
  static constexpr int StatusHint = 30;

  int Status = -1;  // -1 idle, 9 shrink away, 30 hinted
  float RemoveScaleTime = 0.5f;
  float RemoveScaleSpeed = 450.0f;
  float HintPulseRate = 1.6f;    // breaths per second
  float HintPulseGrowth = 0.12f;  // share of the rest size a breath adds

  // Every frame: the shrink of a taken tile, the breath of a hinted one.
  void Update() override;
  // Hinted: the tile breathes about its rest size inside a gold glow until EndHint.
  void StartHint();
  // Back to rest size, the glow gone; a tile already shrinking away keeps shrinking.
  void EndHint();

 private:
  void Breathe();
  void Shrink();

  eng::Vec3 restScale_{1.0f};
  float hintTime_ = 0.0f;
  eng::GameObject* glow_ = nullptr;
};
