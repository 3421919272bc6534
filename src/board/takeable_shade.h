#pragma once
// Draws the covered tiles of the lit pile a little dimmer than the ones a tap
// would take (a setting, on unless switched off): a tile is takeable when a tap
// in the middle of one of its faces turned to the eye would take it, the pick
// the autoplayer aims by (TileSight). That costs a few picks a tile, so the
// test runs only after the board or the view changed, a few tiles a frame,
// round the pile until every tile has been seen since the last change: a still
// board costs nothing, a turning camera a few dozen picks a frame. The shade
// fades in and out.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}
class MakeCube;

class TakeableShade : public eng::Behaviour {
 public:
  static constexpr float kCoveredDimming = 0.28f;  // how much darker a covered tile is drawn
  static constexpr int kTestsPerFrame = 16;  // each up to three picks, one a face turned to the eye
  static constexpr float kFadeTime = 0.18f;  // from lit to dimmed
  // After a change the pile is looked over again until this long has passed
  // without one: a taken tile shrinks away for a while, and flights land.
  static constexpr float kSettleTime = 0.5f;

  // --- set in the scene ---
  MakeCube* Board = nullptr;
  eng::Camera* Camera = nullptr;
  bool On = true;  // the setting

  // After every frame's updates, when the board and the camera have moved.
  void LateUpdate() override;

  // Tiles tested so far, each a few picks: what the shade has cost.
  long long Tests() const { return tests_; }

 private:
  struct View {
    unsigned board = 0;
    int lit = -1;
    eng::Vec3 eye{0.0f}, forward{0.0f};
  };
  View Current() const;
  // The lit pile's tiles on the board, after the board changed; tiles off it fade back to lit.
  void Gather();
  void Test(int tiles);
  void Fade(float dt);

  View view_;
  float quiet_ = 0.0f;          // time since the last change
  int untested_ = 0;            // tests still owed since the last change
  size_t next_ = 0;             // the next tile of `pile_` to test
  std::vector<int> pile_;       // the lit pile's tiles on the board
  std::vector<float> target_;   // by tile
  std::vector<float> level_;    // by tile, what the renderer shows
  std::vector<int> fading_;     // tiles whose level is not yet their target
  long long tests_ = 0;
};
