// Geometric piles: pyramids, towers, walls, crosses, rings, arches, hearts,
// stars, spheres and friends. Sizes grow the pile roughly evenly in every direction.
#include <algorithm>
#include <cmath>

#include "levels/shape_library.h"

namespace levels {

namespace {

// Fills an upright silhouette given by `inside(x, y)` over x in [-half, half], y in [0, height).
template <typename Inside>
VoxelShape Upright(int half, int height, int depth, Inside inside) {
  VoxelShape shape;
  for (int y = 0; y < height; ++y)
    for (int x = -half; x <= half; ++x)
      if (inside(x, y))
        for (int z = -(depth - 1) / 2; z <= depth / 2; ++z) shape.addTile(x, y, z);
  return shape;
}

bool InStar(double x, double y, double outer, double inner) {
  // Point in a five-pointed star polygon, one point straight up.
  constexpr double kPi = 3.14159265358979;
  double px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = kPi / 2 + i * kPi / 5;
    px[i] = r * std::cos(a);
    py[i] = r * std::sin(a);
  }
  bool in = false;
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
  return in;
}

}  // namespace

VoxelShape ShapeLibrary::Pyramid(int size, bool hollow) {
  // Half-offset layers: every tile rests on four below it, as mahjong piles do.
  const int base = size + 1;
  VoxelShape shape;
  for (int k = 0; k < base; ++k) {
    const int n = base - k;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        const bool border = i == 0 || j == 0 || i == n - 1 || j == n - 1;
        if (hollow && !border && k + 1 < base) continue;
        shape.addHalf(2 * i - (base - 1) + k, 2 * k, 2 * j - (base - 1) + k);
      }
  }
  return shape;
}

VoxelShape ShapeLibrary::StepPyramid(int size) {
  const int base = size + 2;
  VoxelShape shape;
  for (int k = 0; base - 2 * k > 0; ++k) {
    const int n = base - 2 * k;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) shape.addTile(i - (base - 1) / 2 + k, k, j - (base - 1) / 2 + k);
  }
  return shape;
}

VoxelShape ShapeLibrary::Tower(int size) {
  static constexpr int kWidth[] = {3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6};
  static constexpr int kHeight[] = {4, 5, 6, 5, 6, 7, 6, 7, 8, 7, 8};
  return Box(kWidth[size - 1], kHeight[size - 1], kWidth[size - 1], true);
}

VoxelShape ShapeLibrary::Wall(int size) {
  const int length = 5 + size, height = 2 + (size + 1) / 2;
  VoxelShape shape;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < length; ++x) {
      const bool window = y == height - 2 && y > 0 && x % 3 == 1 && x > 0 && x < length - 1;
      if (window) continue;
      for (int z = 0; z < 2; ++z) shape.addTile(x, y, z);
    }
  for (int x = 0; x < length; x += 2) shape.addTile(x, height, 0), shape.addTile(x, height, 1);
  return shape;
}

VoxelShape ShapeLibrary::Cross(int size) {
  const int arm = size + 1, w = size >= 3 ? 1 : 0, depth = 1 + (size + 1) / 2;
  return Upright(arm, 2 * arm + 1, depth, [&](int x, int y) {
    return (std::abs(x) <= w) || (std::abs(y - arm - (arm + 1) / 3) <= w);
  });
}

VoxelShape ShapeLibrary::Ring(int size) {
  const double outer = 2.6 + size, inner = outer - 1.8 - size / 3.0;
  const int depth = 1 + (size + 1) / 2;
  const int half = static_cast<int>(outer);
  return Upright(half, 2 * half + 1, depth, [&](int x, int y) {
    const double d = std::hypot(x, y - half);
    return d <= outer && d >= inner;
  });
}

VoxelShape ShapeLibrary::Arch(int size) {
  const double outer = 3.6 + size, inner = outer - 2.2;
  const int pillar = 1 + size / 2, half = static_cast<int>(outer), depth = 2 + size / 2;
  return Upright(half, pillar + half + 1, depth, [&](int x, int y) {
    if (y < pillar) return std::abs(x) >= inner && std::abs(x) <= outer;
    const double d = std::hypot(x, y - pillar);
    return d <= outer && d >= inner;
  });
}

