#include "opening_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "board/board_resources.h"

namespace levels {

namespace {

constexpr float kHalf = kTileSize * 0.5f;
// Points of a tile that the camera must reach first: its centre and points
// towards its eight corners, so a pile half hidden behind another is caught.
constexpr float kSampleReach = 0.8f;

const std::array<eng::Vec3, 8>& Corners() {
  static const std::array<eng::Vec3, 8> corners{{{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                                  {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}}};
  return corners;
}

// Entry of the segment a + t (b - a) into the cube of half side `half` at the origin; false when it misses.
bool EntersCube(const eng::Vec3& a, const eng::Vec3& b, float half, float& entry) {
  float t0 = 0.0f, t1 = 1.0f;
  for (int k = 0; k < 3; ++k) {
    const float d = b[k] - a[k];
    if (std::abs(d) < 1e-9f) {
      if (a[k] < -half || a[k] > half) return false;
      continue;
    }
    float e0 = (-half - a[k]) / d, e1 = (half - a[k]) / d;
    if (e0 > e1) std::swap(e0, e1);
    t0 = std::max(t0, e0), t1 = std::min(t1, e1);
    if (t0 > t1) return false;
  }
  entry = t0;
  return true;
}

}  // namespace

// The play screen at 540 x 960 (reference canvas 1080 x 1920, centre at 0):
// - the opening move (play_script.cpp, step 2011) backs the camera out from 60
//   by 3 a frame until it passes 204, so it stops at 207 after 49 frames, while
//   the rig orbits at RotXVal 0.25 x m_TurnSpeed 1.5 a frame: 18.375 degrees;
// - the rig's tilt is 36 degrees and the camera's vertical field of view 64
//   (main_game_scene.cpp, BuildCameraRig), its look point the middle of the
//   active pile's tiles (ShapeFramer);
// - the tray rail (board_scene.cpp) is 150 x 1.12 + 50 = 218 high round y = -600,
//   so its top edge is at -491, 0.244 of the height from the bottom;
// - the round buttons (diameter 136 at y = 960 - 330) carry their captions
//   (32 high) 98 below their centres, so the captions end near y = +512, 0.767 up.
OpeningView::Settings OpeningView::Game() {
  Settings s;
  s.pose = CameraPose{18.375f, 36.0f, 207.0f};
  s.fovDegrees = 64.0f;
  s.aspect = 540.0f / 960.0f;
  s.bandLow = 0.245f;
  s.bandHigh = 0.765f;
  s.sideMargin = 0.01f;
  return s;
}

int OpeningView::ActiveShape(const LevelLayout& layout) {
  int first = -1;
  for (const LevelLayout::Tile& t : layout.tiles)
    if (t.shape >= 0 && (first < 0 || t.shape < first)) first = t.shape;
  return first;
}

std::vector<OpeningView::Box> OpeningView::Boxes(const LevelLayout& layout) {
  std::vector<Box> boxes;
  for (const LevelLayout::Tile& t : layout.tiles) {
    if (t.shape < 0 || t.shape >= static_cast<int>(layout.shapes.size())) continue;
    const LevelLayout::Anchor& a = layout.shapes[t.shape];
    const eng::Quat q = eng::QuatFromEuler(a.euler);
    boxes.push_back({a.position + q * t.local, q, glm::inverse(q), t.shape});
  }
  return boxes;
}

eng::Vec3 OpeningView::CameraFor(const LevelLayout& layout, int shape) const {
  eng::Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Box& b : Boxes(layout))
    if (b.shape == shape) lo = glm::min(lo, b.centre), hi = glm::max(hi, b.centre);
  return (lo + hi) * 0.5f + settings_.pose.Offset();
}

eng::Vec2 OpeningView::Project(const eng::Vec3& camera, const eng::Vec3& point) const {
  const eng::Quat r = settings_.pose.Rotation();
  const eng::Vec3 d = point - camera;
  const float depth = std::max(glm::dot(d, r * eng::Vec3(0, 0, 1)), 1e-3f);
  const float tanHalf = std::tan(glm::radians(settings_.fovDegrees) * 0.5f);
  return {0.5f + 0.5f * glm::dot(d, r * eng::Vec3(1, 0, 0)) / (depth * tanHalf * settings_.aspect),
          0.5f + 0.5f * glm::dot(d, r * eng::Vec3(0, 1, 0)) / (depth * tanHalf)};
}

int OpeningView::FirstHit(const std::vector<Box>& boxes, const eng::Vec3& camera, const eng::Vec3& point) {
  float nearest = std::numeric_limits<float>::max();
  int shape = -1;
  for (const Box& b : boxes) {
    float entry = 0.0f;
    if (EntersCube(b.toLocal * (camera - b.centre), b.toLocal * (point - b.centre), kHalf, entry) && entry < nearest)
      nearest = entry, shape = b.shape;
  }
  return shape;
}

OpeningView::Verdict OpeningView::Judge(const LevelLayout& layout) const { return Judge(layout, ActiveShape(layout)); }

OpeningView::Verdict OpeningView::Judge(const LevelLayout& layout, int shape) const {
  Verdict v;
  const std::vector<Box> boxes = Boxes(layout);
  if (shape < 0 || std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.shape == shape; })) return v;
  v.shape = shape;
  const eng::Vec3 camera = CameraFor(layout, shape);
  v.left = v.low = std::numeric_limits<float>::max();
  v.right = v.high = -std::numeric_limits<float>::max();
  for (const Box& b : boxes) {
    if (b.shape != shape) continue;
    for (const eng::Vec3& c : Corners()) {
      const eng::Vec2 p = Project(camera, b.centre + b.rotation * (c * kHalf));
      v.left = std::min(v.left, p.x), v.right = std::max(v.right, p.x);
      v.low = std::min(v.low, p.y), v.high = std::max(v.high, p.y);
    }
    if (v.blockedBy >= 0) continue;
    for (int k = -1; k < 8 && v.blockedBy < 0; ++k) {
      const eng::Vec3 offset = k < 0 ? eng::Vec3(0.0f) : Corners()[k] * (kHalf * kSampleReach);
      const int first = FirstHit(boxes, camera, b.centre + b.rotation * offset);
      if (first >= 0 && first != shape) v.blockedBy = first;
    }
  }
  v.fits = v.low >= settings_.bandLow && v.high <= settings_.bandHigh && v.left >= settings_.sideMargin &&
           v.right <= 1.0f - settings_.sideMargin;
  return v;
}

}  // namespace levels
