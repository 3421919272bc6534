#include "play/tile_reach.h"

#include <algorithm>

#include "board/tile_sight.h"
#include "engine/render/components.h"
#include "levels/opening_view.h"

TileReach::TileReach(const eng::Camera& camera, eng::Physics& physics, float reach, eng::Vec2 screen, float panelLimitY)
    : camera_(camera), physics_(physics), reach_(reach), screen_(screen), panelLimitY_(panelLimitY) {}

// The room the HUD leaves the piles (a press on a control is the control's), a little inside its edges.
bool TileReach::InPlayArea(const eng::Vec3& screen) const {
  const OpeningView::Rect area = OpeningView::PlayArea(screen_);
  const float margin = std::min(screen_.x, screen_.y) * 0.02f;
  const float top = std::min(panelLimitY_, area.top) - margin;
  return screen.z > 0.0f && screen.x > area.left + margin && screen.x < area.right - margin &&
         screen.y > area.bottom + margin && screen.y < top;
}

std::optional<eng::Vec2> TileReach::TapPoint(const eng::GameObject& tile) const {
  const auto* box = tile.getComponent<eng::BoxCollider>();
  if (!box) return std::nullopt;
  std::optional<eng::Vec2> at;
  TileSight::ForEachFacePoint(tile, *box, camera_.gameObject()->position(), true, [&](const eng::Vec3& point) {
    const eng::Vec3 screen = camera_.worldToScreenPoint(point);
    if (!InPlayArea(screen)) return false;
    const auto hit = physics_.raycast(camera_.screenPointToRay({screen.x, screen.y}), reach_);
    if (!hit || hit->object() != &tile) return false;
    at = eng::Vec2(screen.x, screen.y);
    return true;
  });
  return at;
}
