#include "levels/opening_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "levels/level_layout.h"
#include "levels/pile_sight.h"
#include "levels/play_layout.h"
#include "levels/tile_size.h"

namespace {

using Tiles = std::vector<OpeningView::Tile>;

constexpr float kHalfTile = kTileSize * 0.5f;
constexpr float kNearClip = 0.3f;
constexpr float kFarClip = 3000.0f;
// Room kept between the pile and the play area's edges, as a share of the screen's shorter side.
constexpr float kMarginShare = 0.02f;
// Tilts tried for an opening, the usual first, and orbit angles: every 15 degrees out to 60
// either side of the designed front, then, when none of those serves, the whole way round.
constexpr std::array<float, 6> kTilts = {OpeningView::kOpeningTilt, 46.0f, 56.0f, 66.0f, 75.0f, 26.0f};
constexpr float kYawStep = 15.0f;
constexpr int kNearYawSteps = 4;
// The camera must stand at least this far from any tile's centre.
constexpr float kCameraClearance = kTileSize * 1.2f;
// A pose whose front coverage is within this of a preferred one's is no better.
constexpr float kCoverageSlack = 0.02f;

eng::Vec3 PileCentre(const Tiles& tiles, int shape) {
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& t : tiles)
    if (t.shape == shape) lo = glm::min(lo, t.centre), hi = glm::max(hi, t.centre);
  return lo.x <= hi.x ? (lo + hi) * 0.5f : eng::Vec3(0.0f);
}

OpeningView::Rect Shrunk(const OpeningView::Rect& r, float by) {
  return {r.left + by, r.bottom + by, r.right - by, r.top - by};
}

// The pose at distance `d` with the look point straight above or below the pile's middle,
// so that the pile sits halfway up the play area.
OpeningView::Pose Placed(const Tiles& tiles, int shape, float yaw, float tilt, float d, eng::Vec2 screen) {
  const OpeningView::Rect area = OpeningView::PlayArea(screen);
  OpeningView::Pose pose{PileCentre(tiles, shape), yaw, tilt, d};
  const float worldPerPixel = 2.0f * d * std::tan(glm::radians(OpeningView::kFieldOfView * 0.5f)) / screen.y;
  const float lean = std::max(std::cos(glm::radians(tilt)), 0.2f);
  for (int pass = 0; pass < 3; ++pass) {
    const OpeningView::Rect box = OpeningView::ProjectedBox(tiles, shape, pose, screen);
    if (!std::isfinite(box.top - box.bottom)) break;
    const float rise = (area.bottom + area.top - box.bottom - box.top) * 0.5f;
    pose.lookPoint.y -= rise * worldPerPixel / lean;
  }
  return pose;
}

bool Fits(const Tiles& tiles, int shape, const OpeningView::Pose& pose, eng::Vec2 screen) {
  return Shrunk(OpeningView::PlayArea(screen), kMarginShare * std::min(screen.x, screen.y))
      .contains(OpeningView::ProjectedBox(tiles, shape, pose, screen));
}

}  // namespace

bool OpeningView::Rect::contains(const Rect& inner) const {
  return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
}

std::vector<OpeningView::Tile> OpeningView::FromLevelTexts(const std::string& levelText, const std::string& shapeText) {
  return levels::LevelLayout::FromTexts(levelText, shapeText).WorldTiles();
}

int OpeningView::FirstShape(const std::vector<Tile>& tiles) {
  int first = -1;
  for (const Tile& t : tiles)
    if (first < 0 || t.shape < first) first = t.shape;
  return first;
}

OpeningView::Rect OpeningView::PlayArea(eng::Vec2 screen) {
  const eng::UiFrame frame = eng::UiFrame::Of(screen);
  const float shift = play_layout::TallScreenShift(screen);
  const play_layout::Places p = play_layout::PlacesFor(frame, shift / frame.unit);
  const eng::Vec2 low = frame.toPixels({p.areaLeft, p.areaBottom}), high = frame.toPixels({p.areaRight, p.areaTop});
  return {low.x, low.y, high.x, high.y};
}

OpeningView::Pose OpeningView::FitAt(const std::vector<Tile>& tiles, int shape, float yaw, float tilt,
                                     eng::Vec2 screen, float nearest) {
  nearest = std::clamp(nearest, kMoveStartDistance, kFarthestDistance);
  Pose pose = Placed(tiles, shape, yaw, tilt, nearest, screen);
  if (Fits(tiles, shape, pose, screen)) return pose;
  Pose far = Placed(tiles, shape, yaw, tilt, kFarthestDistance, screen);
  if (!Fits(tiles, shape, far, screen)) return far;
  float lo = nearest, hi = kFarthestDistance;
  for (int step = 0; step < 12; ++step) {
    const float mid = (lo + hi) * 0.5f;
    Pose trial = Placed(tiles, shape, yaw, tilt, mid, screen);
    if (Fits(tiles, shape, trial, screen)) hi = mid, far = trial;
    else lo = mid;
  }
  return far;
}

namespace {

// The orbit angle of candidate k: 0, 15, -15, 30, -30, ...
float CandidateYaw(int k) { return (k % 2 ? kYawStep : -kYawStep) * static_cast<float>((k + 1) / 2) + 0.0f; }

}  // namespace

