// UiSystem: the keyboard's and game controllers' focus over what a tap could press.
#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_hit.h"

namespace eng {

namespace {

constexpr float kFirstRepeat = 0.4f;   // seconds a direction is held before it repeats
constexpr float kNextRepeat = 0.11f;   // and then between repeats
constexpr float kFlashSeconds = 0.12f;  // a button pressed by the focus looks pressed this long
constexpr float kSliderStep = 0.1f;
constexpr float kStickHeld = 0.5f;

Vec2 Centre(const Vec4& r) { return Vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f); }

// The direction held now: the arrow keys, else the D-pad, else the left stick (y up).
Vec2 HeldDirection(const Input& input) {
  const struct {
    Key key;
    PadButton pad;
    Vec2 direction;
  } ways[] = {{Key::Up, PadButton::DpadUp, {0.0f, 1.0f}},
              {Key::Down, PadButton::DpadDown, {0.0f, -1.0f}},
              {Key::Left, PadButton::DpadLeft, {-1.0f, 0.0f}},
              {Key::Right, PadButton::DpadRight, {1.0f, 0.0f}}};
  for (const auto& way : ways)
    if (input.getKey(way.key) || input.getPadButton(way.pad)) return way.direction;
  const float x = input.getPadAxis(PadAxis::LeftX), y = input.getPadAxis(PadAxis::LeftY);
  if (std::max(std::fabs(x), std::fabs(y)) < kStickHeld) return Vec2(0.0f);
  return std::fabs(x) >= std::fabs(y) ? Vec2(x > 0.0f ? 1.0f : -1.0f, 0.0f) : Vec2(0.0f, y > 0.0f ? -1.0f : 1.0f);
}

// The ring's corner for a button: what it asks for, else its rounded rectangle's, else a picture's fifth.
float RingCorner(const GameObject& object, const UiRect& rect, const Vec4& screen) {
  const float pixelsPerUnit = rect.size.y > 0.0f ? screen.w / rect.size.y : 1.0f;
  const auto* button = object.getComponent<UiButton>();
  if (button && button->focusCornerRadius >= 0.0f) return button->focusCornerRadius * pixelsPerUnit;
  const auto* image = object.getComponent<UiImage>();
  if (image && !image->sprite && image->cornerRadius > 0.0f) return image->cornerRadius * pixelsPerUnit;
  return std::min(screen.z, screen.w) * 0.2f;
}

}  // namespace

void UiSystem::addFocusSource(const GameObject& owner, FocusSource& source) {
  sources_.push_back({owner.id(), &source});
}

UiSystem::NavInput UiSystem::readNav(const Input& input, float deltaTime) {
  NavInput nav;
  const Vec2 held = HeldDirection(input);
  if (held != heldDirection_) {
    heldDirection_ = held;
    nav.direction = held;
    repeatIn_ = kFirstRepeat;
  } else if (held != Vec2(0.0f) && (repeatIn_ -= deltaTime) <= 0.0f) {
    nav.direction = held;
    repeatIn_ = kNextRepeat;
  }
  nav.press = input.getKeyDown(Key::Return) || input.getKeyDown(Key::Space) || input.getPadButtonDown(PadButton::A);
  if (input.getKeyDown(Key::Tab)) nav.cycle = input.getKey(Key::Shift) ? -1 : 1;
  if (input.getPadButtonDown(PadButton::RightShoulder)) nav.cycle = 1;
  if (input.getPadButtonDown(PadButton::LeftShoulder)) nav.cycle = -1;
  return nav;
}

// The buttons and sliders that a tap on their middle would press: nothing covers them.
std::vector<FocusTarget> UiSystem::widgetTargets(Scene& scene, const std::vector<Hit>& hits) const {
  std::vector<FocusTarget> targets;
  for (const Hit& h : hits) {
    if (!h.blocks) continue;
    const auto* button = h.object->getComponent<UiButton>();
    const auto* slider = h.object->getComponent<UiSlider>();
    const bool pressable = button && button->enabled() && button->interactable;
    if (!pressable && !(slider && slider->enabled())) continue;
    const Vec4 rect = h.rect->screenRect();
    const Vec2 middle = Centre(rect);
    if (!h.contains(middle)) continue;  // scrolled out of its view
    if (pressable ? buttonAt(hits, middle) != button : sliderAt(hits, middle) != slider) continue;
    targets.push_back({h.object->id(), nullptr, rect, middle, RingCorner(*h.object, *h.rect, rect),
                       button ? button->focusPriority : 0});
  }
  return targets;
}

