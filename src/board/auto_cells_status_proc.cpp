#include "board/auto_cells_status_proc.h"

#include <cmath>

#include "engine/core/engine.h"

namespace {

const char* kHintGlowTemplate = "Particles/HintGlow";

}  // namespace

void AutoCellsStatusProc::Update() {
  if (Status == StatusHint) Breathe();
  else if (Status == StatusRemove && RemoveScaleTime > 0.0f) Shrink();
}

void AutoCellsStatusProc::Shrink() {
  eng::GameObject* self = gameObject();
  RemoveScaleTime -= engine().time().deltaTime;
  if (RemoveScaleTime <= 0.0f) {
    self->scene().destroy(self);
    Status = -1;
  }
  const eng::Vec3 scale = self->localScale();
  self->setLocalScale(0.9f * scale.x < 0.0f ? eng::Vec3(0.0f) : scale * 0.9f);
}

void AutoCellsStatusProc::StartHint() {
  if (Status == StatusRemove) return;
  if (Status != StatusHint) restScale_ = gameObject()->localScale();
  Status = StatusHint;
  hintTime_ = 0.0f;
  eng::Scene& scene = gameObject()->scene();
  if (!glow_ || !scene.contains(glow_)) {
    glow_ = scene.instantiate(kHintGlowTemplate);
    if (glow_) {
      glow_->setParent(gameObject(), false);
      glow_->setLocalPosition(eng::Vec3(0.0f));
    }
  }
}

void AutoCellsStatusProc::EndHint() {
  eng::Scene& scene = gameObject()->scene();
  if (glow_ && scene.contains(glow_)) scene.destroy(glow_);
  glow_ = nullptr;
  if (Status != StatusHint) return;
  gameObject()->setLocalScale(restScale_);
  Status = -1;
}

// A smooth swell from the rest size and back, starting at rest so nothing jumps.
void AutoCellsStatusProc::Breathe() {
  hintTime_ += engine().time().deltaTime;
  const float phase = 0.5f - 0.5f * std::cos(hintTime_ * HintPulseRate * 2.0f * 3.14159265f);
  gameObject()->setLocalScale(restScale_ * (1.0f + HintPulseGrowth * phase));
}
