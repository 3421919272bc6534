#pragma once
// The first-play guide of level E-1: three short steps that point at a tile
// that can be taken, at the tray and at the pile, each with a line of text,
// Next and Skip. It shows once: when the player has gone through it or skipped
// it, the preference store remembers, and it never shows again.
#include "engine/core/object.h"

namespace eng {
class UiText;
}
class MakeCube;
class PlayScript;

class FirstPlayGuide : public eng::Behaviour {
 public:
  static constexpr const char* kKey = "GuideShown";  // 1 once the guide is done
  static constexpr int kSteps = 3;
  static constexpr eng::Vec2 kCardSize{960.0f, 300.0f};
  static constexpr float kButtonHeight = 136.0f;

  // --- set in the scene ---
  eng::GameObject* Panel = nullptr;      // the guide's layer, shown while a step runs
  eng::GameObject* Card = nullptr;       // the text and the buttons
  eng::GameObject* Ring = nullptr;       // round mark over a tile or the pile
  eng::GameObject* Hand = nullptr;       // the pointing hand under the ring
  eng::GameObject* Highlight = nullptr;  // the glow round the tray
  eng::UiText* Text = nullptr;
  eng::UiText* NextText = nullptr;
  eng::UiText* StepText = nullptr;

  // First frame: finds the play controller and the board; the layer stays hidden.
  void Start() override;
  // Every frame: the guide begins once play has, follows its marks, and steps on when a tile is taken.
  void Update() override;

  void OnButtonNext();
  void OnButtonSkip();
  // The step showing, 1 to 3; 0 before the guide begins and once it is over.
  int step() const { return step_; }

 private:
  bool Due() const;
  void ShowStep(int step);
  void Finish();
  void PlaceMarks();
  // Where a world point shows on the guide's canvas, in reference units.
  eng::Vec2 OnCanvas(const eng::Vec3& world) const;

  PlayScript* play_ = nullptr;
  MakeCube* board_ = nullptr;
  int step_ = 0;
  bool over_ = false;
  int takenAtStep_ = 0;
  float pulse_ = 0.0f;
};
