#include "levels/play_layout.h"

#include <algorithm>

namespace play_layout {

namespace {

// A column of buttons beside the play area in landscape, and the top bar there.
constexpr float kColumnWidth = 260.0f;
constexpr float kColumnPitch = 240.0f;
constexpr float kLandscapeBarHeight = 160.0f;

// The four values spread over the bar, a quarter of it each.
void PlaceStats(Places& p) {
  for (int i = 0; i < 4; ++i) p.stats[i] = {p.topBar.x + p.topBarSize.x * (i - 1.5f) * 0.25f, p.topBar.y - 22.0f};
}

// The designed portrait screen: the bar and a row of five buttons on top, the
// tray low, undo and view under the tray's two ends.
Places Portrait(const eng::UiFrame& f) {
  Places p;
  const float top = f.top();
  p.buttonScale = f.touchScale(kButtonDiameter);
  p.topBar = {0.0f, top - 130.0f};
  PlaceStats(p);
  const float rowY = top - 330.0f;
  for (int b : {Exit, Again, Lock, Hint, Reshuffle}) p.buttons[b] = {-420.0f + 210.0f * (b - Exit), rowY};
  p.panelLimitY = top - 440.0f;
  p.message = {0.0f, top - 560.0f};
  p.bonus = {0.0f, top - 700.0f};
  // Its foot just above the window's; a tall phone's notch shift lowers the card twice (with
  // the panel, then each piece of it), so it starts that much higher and stays whole.
  p.editor = {0.0f, f.bottom() + kEditorCardSize.y * 0.5f + 4.0f + 2.0f * TallScreenShift(f.screen) / f.unit};
  p.tray = {0.0f, -600.0f};
  const float underTray = p.tray.y - kTrayRailHeight * 0.5f - 30.0f - kButtonDiameter * 0.5f * p.buttonScale;
  p.buttons[Undo] = {-420.0f, underTray};
  p.buttons[View] = {420.0f, underTray};
  p.areaLeft = f.left();
  p.areaRight = f.right();
  p.areaTop = rowY - kButtonReachDown * p.buttonScale;
  p.areaBottom = p.tray.y + kTrayRailHeight * 0.5f;
  return p;
}

// Landscape: a short bar over the play area, the game's buttons in a column on
// the left, the tile requests in a column on the right, the tray at the bottom.
Places Landscape(const eng::UiFrame& f) {
  Places p;
  p.buttonScale = f.touchScale(kButtonDiameter);
  const float inner = f.size.x - 2.0f * kColumnWidth;
  p.topBarSize = {std::min(1040.0f, inner - 20.0f), kLandscapeBarHeight};
  p.topBar = {0.0f, f.top() - 20.0f - kLandscapeBarHeight * 0.5f};
  PlaceStats(p);
  const float left = f.left() + kColumnWidth * 0.5f, right = f.right() - kColumnWidth * 0.5f;
  const float pitch = std::min(kColumnPitch * p.buttonScale, (f.size.y - 100.0f) / 4.0f);
  for (int b : {Exit, Again, Lock}) p.buttons[b] = {left, pitch * (1 - (b - Exit)) + 20.0f};
  for (int b : {Hint, Reshuffle, Undo, View}) p.buttons[b] = {right, pitch * (1.5f - (b - Hint)) + 20.0f};
  p.panelLimitY = p.topBar.y - kLandscapeBarHeight * 0.5f;
  p.trayScale = std::min(1.0f, (inner - 40.0f) / kTrayRailWidth);
  p.tray = {0.0f, f.bottom() + 24.0f + kTrayRailHeight * 0.5f * p.trayScale};
  p.message = {0.0f, p.panelLimitY - 70.0f};
  p.bonus = {0.0f, p.panelLimitY - 160.0f};
  p.editorScale = std::min(1.0f, (inner - 20.0f) / kEditorCardSize.x);
  p.editor = {0.0f, f.bottom() + 10.0f + kEditorCardSize.y * 0.5f * p.editorScale};
  p.areaLeft = f.left() + kColumnWidth;
  p.areaRight = f.right() - kColumnWidth;
  p.areaTop = p.panelLimitY;
  p.areaBottom = p.tray.y + kTrayRailHeight * 0.5f * p.trayScale;
  return p;
}

}  // namespace

Places PlacesFor(const eng::UiFrame& frame, float lowered) {
  Places p = frame.landscape ? Landscape(frame) : Portrait(frame);
  if (lowered == 0.0f) return p;
  const eng::Vec2 down{0.0f, lowered};
  p.topBar -= down;
  for (eng::Vec2& s : p.stats) s -= down;
  for (eng::Vec2& b : p.buttons) b -= down;
  p.message -= down, p.bonus -= down, p.editor -= down, p.tray -= down;
  p.panelLimitY -= lowered, p.areaTop -= lowered, p.areaBottom -= lowered;
  return p;
}

}  // namespace play_layout
