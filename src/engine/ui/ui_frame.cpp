/*
 * Works out how many window pixels one reference unit spans, and from that the window's size in
 * units and the enlargement small controls need.
 */
#include "engine/ui/ui_frame.h"

#include <algorithm>

namespace eng {

UiFrame UiFrame::Of(Vec2 screen) {
  UiFrame frame;
  if (screen.x <= 0.0f || screen.y <= 0.0f) return frame;
  frame.screen = screen;
  frame.landscape = screen.x >= screen.y * kLandscapeAspect;
  // The smaller ratio wins, so a 1080 × 2400 window keeps unit 1 and grows to 2400 units tall.
  frame.unit = frame.landscape ? std::min(screen.x / kLandscapeWidth, screen.y / kLandscapeHeight)
                               : std::min(screen.x / kPortraitWidth, screen.y / kPortraitHeight);
  frame.size = screen / frame.unit;
  return frame;
}

float UiFrame::touchScale(float shortSide) const {
  const float pixels = shortSide * unit;
  return pixels > 0.0f && pixels < kTouchPixels ? std::min(kTouchPixels / pixels, kMostTouchScale) : 1.0f;
}

}  // namespace eng
