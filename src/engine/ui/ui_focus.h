#pragma once
// Keyboard and game-controller focus: one target at a time among what a tap
// could press now (the UI's buttons and sliders, and what game objects offer,
// such as the tiles of a board), moved to the nearest target on screen in the
// direction asked, or in reading order.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class FocusSource;

// Something the focus can rest on, in window pixels (origin bottom left).
struct FocusTarget {
  std::uint64_t key = 0;          // a widget's object id, or the source's own key
  FocusSource* source = nullptr;  // null for the UI's own buttons and sliders
  Vec4 rect{0.0f};                // x, y, w, h: the ring goes round it
  Vec2 point{0.0f};               // where a tap would press it: the focus moves from and to here
  float cornerRadius = 0.0f;      // of the ring, pixels (half the rectangle's side: a circle)
  int priority = 0;               // the focus starts on the highest (in reading order among equals)
};

// Targets that live outside the UI, offered by a game object that the UI system knows (UiSystem::addFocusSource).
class FocusSource {
 public:
  virtual ~FocusSource() = default;
  // Every target it offers now.
  virtual void focusTargets(std::vector<FocusTarget>& out) = 0;
  // One of its targets as it stands now; nothing once that can no longer be pressed.
  virtual std::optional<FocusTarget> focusTarget(std::uint64_t key) = 0;
  virtual void activate(std::uint64_t key) = 0;
  // Tab and the shoulder buttons: true when the source took them (a board lights its next pile).
  virtual bool cycle(int step) { return false; }
};

class UiFocus {
 public:
  // The targets of this frame, all of them. The focus keeps its target; when that has gone,
  // it goes to the target of the same source nearest to where it was, else to the first one.
  void refresh(std::vector<FocusTarget> targets);
  // The nearest target on screen in `direction` (unit, y up); false when none lies that way.
  bool move(Vec2 direction);
  // The next (+1) or previous (-1) target in reading order, wrapping round.
  void step(int delta);
  // The target the focus is on, or null.
  const FocusTarget* focused() const;
  // Whether the focus is on this one target now.
  bool on(const FocusSource* source, std::uint64_t key) const;

 private:
  struct Key {
    const FocusSource* source = nullptr;
    std::uint64_t key = 0;
  };
  // The first by priority, then reading order.
  int firstTarget() const;
  int find(const Key& key) const;
  void focusOn(int index);
  std::vector<int> readingOrder() const;

  std::vector<FocusTarget> targets_;
  std::optional<Key> focus_;
  int index_ = -1;        // of the focused target in targets_
  bool chosen_ = false;   // the player moved it there (or from there)
  Vec2 lastPoint_{0.0f};  // where the focus last was
};

}  // namespace eng
