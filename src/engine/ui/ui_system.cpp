#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_clip.h"
#include "engine/ui/ui_hit.h"
#include "engine/ui/ui_tree.h"

namespace eng {

namespace {

constexpr float kDragThreshold = 10.0f;  // pixels of travel before a press becomes a scroll
constexpr float kRestSpeed = 1.0f;       // reference units per second below which a glide stops

void PlaceCanvas(Canvas& canvas, const Vec2& screen) {
  GameObject& object = *canvas.gameObject();
  const float s = canvas.scaleFactor(screen);
  const Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  Vec3 scale(s, s, 1.0f);
  if (GameObject* parent = object.parent()) {
    const Vec3 parentScale = parent->lossyScale();
    // Divides the parent's scale out so the canvas ends up at s in the world: s = 3 under a parent
    // scaled by 2 gives a local 1.5. An axis the parent flattens to 0 is left undivided.
    for (int i = 0; i < 3; ++i) scale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
  }
  // Setting only what changed keeps the tree's cached transforms valid.
  if (object.position() != centre) object.setPosition(centre);
  if (object.rotation() != Quat(1.0f, 0.0f, 0.0f, 0.0f)) object.setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (object.localScale() != scale) object.setLocalScale(scale);
}

bool IsInside(const GameObject* object, const GameObject* ancestor) {
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

UiButton* ButtonAbove(GameObject* object) {
  for (; object; object = object->parent())
    if (auto* button = object->getComponent<UiButton>()) return button;
  return nullptr;
}

// The content's parent scale turns window pixels into the content's local units.
Vec2 PixelsToLocal(const GameObject& content, const Vec2& pixels) {
  const GameObject* parent = content.parent();
  if (!parent) return pixels;
  const Vec3 s = parent->lossyScale();
  // Under a parent scaled by 2, 10 pixels of travel are 5 local units. A zero scale passes the
  // pixels through instead of dividing by it.
  return Vec2(s.x != 0.0f ? pixels.x / s.x : pixels.x, s.y != 0.0f ? pixels.y / s.y : pixels.y);
}

GameObject* LiveContent(const ScrollView& view) {
  GameObject* content = view.content;
  // The scene is asked whether it still holds the content before destroyed() reads through the
  // pointer, so the order of these tests matters.
  return content && view.gameObject()->scene().contains(content) && !content->destroyed() ? content : nullptr;
}

// Moves the content by a local offset along the view's axes, clamped; a clamped axis loses its speed.
void MoveContent(ScrollView& view, GameObject& content, Vec2 offset) {
  if (!view.horizontal) offset.x = 0.0f;
  if (!view.vertical) offset.y = 0.0f;
  Vec3 p = content.localPosition();
  const Vec2 wanted = Vec2(p) + offset;
  const Vec2 clamped = glm::clamp(wanted, view.minPosition, view.maxPosition);
  // With a maximum of 100, content at 95 moved by 10 wants 105, lands on 100 and loses its speed
  // on that axis only; the other axis keeps gliding.
  if (clamped.x != wanted.x) view.velocity.x = 0.0f;
  if (clamped.y != wanted.y) view.velocity.y = 0.0f;
  p.x = clamped.x, p.y = clamped.y;
  if (p != content.localPosition()) content.setLocalPosition(p);
}

}  // namespace

namespace {

ClipRect ClipBelow(const UiRect* rect, const ScrollView* scroll, const ClipRect& clip) {
  // The narrowed clip is for the view's children; the view itself is tested against the clip it
  // was given.
  return rect && scroll && scroll->clip ? Intersect(clip, ScreenClip(*rect)) : clip;
}

}  // namespace

void UiSystem::layout(Scene& scene, const Vec2& screen) {
  for (Canvas* canvas : TopCanvases(scene)) {
    PlaceCanvas(*canvas, screen);
    // Placement is checked on every call, but a relayout happens only when the canvas has not been
    // laid out for this window size.
    if (canvas->followFrame && !canvas->laidOutFor(screen)) canvas->relayout(screen);
  }
}

std::vector<UiSystem::Hit> UiSystem::collectHits(Scene& scene) {
  std::vector<Hit> hits;
  std::vector<std::pair<GameObject*, ClipRect>> stack;
  for (Canvas* canvas : TopCanvases(scene)) {
    GameObject* root = canvas->gameObject();
    if (!canvas->enabled() || root->destroyed() || !root->activeInHierarchy()) continue;
    // Depth first in child order: the order the UI is drawn in.
    stack.assign(1, {root, kNoClip});
    while (!stack.empty()) {
      auto [o, clip] = stack.back();
      stack.pop_back();
      // Skipping here drops the whole subtree, because children are pushed only further down.
      if (!Live(*o)) continue;
      UiRect* rect = o->getComponent<UiRect>();
      ScrollView* scroll = o->getComponent<ScrollView>();
      if (scroll && !scroll->enabled()) scroll = nullptr;
      const ClipRect inner = ClipBelow(rect, scroll, clip);
      // Pushed last to first, so the first child is popped first and the list keeps drawing order.
      // This comes before the rect test, so children of an object without a UiRect are still
      // visited.
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back({*it, inner});
      if (!rect) continue;
      const UiImage* image = o->getComponent<UiImage>();
      const UiButton* button = o->getComponent<UiButton>();
      const bool blocks = (image && image->enabled() && image->raycastTarget) || (button && button->enabled());
      // A scroll view with no image is listed too: it does not block the pointer, but it can be
      // dragged and it needs its glide.
      if (blocks || scroll) hits.push_back({o, rect, scroll, blocks, clip});
    }
  }
  return hits;
}

UiButton* UiSystem::buttonAt(const std::vector<Hit>& hits, const Vec2& pointer) {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (!it->blocks || !it->contains(pointer)) continue;
    UiButton* button = ButtonAbove(it->object);
    // The first blocking element decides. An image with no button above it, or with an unusable
    // one, gives null rather than letting the press through to what lies beneath.
    return button && button->enabled() && button->interactable && Live(*button->gameObject()) ? button : nullptr;
  }
  return nullptr;
}

UiSlider* UiSystem::sliderAt(const std::vector<Hit>& hits, const Vec2& pointer) {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (!it->blocks || !it->contains(pointer)) continue;
    // Unlike the button search, this climbs past a disabled slider to an enabled one further up.
    for (GameObject* o = it->object; o; o = o->parent())
      if (auto* slider = o->getComponent<UiSlider>(); slider && slider->enabled()) return slider;
    return nullptr;
  }
  return nullptr;
}

