#pragma once
// The level-end text behaviour: on a loss it drops the "game over" text from
// above onto its resting line; at a win it bursts the scene's fire effect.
// Its requests come as named messages ("CreateGameOver", "CreateFinalTime").
#include <array>
#include <string>

#include "engine/core/object.h"

class FinalProc : public eng::Behaviour {
 public:
  static constexpr const char* kGameOverTemplate = "Text/text_gameover";

  std::array<eng::GameObject*, 8> resobj{};
  // The turn the game-over text is made with: none until CreateFinalTime sets one.
  eng::Quat quatAng{1.0f, 0.0f, 0.0f, 0.0f};
  eng::GameObject* manager = nullptr;
  bool StartAni = false;
  bool StartGameOverAni = false;
  // No fire burst and no fall: the game-over text stands on its line at once (a setting).
  bool ReducedMotion = false;

  FinalProc();
  // First frame: no texts yet, nothing falling.
  void Start() override;
  // Every frame: the game-over text falls until it rests at height 0.
  void Update() override;

  // The game-over text, half transparent, made high above its resting line.
  void CreateGameOver(const std::string& str);
  // The fire burst at the origin.
  void CreateFinalTime(const std::string& str);
};
