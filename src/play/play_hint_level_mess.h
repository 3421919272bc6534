#pragma once
// The level message: a 3D text that drops in when a level starts, rests a
// moment and rises back. Started by setting String and then StartFlag; it
// moves its own object and writes into the text of the object "LevelMess".
#include <string>

#include "engine/core/object.h"

namespace eng {
class TextMesh;
}

class PlayHintLevelMess : public eng::Behaviour {
 public:
  static bool StartFlag;
  static std::string String;
  // Restores the program-start values of the statics.
  static void ResetStatics();
  // The message for a level: its name in the game's language ("Level 13", "困難 第 3 關").
  static std::string LevelTitle(int diff, int level);

  eng::GameObject* LevelMessObject = nullptr;
  eng::GameObject* LevelMessText1 = nullptr;
  eng::TextMesh* LevelMessTextMesh1 = nullptr;
  eng::GameObject* LevelMessText2 = nullptr;
  eng::TextMesh* LevelMessTextMesh2 = nullptr;
  int RunStep = 0;
  float RunTime = 0.0f;
  eng::Vec3 NewPos{0.0f};

  // First frame: finds "LevelMess" and its 3D text.
  void Start() override;
  // Every frame: a raised StartFlag restarts the drop; then the current step.
  void Update() override;
};
