#include "replay/level_result.h"

#include "play/play_script.h"

// The play controller's statics outlive its scene: they tell of the last level played.
std::string LevelResult::Text() {
  const int over = PlayScript::GameOverType;
  const std::string score = " score " + std::to_string(PlayScript::CurrentScore);
  if (over == 1 || over == 2) return "won" + score;
  if (over == 9) return "lost" + score;
  return "unfinished";
}

std::string LevelResult::Line() { return "result: " + Text(); }
