#pragma once
// Signed-distance builders for the baker's drawing: primitives, outlines and
// set operations, all in pixels of the picture being drawn.
#include <vector>

#include "image.h"

namespace bake::shapes {

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float rx, float ry);
Shape RoundRect(Vec2 centre, Vec2 half, float radius);
Shape RectBox(float x0, float y0, float x1, float y1, float radius = 0.0f);
Shape Capsule(Vec2 a, Vec2 b, float radius);
Shape Polygon(std::vector<Vec2> points);
// A stroke along a circle from angle a0 to a1 (radians, y down), round caps.
Shape Arc(Vec2 centre, float radius, float a0, float a1, float halfWidth);
Shape Star(Vec2 centre, float outer, float inner, int points, float rotation = 0.0f);
Shape Triangle(Vec2 a, Vec2 b, Vec2 c);

Shape Outline(Shape s, float halfWidth);   // a band centred on the edge
Shape Grow(Shape s, float by);             // negative shrinks
Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> all);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// The shape rotated by `angle` about `pivot`.
Shape Rotated(Shape s, Vec2 pivot, float angle);
Shape Scaled(Shape s, Vec2 pivot, float factor);
Shape Moved(Shape s, Vec2 by);

}  // namespace bake::shapes
