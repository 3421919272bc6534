#pragma once
// Small tools for the layouts that canvases run whenever the window changes
// (eng::Canvas::addLayout): boxes of the window in reference units, placing
// objects, rows and columns, fitting, and groups kept as they were built.
//
// A panel is built once at its designed places; its layout then puts each of
// its objects where it belongs for the frame it is given (portrait or
// landscape, any size), setting every position it owns, so running it twice
// changes nothing.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

namespace layout {

using eng::GameObject;
using eng::UiFrame;
using eng::Vec2;

// A rectangle in reference units (centre of the window at 0).
struct Box {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;

  static Box Of(const UiFrame& frame) { return {frame.left(), frame.bottom(), frame.right(), frame.top()}; }
  Vec2 centre() const { return {(left + right) * 0.5f, (bottom + top) * 0.5f}; }
  Vec2 size() const { return {right - left, top - bottom}; }
  Box inset(float by) const { return {left + by, bottom + by, right - by, top - by}; }
  bool contains(const Box& inner) const;
};

// Sets an object's local position (its depth kept) and uniform scale, touching only what changed.
void Place(GameObject* object, Vec2 at, float scale = 1.0f);
// Sets the size of an object's UI rectangle.
void Resize(GameObject* object, Vec2 size);
// Slot i of `count` slots `pitch` apart, centred on `centre`: left to right, or top to bottom.
Vec2 InRow(Vec2 centre, float pitch, int i, int count);
Vec2 InColumn(Vec2 centre, float pitch, int i, int count);
// The scale at which something of `natural` size fits `room`, at most `most`.
float Fit(Vec2 natural, Vec2 room, float most = 1.0f);
// The object's UI rectangle on its canvas, in the canvas's reference units.
Box BoxOnCanvas(const GameObject& object);

// Objects of a panel as they were built; placed together, moved and scaled about
// the design's origin, as if they had one parent. The members live as long as the
// layout that places them (they belong to its canvas).
class Group {
 public:
  // Remembers the object's built position and scale.
  void add(GameObject* object);
  // Every member at origin + built position × scale, at built scale × scale.
  void place(Vec2 origin, float scale) const;

 private:
  struct Member {
    GameObject* object;
    eng::Vec3 position;
    eng::Vec3 scale;
  };
  std::vector<Member> members_;
};

// Objects with a designed place for portrait windows and another for landscape
// ones, placed together about an origin at one scale (the rest of a panel that
// two fixed designs serve).
class Spots {
 public:
  void add(GameObject* object, Vec2 portrait, Vec2 landscape);
  void place(bool landscape, Vec2 origin, float scale) const;

 private:
  struct Spot {
    GameObject* object;
    Vec2 portrait, landscape;
  };
  std::vector<Spot> spots_;
};

// The canvas component on `canvasObject`; adds the layout, which runs at once.
void OnLayout(GameObject* canvasObject, eng::Canvas::Layout layout);

}  // namespace layout
