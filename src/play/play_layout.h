#pragma once
// Where the play screen's HUD and tray stand, in reference units of the
// 1080-wide canvas (y measured from the canvas middle, up positive). The scene
// builders place them so, and the camera keeps the piles in the room between.
#include <cmath>

#include "board/board_resources.h"
#include "engine/core/math.h"

namespace play_layout {

// Centre of the row of round HUD buttons, below the top of the screen.
inline constexpr float kButtonRowBelowTop = 330.0f;
// Presses above this height never pick a tile.
inline constexpr float kPanelLimitBelowTop = 440.0f;
// Lower edge of the lowest HUD element, the labels under the round buttons.
inline constexpr float kHudLowerEdgeBelowTop = kButtonRowBelowTop + 122.0f;

// Middle of the tray rail, and its height: the slot wells and a rim round them.
inline constexpr float kTrayY = -600.0f;
inline constexpr float kTrayRailHeight = kTraySlotSize * 1.12f + 50.0f;

// Phones narrower than this width/height move both panels down, clear of the notch,
inline constexpr float kTallScreenAspect = 0.51f;
// by this many pixels.
inline float TallScreenShift(eng::Vec2 screen) {
  if (screen.y <= 0.0f || screen.x / screen.y >= kTallScreenAspect) return 0.0f;
  return static_cast<float>(static_cast<int>(screen.y) * 90 / 2436);
}

// Canvas scale: reference units to pixels when the width fits 1080.
inline float PixelsPerUnit(eng::Vec2 screen) { return screen.x > 0.0f ? screen.x / 1080.0f : 1.0f; }

}  // namespace play_layout
