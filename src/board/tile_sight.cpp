#include "board/tile_sight.h"

bool TileSight::Reached(const eng::Physics& physics, const eng::GameObject& tile, const eng::Vec3& eye, float reach) {
  const auto* box = tile.getComponent<eng::BoxCollider>();
  if (!box) return false;
  return ForEachFacePoint(tile, *box, eye, false, [&](const eng::Vec3& point) {
    const auto hit = physics.raycast({eye, glm::normalize(point - eye)}, reach);
    return hit && hit->object() == &tile;
  });
}
