#include "engine/platform/window_place.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/prefs.h"

namespace eng {

namespace {

// The share of the usable area a first window may take.
constexpr double kFirstWindowShare = 0.9;
// The top edge of a window that must stay on a screen to be grabbed (its title bar).
constexpr int kGrabHeight = 32, kGrabWidth = 64;
constexpr int kSmallest = 64, kLargest = 16384;

constexpr const char* kXKey = "WindowX";
constexpr const char* kYKey = "WindowY";
constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr const char* kFullscreenKey = "WindowFullscreen";  // 1 in full screen

int Overlap(int start, int length, int areaStart, int areaLength) {
  return std::min(start + length, areaStart + areaLength) - std::max(start, areaStart);
}

bool OnScreen(const ScreenRect& r, const ScreenRect& area) {
  const int grabWidth = std::min(kGrabWidth, r.width), grabHeight = std::min(kGrabHeight, r.height);
  return Overlap(r.x, r.width, area.x, area.width) >= grabWidth &&
         Overlap(r.y, grabHeight, area.y, area.height) >= grabHeight && r.width <= area.width &&
         r.height <= area.height;
}

}  // namespace

ScreenRect WindowPlace::FirstWindow(int askedWidth, int askedHeight, const ScreenRect& usable) {
  const double room = std::min(usable.width * kFirstWindowShare / askedWidth, usable.height * kFirstWindowShare / askedHeight);
  const double scale = std::min(1.0, room);
  ScreenRect r;
  r.width = std::max(kSmallest, static_cast<int>(std::lround(askedWidth * scale)));
  r.height = std::max(kSmallest, static_cast<int>(std::lround(askedHeight * scale)));
  r.x = usable.x + (usable.width - r.width) / 2;
  r.y = usable.y + (usable.height - r.height) / 2;
  return r;
}

bool WindowPlace::OnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& usable) {
  return std::any_of(usable.begin(), usable.end(), [&](const ScreenRect& area) { return OnScreen(rect, area); });
}

std::optional<WindowPlace> WindowPlace::Recall(IPrefs& prefs) {
  if (!prefs.hasKey(kWidthKey) || !prefs.hasKey(kHeightKey)) return std::nullopt;
  WindowPlace place;
  place.rect = {prefs.getInt(kXKey), prefs.getInt(kYKey), prefs.getInt(kWidthKey), prefs.getInt(kHeightKey)};
  place.fullscreen = prefs.getInt(kFullscreenKey) == 1;
  const auto sane = [](int side) { return side >= kSmallest && side <= kLargest; };
  if (!sane(place.rect.width) || !sane(place.rect.height)) return std::nullopt;
  return place;
}

void WindowPlace::remember(IPrefs& prefs) const {
  prefs.setInt(kXKey, rect.x);
  prefs.setInt(kYKey, rect.y);
  prefs.setInt(kWidthKey, rect.width);
  prefs.setInt(kHeightKey, rect.height);
  prefs.setInt(kFullscreenKey, fullscreen ? 1 : 0);
}

}  // namespace eng
