#pragma once
// The window as the UI lays it out. Portrait windows keep the 1080 × 1920
// reference whole (the wider or taller side gets more room); windows at least
// a quarter wider than tall get a landscape layout 1080 units tall and at
// least 1350 wide. Positions are reference units from the window's centre,
// up and right positive, as under a canvas.
#include "engine/core/math.h"

namespace eng {

struct UiFrame {
  static constexpr float kPortraitWidth = 1080.0f;
  static constexpr float kPortraitHeight = 1920.0f;
  // From this width/height on, the layout turns landscape.
  static constexpr float kLandscapeAspect = 1.25f;
  static constexpr float kLandscapeHeight = 1080.0f;
  static constexpr float kLandscapeWidth = kLandscapeHeight * kLandscapeAspect;
  // The least a control spans on the screen, on its shorter side: about 9 mm at 96 dpi.
  static constexpr float kTouchPixels = 48.0f;
  // Windows far below a phone's size shrink the controls rather than crowd them.
  static constexpr float kMostTouchScale = 1.3f;

  Vec2 screen{kPortraitWidth, kPortraitHeight};  // window pixels
  float unit = 1.0f;                             // pixels per reference unit
  Vec2 size{kPortraitWidth, kPortraitHeight};    // the window in reference units
  bool landscape = false;

  // The frame of a window of `screen` pixels (the reference itself for an empty one).
  static UiFrame Of(Vec2 screen);

  float left() const { return -size.x * 0.5f; }
  float right() const { return size.x * 0.5f; }
  float top() const { return size.y * 0.5f; }
  float bottom() const { return -size.y * 0.5f; }
  // A length in reference units that is at least `pixels` on the screen.
  float atLeast(float units, float pixels) const { return units * unit >= pixels ? units : pixels / unit; }
  // The scale (1 to kMostTouchScale) that makes a control of `shortSide` units a comfortable touch.
  float touchScale(float shortSide) const;
  // A point in reference units as window pixels (origin bottom left).
  Vec2 toPixels(Vec2 units) const { return screen * 0.5f + units * unit; }
};

}  // namespace eng
