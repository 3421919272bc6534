#pragma once
// How the last level of a run ended, in the words the autoplayer and a replay
// print last: "won score N", "lost score N", or "unfinished" (no level, or one
// still running when the run stopped).
#include <string>

class LevelResult {
 public:
  static std::string Text();
  // "result: " + Text().
  static std::string Line();
};