VoxelShape ShapeLibrary::Heart(int size) {
  const double scale = 2.4 + 0.9 * size;
  const int half = static_cast<int>(scale * 1.2), height = static_cast<int>(scale * 2.3) + 1;
  const int depth = 1 + size / 2;
  return Upright(half, height, depth, [&](int x, int y) {
    const double u = x / scale, v = (y - scale * 1.05) / scale;
    const double a = u * u + v * v - 1.0;
    return a * a * a - u * u * v * v * v <= 0.0;
  });
}

VoxelShape ShapeLibrary::Star(int size) {
  const double outer = 3.2 + 1.1 * size, inner = outer * 0.45;
  const int half = static_cast<int>(outer), depth = 1 + size / 2;
  return Upright(half, 2 * half + 1, depth, [&](int x, int y) { return InStar(x, y - outer * 0.95, outer, inner); });
}

VoxelShape ShapeLibrary::Sphere(int size) {
  const double r = 1.6 + 0.5 * size;
  const int half = static_cast<int>(r);
  VoxelShape shape;
  for (int y = -half; y <= half; ++y)
    for (int x = -half; x <= half; ++x)
      for (int z = -half; z <= half; ++z)
        if (x * x + y * y + z * z <= r * r) shape.addTile(x, y + half, z);
  return shape;
}

VoxelShape ShapeLibrary::Diamond(int size) {
  const int r = size + 1;
  VoxelShape shape;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      for (int z = -r; z <= r; ++z)
        if (std::abs(x) + std::abs(y) + std::abs(z) <= r) shape.addTile(x, y + r, z);
  return shape;
}

VoxelShape ShapeLibrary::Donut(int size) {
  const double major = 2.5 + size, minor = 1.2 + size * 0.2;
  const int half = static_cast<int>(major + minor);
  VoxelShape shape;
  for (int y = 0; y <= 2 * static_cast<int>(minor); ++y)
    for (int x = -half; x <= half; ++x)
      for (int z = -half; z <= half; ++z) {
        const double ring = std::hypot(x, z) - major, up = y - minor;
        if (ring * ring + up * up <= minor * minor + 0.3) shape.addTile(x, y, z);
      }
  return shape;
}

VoxelShape ShapeLibrary::Cone(int size) {
  const double radius = 1.8 + 0.8 * size;
  const int height = 3 + size, half = static_cast<int>(radius);
  VoxelShape shape;
  for (int y = 0; y < height; ++y) {
    const double r = radius * (1.0 - static_cast<double>(y) / height) + 0.35;
    for (int x = -half; x <= half; ++x)
      for (int z = -half; z <= half; ++z)
        if (std::hypot(x, z) <= r) shape.addTile(x, y, z);
  }
  return shape;
}

VoxelShape ShapeLibrary::Stairs(int size) {
  const int steps = 3 + size, width = 2 + size / 2;
  VoxelShape shape;
  for (int s = 0; s < steps; ++s)
    for (int y = 0; y <= s; ++y)
      for (int z = 0; z < width; ++z) shape.addTile(s - steps / 2, y, z);
  return shape;
}

VoxelShape ShapeLibrary::Box(int w, int h, int d, bool battlements) {
  VoxelShape shape("block");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int z = 0; z < d; ++z) shape.addTile(x, y, z);
  if (battlements)
    for (int x = 0; x < w; ++x)
      for (int z = 0; z < d; ++z) {
        const bool rim = x == 0 || z == 0 || x == w - 1 || z == d - 1;
        if (rim && (x + z) % 2 == 0) shape.addTile(x, h, z);
      }
  shape.settle();
  shape.trimToTriples();
  return shape;
}

VoxelShape ShapeLibrary::Frame(int size) {
  // The edges of a box: every tile is in plain view.
  const int n = 3 + size;
  VoxelShape shape;
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y)
      for (int z = 0; z < n; ++z) {
        const int onEdge = (x == 0 || x == n - 1) + (y == 0 || y == n - 1) + (z == 0 || z == n - 1);
        if (onEdge >= 2) shape.addTile(x, y, z);
      }
  return shape;
}

}  // namespace levels