// The scroll view around the topmost element under the pointer: what covers a list keeps it still.
ScrollView* UiSystem::scrollViewAt(const std::vector<Hit>& hits, const Vec2& pointer) {
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (!it->contains(pointer)) continue;
    for (GameObject* o = it->object; o; o = o->parent())
      if (auto* view = o->getComponent<ScrollView>(); view && view->enabled()) return view;
    return nullptr;
  }
  return nullptr;
}

void UiSystem::setPressed(Scene& scene, UiButton* button) {
  // The old button's flag is cleared before the new one is set, so pressing the same button again
  // still leaves it pressed, and null just lets go.
  if (GameObject* old = pressedButton_ ? scene.findById(pressedButton_) : nullptr)
    if (auto* b = old->getComponent<UiButton>()) b->pressed_ = false;
  pressedButton_ = button ? button->gameObject()->id() : 0;
  if (button) button->pressed_ = true;
}

// A held button looks pressed only while the pointer is on it: sliding off shows the release would cancel.
void UiSystem::showHeld(Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer) {
  GameObject* object = pressedButton_ ? scene.findById(pressedButton_) : nullptr;
  // pressedButton_ stays set while the pointer is away, so sliding back on shows the press again
  // and a release there still clicks.
  if (auto* button = object ? object->getComponent<UiButton>() : nullptr) button->pressed_ = buttonAt(hits, pointer) == button;
}

void UiSystem::press(Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer) {
  setPressed(scene, buttonAt(hits, pointer));
  UiSlider* slider = sliderAt(hits, pointer);
  dragSlider_ = slider ? slider->gameObject()->id() : 0;
  // The slider jumps to the pointer on the press itself, without waiting for any travel.
  if (slider) slider->follow(pointer);
  ScrollView* view = scrollViewAt(hits, pointer);
  dragView_ = view ? view->gameObject()->id() : 0;
  dragStart_ = pointer;
  dragMoved_ = false;
  if (!view) return;
  view->velocity = Vec2(0.0f);  // a touch stops a glide
  view->lastPointer_ = pointer;
}

