#pragma once
// A short glow of one UI image toward a light colour and back: the sign that
// a press was seen but cannot be acted on yet.
#include "engine/core/object.h"
#include "engine/ui/ui.h"

class UiFlash : public eng::Behaviour {
 public:
  float Duration = 0.4f;
  float Strength = 0.55f;  // the share of the light colour at the peak
  eng::Color Light{1.0f, 0.80f, 0.42f, 1.0f};

  // First frame: the image and its own colour.
  void Start() override;
  // Every frame while it glows.
  void Update() override;

  // Starts the glow, or starts it again.
  void Flash();
  bool Flashing() const { return time_ >= 0.0f; }

 private:
  void Show(float glow);

  eng::UiImage* image_ = nullptr;
  eng::Color rest_{1.0f};
  float time_ = -1.0f;  // into the glow; -1 at rest
};