OpeningView::Pose OpeningView::Frame(const std::vector<Tile>& tiles, int shape, eng::Vec2 screen) {
  const PileSight sight(tiles);
  Pose best = FitAt(tiles, shape, 0.0f, kOpeningTilt, screen);
  float bestCoverage = 2.0f;  // none found yet
  // The least covered of the poses that pass, preferring the earlier of two alike.
  auto consider = [&](float yaw, float tilt) {
    const Pose pose = FitAt(tiles, shape, yaw, tilt, screen);
    const eng::Vec3 eye = CameraPosition(pose);
    if (!Fits(tiles, shape, pose, screen) || !sight.Clear(eye, kCameraClearance) ||
        sight.HiddenByOthers(shape, eye, true) > 0)
      return;
    const float coverage = sight.FrontCoverage(shape, ViewProjection(pose, screen), screen,
                                               ProjectedBox(tiles, shape, pose, screen));
    if (coverage < bestCoverage - kCoverageSlack) best = pose, bestCoverage = coverage;
  };
  for (float tilt : kTilts)
    for (int k = 0; k <= 2 * kNearYawSteps && bestCoverage > kCoverageSlack; ++k) consider(CandidateYaw(k), tilt);
  for (float tilt : kTilts)
    for (int k = 2 * kNearYawSteps + 1; k <= 360 / kYawStep && bestCoverage > 1.0f; ++k) consider(CandidateYaw(k), tilt);
  return best;
}

float OpeningView::OpeningStartYaw(const Pose& pose) {
  const float frames = std::ceil(std::max(0.0f, pose.distance - kMoveStartDistance) / kMoveStep);
  return pose.yaw - frames * kMoveOrbitRate * kTurnSpeed;
}

OpeningView::Rect OpeningView::ProjectedBox(const std::vector<Tile>& tiles, int shape, const Pose& pose,
                                            eng::Vec2 screen) {
  const eng::Mat4 viewProjection = ViewProjection(pose, screen);
  constexpr float inf = std::numeric_limits<float>::infinity();
  Rect box{inf, inf, -inf, -inf};
  for (const Tile& t : tiles) {
    if (t.shape != shape) continue;
    for (int corner = 0; corner < 8; ++corner) {
      const eng::Vec3 offset((corner & 1 ? 1.0f : -1.0f), (corner & 2 ? 1.0f : -1.0f), (corner & 4 ? 1.0f : -1.0f));
      const eng::Vec4 clip = viewProjection * eng::Vec4(t.centre + t.rotation * (offset * kHalfTile), 1.0f);
      if (clip.w < kNearClip) return {-inf, -inf, inf, inf};  // behind the lens: never inside anything
      const eng::Vec2 pixel = (eng::Vec2(clip) / clip.w + 1.0f) * 0.5f * screen;
      box = {std::min(box.left, pixel.x), std::min(box.bottom, pixel.y), std::max(box.right, pixel.x),
             std::max(box.top, pixel.y)};
    }
  }
  return box;
}

int OpeningView::TilesHiddenByOthers(const std::vector<Tile>& tiles, int shape, const Pose& pose) {
  return PileSight(tiles).HiddenByOthers(shape, CameraPosition(pose));
}

float OpeningView::FrontCoverage(const std::vector<Tile>& tiles, int shape, const Pose& pose, eng::Vec2 screen) {
  return PileSight(tiles).FrontCoverage(shape, ViewProjection(pose, screen), screen,
                                        ProjectedBox(tiles, shape, pose, screen));
}

bool OpeningView::Check(const std::vector<Tile>& tiles, int shape, const Pose& pose, eng::Vec2 screen) {
  if (!PlayArea(screen).contains(ProjectedBox(tiles, shape, pose, screen))) return false;
  const PileSight sight(tiles);
  const eng::Vec3 eye = CameraPosition(pose);
  return sight.Clear(eye, kCameraClearance) && sight.HiddenByOthers(shape, eye, true) == 0 &&
         sight.FrontCoverage(shape, ViewProjection(pose, screen), screen, ProjectedBox(tiles, shape, pose, screen)) <=
             kMostFrontCoverage;
}

float OpeningView::NearestDistance(const std::vector<Tile>& tiles, int shape, const eng::Vec3& lookPoint) {
  float reach = 0.0f;
  const float cornerReach = kHalfTile * std::sqrt(3.0f);
  for (const Tile& t : tiles)
    if (t.shape == shape) reach = std::max(reach, glm::length(t.centre - lookPoint) + cornerReach);
  return reach + kTileSize;
}

eng::Quat OpeningView::CameraRotation(const Pose& pose) {
  return eng::QuatFromEuler({0.0f, pose.yaw, 0.0f}) * eng::QuatFromEuler({pose.tilt, 0.0f, 0.0f});
}

eng::Vec3 OpeningView::CameraPosition(const Pose& pose) {
  return pose.lookPoint + CameraRotation(pose) * eng::Vec3(0.0f, 0.0f, -pose.distance);
}

// As the engine's camera builds them: it looks along its +Z, OpenGL down -Z.
eng::Mat4 OpeningView::ViewProjection(const Pose& pose, eng::Vec2 screen) {
  const eng::Mat4 placement = glm::translate(eng::Mat4(1.0f), CameraPosition(pose)) * glm::mat4_cast(CameraRotation(pose));
  const eng::Mat4 view = glm::scale(eng::Mat4(1.0f), eng::Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
  const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  return glm::perspective(glm::radians(kFieldOfView), aspect, kNearClip, kFarClip) * view;
}