void UiSystem::drag(Scene& scene, const Vec2& pointer, float deltaTime) {
  GameObject* object = dragView_ ? scene.findById(dragView_) : nullptr;
  ScrollView* view = object ? object->getComponent<ScrollView>() : nullptr;
  GameObject* content = view ? LiveContent(*view) : nullptr;
  if (!content) return;
  // Once set, dragMoved_ holds until the next press, so coming back near the start does not end
  // the scroll.
  if (!dragMoved_ && glm::length(pointer - dragStart_) > kDragThreshold) {
    dragMoved_ = true;
    view->dragging_ = true;
    // Scrolling never clicks: a press inside the view is given up.
    GameObject* pressed = pressedButton_ ? scene.findById(pressedButton_) : nullptr;
    if (pressed && IsInside(pressed, object)) setPressed(scene, nullptr);
  }
  if (!dragMoved_) return;
  // lastPointer_ has not moved since the press, so the first step past the threshold covers the
  // whole travel and the content catches up with the pointer.
  const Vec2 offset = PixelsToLocal(*content, pointer - view->lastPointer_);
  view->lastPointer_ = pointer;
  if (deltaTime > 0.0f) {
    const Vec2 measured = offset / deltaTime;
    // Smooths the speed the glide will start with: a 0.02 s frame moves it a fifth of the way to
    // the measured value, and frames of 0.1 s or more take that value outright.
    view->velocity = glm::mix(view->velocity, measured, std::min(1.0f, deltaTime * 10.0f));
  }
  // Comes after the speed update, so that an axis stopped by its limit ends the frame with no
  // speed.
  MoveContent(*view, *content, offset);
}

void UiSystem::slide(Scene& scene, const Vec2& pointer) {
  GameObject* object = dragSlider_ ? scene.findById(dragSlider_) : nullptr;
  if (auto* slider = object ? object->getComponent<UiSlider>() : nullptr) slider->follow(pointer);
}

void UiSystem::release(Scene& scene, const std::vector<Hit>& hits, const Vec2& pointer) {
  dragSlider_ = 0;
  GameObject* pressed = pressedButton_ ? scene.findById(pressedButton_) : nullptr;
  UiButton* button = pressed ? pressed->getComponent<UiButton>() : nullptr;
  // The button was fetched above because this clears its id. All held state is reset before the
  // click handler runs.
  setPressed(scene, nullptr);
  if (GameObject* object = dragView_ ? scene.findById(dragView_) : nullptr)
    if (auto* view = object->getComponent<ScrollView>()) view->dragging_ = false;
  dragView_ = 0;
  if (button && buttonAt(hits, pointer) == button && button->onClick) {
    auto onClick = button->onClick;  // a copy: the handler may destroy the button
    onClick();
  }
}

void UiSystem::glide(ScrollView& view, float deltaTime) {
  GameObject* content = LiveContent(view);
  if (!content) return;
  if (!view.dragging_ && deltaTime > 0.0f && glm::length(view.velocity) > 0.0f) {
    const Vec2 offset = view.velocity * deltaTime;
    // The rate is the share of speed left after one second: 0.25 leaves half after 0.5 s. Using
    // the time as the exponent makes the slowdown the same at any frame rate.
    view.velocity *= std::pow(std::clamp(view.decelerationRate, 0.0f, 1.0f), deltaTime);
    if (glm::length(view.velocity) < kRestSpeed) view.velocity = Vec2(0.0f);
    MoveContent(view, *content, offset);
  } else {
    // A zero move still clamps, which brings the content back inside if it or its limits have
    // changed.
    MoveContent(view, *content, Vec2(0.0f));
  }
}

bool UiSystem::dispatch(Scene& scene, const Input& input, float deltaTime) {
  const std::vector<Hit> hits = collectHits(scene);
  const Vec2 pointer = input.mousePosition();
  overUi_ = false;
  for (const Hit& h : hits)
    if (h.blocks && h.contains(pointer)) overUi_ = true;

  // The press comes first so the steps below already see what it holds; a press and release within
  // one frame still make a click.
  if (input.getMouseButtonDown(0)) press(scene, hits, pointer);
  showHeld(scene, hits, pointer);
  // The frame of the release still scrolls, so the last bit of travel counts.
  if (dragView_ && (input.getMouseButton(0) || input.getMouseButtonUp(0))) drag(scene, pointer, deltaTime);
  if (dragSlider_ && input.getMouseButton(0)) slide(scene, pointer);
  // The second test lets go of whatever is still held when the button is up but no release was
  // reported.
  if (input.getMouseButtonUp(0) || (!input.getMouseButton(0) && (pressedButton_ || dragView_ || dragSlider_)))
    release(scene, hits, pointer);
  for (const Hit& h : hits)
    if (h.scroll) glide(*h.scroll, deltaTime);
  return overUi_;
}

bool UiSystem::takeBack(Scene& scene) {
  const std::vector<Canvas*> canvases = TopCanvases(scene);
  // From the topmost canvas down: the first one with a handler takes the back action and those
  // below do not hear of it.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    GameObject* root = canvas->gameObject();
    if (!canvas->onBack || !canvas->enabled() || root->destroyed() || !root->activeInHierarchy()) continue;
    auto onBack = canvas->onBack;  // a copy: the handler may destroy the layer
    onBack();
    return true;
  }
  return false;
}

}  // namespace eng
