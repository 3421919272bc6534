#pragma once
// Where the play screen's HUD and tray stand for a window, in reference units
// of its UI frame (from the window's middle, up positive). The scene's layouts
// place them so, and the camera frames the active pile in the room left free
// between them: below the HUD and above the tray in portrait; in landscape
// between the two columns of buttons, under the top bar and above the tray.
#include "engine/core/math.h"
#include "engine/ui/ui_frame.h"
#include "levels/tile_size.h"

namespace play_layout {

// The round HUD buttons, in the order they stand (the lock pair shares one place).
enum Button { Exit, Again, Lock, Hint, Reshuffle, Undo, View, kButtons };

inline constexpr float kButtonDiameter = 136.0f;
// From a round button's centre down to the lower edge of its label.
inline constexpr float kButtonReachDown = 122.0f;
// Tray rail: six slots this far apart, and its height: the slot wells and a rim round them.
inline constexpr float kSlotPitch = 160.0f;
inline constexpr float kTrayRailWidth = 6 * kSlotPitch + 40.0f;
inline constexpr float kTrayRailHeight = kTraySlotSize * 1.12f + 50.0f;
// The level editor's card.
inline constexpr eng::Vec2 kEditorCardSize{1052.0f, 584.0f};

// Phones narrower than this width/height move both panels down, clear of the notch,
inline constexpr float kTallScreenAspect = 0.51f;
// by this many pixels.
inline float TallScreenShift(eng::Vec2 screen) {
  if (screen.y <= 0.0f || screen.x / screen.y >= kTallScreenAspect) return 0.0f;
  return static_cast<float>(static_cast<int>(screen.y) * 90 / 2436);
}

struct Places {
  eng::Vec2 topBar{0.0f}, topBarSize{1040.0f, 200.0f};
  eng::Vec2 stats[4];  // level, tiles, score, best: the middle of each value
  eng::Vec2 buttons[kButtons];
  float buttonScale = 1.0f;  // round buttons grown to a comfortable touch on small windows
  float panelLimitY = 0.0f;  // presses above this height never pick a tile
  eng::Vec2 message{0.0f}, bonus{0.0f};
  eng::Vec2 editor{0.0f};  // the middle of the level editor's card, over the tray
  float editorScale = 1.0f;
  eng::Vec2 tray{0.0f};
  float trayScale = 1.0f;
  // The room the camera frames the active pile in.
  float areaLeft = 0.0f, areaBottom = 0.0f, areaRight = 0.0f, areaTop = 0.0f;
};

// The places for a frame; `lowered` moves everything down (reference units) clear of a notch.
Places PlacesFor(const eng::UiFrame& frame, float lowered = 0.0f);

}  // namespace play_layout
