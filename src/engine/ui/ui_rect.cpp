#include "engine/ui/ui.h"

namespace eng {

Vec4 UiRect::screenRect() const {
  const GameObject* object = gameObject();
  if (!object) return Vec4(0.0f);
  const Mat4& m = object->localToWorld();
  // Hit tests ignore rotation: the centre and the 2D scale of the world transform.
  const Vec2 scale(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])));
  const Vec2 extent = size * scale;
  const Vec2 origin = Vec2(m[3]) - pivot * extent;
  return Vec4(origin, extent);
}

bool UiRect::contains(const Vec2& pixel) const {
  const Vec4 r = screenRect();
  return pixel.x >= r.x && pixel.x <= r.x + r.z && pixel.y >= r.y && pixel.y <= r.y + r.w;
}

}  // namespace eng
