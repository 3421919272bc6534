#pragma once
// Where the game's window stands on the desktop, in window points: the first
// window fitted to its screen, and the place the player left it, kept in the
// preference store beside the settings.
#include <optional>
#include <vector>

namespace eng {

class IPrefs;

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlace {
  ScreenRect rect;  // the windowed rectangle: in full screen, the one to come back to
  bool fullscreen = false;
  bool operator==(const WindowPlace&) const = default;

  // A first window: `askedWidth` × `askedHeight` where that fits in 90 % of the
  // usable area, else shrunk to fit with its proportions kept; centred on the area.
  static ScreenRect FirstWindow(int askedWidth, int askedHeight, const ScreenRect& usable);
  // True while the player can still see and grab the window: its top edge lies
  // on one of these usable areas, and it fits in that one.
  static bool OnScreens(const ScreenRect& rect, const std::vector<ScreenRect>& usable);
  // The place remember() stored, or nothing (never stored, or not a window's).
  static std::optional<WindowPlace> Recall(IPrefs& prefs);
  void remember(IPrefs& prefs) const;
};

}  // namespace eng
