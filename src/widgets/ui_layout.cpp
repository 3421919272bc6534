#include "widgets/ui_layout.h"

#include <algorithm>


namespace layout {

bool Box::contains(const Box& inner) const {
  return inner.left >= left && inner.right <= right && inner.bottom >= bottom && inner.top <= top;
}

void Place(GameObject* object, Vec2 at, float scale) {
  if (!object) return;
  const eng::Vec3 p(at, object->localPosition().z);
  if (object->localPosition() != p) object->setLocalPosition(p);
  const eng::Vec3 s(scale, scale, object->localScale().z);
  if (object->localScale() != s) object->setLocalScale(s);
}

void Resize(GameObject* object, Vec2 size) {
  if (auto* rect = object ? object->getComponent<eng::UiRect>() : nullptr) rect->size = size;
}

Vec2 InRow(Vec2 centre, float pitch, int i, int count) {
  return {centre.x + (static_cast<float>(i) - (count - 1) * 0.5f) * pitch, centre.y};
}

Vec2 InColumn(Vec2 centre, float pitch, int i, int count) {
  return {centre.x, centre.y - (static_cast<float>(i) - (count - 1) * 0.5f) * pitch};
}

float Fit(Vec2 natural, Vec2 room, float most) {
  float scale = most;
  if (natural.x > 0.0f) scale = std::min(scale, room.x / natural.x);
  if (natural.y > 0.0f) scale = std::min(scale, room.y / natural.y);
  return std::max(scale, 0.0f);
}

Box BoxOnCanvas(const GameObject& object) {
  const auto* rect = object.getComponent<eng::UiRect>();
  const Vec2 size = rect ? rect->size : Vec2(0.0f);
  const Vec2 pivot = rect ? rect->pivot : Vec2(0.5f);
  // Up the tree to the canvas: each parent moves and scales what lies below it.
  Vec2 lo = -pivot * size, hi = (Vec2(1.0f) - pivot) * size;
  for (const GameObject* o = &object; o && !o->getComponent<eng::Canvas>(); o = o->parent()) {
    const Vec2 s(o->localScale());
    const Vec2 p(o->localPosition());
    lo = p + lo * s;
    hi = p + hi * s;
  }
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

void Group::add(GameObject* object) {
  if (object) members_.push_back({object, object->localPosition(), object->localScale()});
}

void Group::place(Vec2 origin, float scale) const {
  for (const Member& m : members_) {
    const eng::Vec3 p(origin + Vec2(m.position) * scale, m.position.z);
    if (m.object->localPosition() != p) m.object->setLocalPosition(p);
    const eng::Vec3 s(m.scale.x * scale, m.scale.y * scale, m.scale.z);
    if (m.object->localScale() != s) m.object->setLocalScale(s);
  }
}

void Spots::add(GameObject* object, Vec2 portrait, Vec2 landscape) {
  if (object) spots_.push_back({object, portrait, landscape});
}

void Spots::place(bool landscape, Vec2 origin, float scale) const {
  for (const Spot& s : spots_) Place(s.object, origin + (landscape ? s.landscape : s.portrait) * scale, scale);
}

void OnLayout(GameObject* canvasObject, eng::Canvas::Layout layout) {
  if (auto* canvas = canvasObject ? canvasObject->getComponent<eng::Canvas>() : nullptr)
    canvas->addLayout(std::move(layout));
}

}  // namespace layout