void UiSystem::sourceTargets(Scene& scene, const std::vector<Hit>& hits, std::vector<FocusTarget>& out,
                             const FocusTarget* only) {
  std::erase_if(sources_, [&](const SourceEntry& s) {
    const GameObject* owner = scene.findById(s.owner);
    return !owner || owner->destroyed();
  });
  std::vector<FocusTarget> offered;
  for (const SourceEntry& s : sources_) {
    if (only && only->source != s.source) continue;
    if (!only) s.source->focusTargets(offered);
    else if (auto target = s.source->focusTarget(only->key)) offered.push_back(*target);
  }
  // What lies under a panel or a dialog is not the player's to take.
  for (FocusTarget& t : offered) {
    const bool covered = std::any_of(hits.begin(), hits.end(), [&](const Hit& h) { return h.blocks && h.contains(t.point); });
    if (!covered) out.push_back(t);
  }
}

void UiSystem::pressFocused(Scene& scene, const FocusTarget& target) {
  if (target.source) {
    target.source->activate(target.key);
    return;
  }
  GameObject* object = scene.findById(target.key);
  auto* button = object ? object->getComponent<UiButton>() : nullptr;
  if (!button || !button->onClick) return;
  button->pressed_ = true;
  flashButton_ = target.key;
  flashLeft_ = kFlashSeconds;
  auto onClick = button->onClick;  // a copy: the handler may destroy the button
  onClick();
}

// Left and right move a focused slider instead of the focus.
bool UiSystem::slideFocused(Scene& scene, const FocusTarget& target, float step) {
  GameObject* object = target.source ? nullptr : scene.findById(target.key);
  auto* slider = object ? object->getComponent<UiSlider>() : nullptr;
  if (!slider) return false;
  const float before = slider->value();
  slider->setValue(before + step);
  if (slider->value() != before && slider->onValueChanged) slider->onValueChanged(slider->value());
  return true;
}

void UiSystem::endFlash(Scene& scene, float deltaTime) {
  if (!flashButton_ || (flashLeft_ -= deltaTime) > 0.0f) return;
  if (GameObject* object = scene.findById(flashButton_))
    if (auto* button = object->getComponent<UiButton>(); button && object->id() != pressedButton_) button->pressed_ = false;
  flashButton_ = 0;
}

// The focus's targets now: the widgets, and of the sources the focused target alone unless `all`
// are asked for (or it is gone, when the focus needs them all to find the nearest).
void UiSystem::refreshFocus(Scene& scene, bool all) {
  const std::vector<Hit> hits = collectHits(scene);
  std::vector<FocusTarget> targets = widgetTargets(scene, hits);
  const FocusTarget* now = focus_.focused();
  const bool onSource = now && now->source && !all;
  const FocusTarget focused = onSource ? *now : FocusTarget{};
  sourceTargets(scene, hits, targets, onSource ? &focused : nullptr);
  focus_.refresh(std::move(targets));
  if (!onSource || focus_.on(focused.source, focused.key)) return;
  std::vector<FocusTarget> every = widgetTargets(scene, hits);
  sourceTargets(scene, hits, every, nullptr);
  focus_.refresh(std::move(every));
}

void UiSystem::navigate(Scene& scene, const Input& input, float deltaTime) {
  endFlash(scene, deltaTime);
  const bool wasShown = focusShown_;
  focusShown_ = scene.focusNavigation() && input.lastDevice() != InputDevice::Pointer;
  const NavInput nav = readNav(input, deltaTime);
  if (!focusShown_) return;
  ringTime_ = wasShown ? ringTime_ + deltaTime : 0.0f;
  refreshFocus(scene, !wasShown || nav.any());
  // The first press after the pointer only shows where the focus is.
  if (!wasShown) return;
  if (nav.cycle != 0) {
    const bool taken = std::any_of(sources_.begin(), sources_.end(), [&](const SourceEntry& s) { return s.source->cycle(nav.cycle); });
    if (!taken) focus_.step(nav.cycle);
  }
  if (const FocusTarget* target = focus_.focused(); target && nav.direction != Vec2(0.0f)) {
    const bool slid = nav.direction.y == 0.0f && slideFocused(scene, *target, nav.direction.x * kSliderStep);
    if (!slid) focus_.move(nav.direction);
  }
  if (const FocusTarget* target = focus_.focused(); target && nav.press) {
    const FocusTarget pressed = *target;  // the press may change the targets
    pressFocused(scene, pressed);
  }
}

void UiSystem::settleFocus(Scene& scene) {
  if (focusShown_) refreshFocus(scene, false);
}

std::optional<FocusRing> UiSystem::focusRing() const {
  const FocusTarget* target = focusedTarget();
  if (!target) return std::nullopt;
  return FocusRing{target->rect, target->cornerRadius, ringTime_};
}

}  // namespace eng
