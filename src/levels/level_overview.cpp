#include "levels/level_overview.h"

#include <algorithm>
#include <cmath>

#include "levels/tile_size.h"

namespace {

// Room kept between the level and the play area's edges, as a share of the screen's shorter side.
constexpr float kMarginShare = 0.03f;
// A sphere seen off the middle of the lens spreads a little wider than on it.
constexpr float kOffAxisSlack = 1.04f;

// Pixels per unit of lateral offset at unit distance: the lens's focal length in pixels.
float FocalPixels(eng::Vec2 screen) {
  return screen.y * 0.5f / std::tan(glm::radians(OpeningView::kFieldOfView * 0.5f));
}

}  // namespace

LevelOverview::LevelOverview(const std::vector<OpeningView::Tile>& tiles) {
  if (tiles.empty()) return;
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (const OpeningView::Tile& t : tiles) lo = glm::min(lo, t.centre), hi = glm::max(hi, t.centre);
  centre_ = (lo + hi) * 0.5f;
  const float corner = kTileSize * 0.5f * std::sqrt(3.0f);
  for (const OpeningView::Tile& t : tiles) radius_ = std::max(radius_, glm::length(t.centre - centre_) + corner);
}

float LevelOverview::Distance(eng::Vec2 screen) const {
  if (empty() || screen.y <= 0.0f) return 0.0f;
  const OpeningView::Rect area = OpeningView::PlayArea(screen);
  const float margin = kMarginShare * std::min(screen.x, screen.y);
  const float room = std::max(1.0f, std::min(area.right - area.left, area.top - area.bottom) * 0.5f - margin);
  // The sphere's outline at distance d spans f R / sqrt(d^2 - R^2) pixels from its middle.
  const float spread = FocalPixels(screen) / room;
  return radius_ * std::sqrt(1.0f + spread * spread) * kOffAxisSlack;
}

eng::Vec3 LevelOverview::LookPoint(float yaw, float tilt, float distance, eng::Vec2 screen) const {
  const OpeningView::Rect area = OpeningView::PlayArea(screen);
  const float f = FocalPixels(screen);
  // The camera looks at the screen's middle; the level's middle goes to the play area's.
  const eng::Vec2 shift((area.left + area.right - screen.x) * 0.5f, (area.bottom + area.top - screen.y) * 0.5f);
  const OpeningView::Pose pose{eng::Vec3(0.0f), yaw, tilt, distance};
  const eng::Quat turn = OpeningView::CameraRotation(pose);
  return centre_ - turn * eng::Vec3(shift.x * distance / f, shift.y * distance / f, 0.0f);
}
