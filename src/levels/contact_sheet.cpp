#include "levels/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "levels/level_layout.h"
#include "levels/level_plan.h"
#include "levels/shape_library.h"
#include "levels/solve_report.h"
#include "levels/table_name.h"

namespace levels {

namespace {

constexpr int kPanel = 240;
constexpr int kColumns = 8;

struct Rgb {
  float r, g, b;
};

// A picture held as 8-bit RGBA, written out through SDL_image.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<std::size_t>(w) * h * 4) {}

  void Fill(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y) {
      const float t = static_cast<float>(y - y0) / std::max(1, y1 - y0);
      const Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t};
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) Put(x, y, c);
    }
  }

  // A convex polygon, filled by testing every pixel of its box against its edges.
  void Polygon(const std::vector<eng::Vec2>& p, Rgb fill, Rgb edge) {
    float lx = 1e9f, ly = 1e9f, hx = -1e9f, hy = -1e9f;
    for (const eng::Vec2& v : p) lx = std::min(lx, v.x), ly = std::min(ly, v.y), hx = std::max(hx, v.x), hy = std::max(hy, v.y);
    const float sign = Area(p) >= 0.0f ? 1.0f : -1.0f;
    for (int y = std::max(0, static_cast<int>(ly)); y <= std::min(h_ - 1, static_cast<int>(hy)); ++y)
      for (int x = std::max(0, static_cast<int>(lx)); x <= std::min(w_ - 1, static_cast<int>(hx)); ++x) {
        const eng::Vec2 q(x + 0.5f, y + 0.5f);
        float nearest = 1e9f;
        bool inside = true;
        for (std::size_t i = 0; i < p.size() && inside; ++i) {
          const eng::Vec2 a = p[i], b = p[(i + 1) % p.size()];
          const eng::Vec2 ab = b - a;
          const float cross = sign * (ab.x * (q.y - a.y) - ab.y * (q.x - a.x)) / std::max(glm::length(ab), 1e-4f);
          inside = cross >= 0.0f;
          nearest = std::min(nearest, cross);
        }
        if (inside) Put(x, y, nearest < 0.9f ? edge : fill);
      }
  }

  bool Save(const std::string& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  static float Area(const std::vector<eng::Vec2>& p) {
    float a = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a;
  }
  void Put(int x, int y, Rgb c) {
    std::uint8_t* px = &pixels_[(static_cast<std::size_t>(y) * w_ + x) * 4];
    px[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f);
    px[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f);
    px[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f);
    px[3] = 255;
  }

  int w_, h_;
  std::vector<std::uint8_t> pixels_;
};

struct Face {
  std::array<eng::Vec3, 4> corners;
  eng::Vec3 normal;
  float depth;
  int colour;
};

// One tile to draw: centre in tile steps, its turn, and which palette colour.
struct Cube {
  eng::Vec3 centre;
  eng::Quat rotation;
  int colour;
};

std::vector<Cube> CubesOf(const VoxelShape& shape, int colour) {
  std::vector<Cube> cubes;
  for (const HalfCell& t : shape.tiles())
    cubes.push_back({eng::Vec3(t.x * 0.5f, t.y * 0.5f, t.z * 0.5f), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), colour});
  return cubes;
}

std::vector<Cube> CubesOf(const LevelLayout& layout) {
  std::vector<Cube> cubes;
  const float pitch = GridPitch();
  for (const LevelLayout::Tile& t : layout.tiles) {
    const LevelLayout::Anchor& a = layout.shapes[t.shape];
    const eng::Quat q = eng::QuatFromEuler(a.euler);
    cubes.push_back({(a.position + q * t.local) / pitch, q, t.shape});
  }
  return cubes;
}

// The cube faces that look towards the camera, farthest first.
std::vector<Face> VisibleFaces(const std::vector<Cube>& cubes, const eng::Vec3& eye) {
  static const std::array<eng::Vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
  std::vector<Face> faces;
  const float half = 0.46f;
  for (const Cube& cube : cubes)
    for (const eng::Vec3& axis : normals) {
      const eng::Vec3 n = cube.rotation * axis;
      const eng::Vec3 centre = cube.centre + n * half;
      if (glm::dot(n, eye - centre) <= 0.0f) continue;
      const eng::Vec3 u = cube.rotation * (std::abs(axis.y) > 0.5f ? eng::Vec3(1, 0, 0) : eng::Vec3(0, 1, 0));
      const eng::Vec3 v = glm::cross(n, u);
      Face f;
      f.corners = {centre + (u + v) * half, centre + (u - v) * half, centre + (-u - v) * half, centre + (-u + v) * half};
      f.normal = n;
      f.depth = glm::length(eye - centre);
      f.colour = cube.colour;
      faces.push_back(f);
    }
  std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  return faces;
}

// Draws the cubes into the panel at (px, py), seen from the camera angles given.
void DrawPile(Canvas& canvas, const std::vector<Cube>& cubes, int px, int py, float yaw, float tilt) {
  static const Rgb kPalette[] = {{0.93f, 0.89f, 0.76f}, {0.36f, 0.72f, 0.56f}, {0.95f, 0.74f, 0.36f},
                                 {0.55f, 0.75f, 0.90f}, {0.90f, 0.55f, 0.55f}, {0.75f, 0.65f, 0.90f}};
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (const Cube& c : cubes) lo = glm::min(lo, c.centre), hi = glm::max(hi, c.centre);
  const eng::Vec3 centre = (lo + hi) * 0.5f;
  const float extent = glm::length(hi - lo) * 0.5f + 1.0f;
  const eng::Quat rotation = eng::QuatFromEuler({tilt, yaw, 0.0f});
  const eng::Vec3 forward = rotation * eng::Vec3(0, 0, 1), up = rotation * eng::Vec3(0, 1, 0),
                  right = rotation * eng::Vec3(1, 0, 0);
  const float distance = extent * 3.2f;
  const eng::Vec3 eye = centre - forward * distance;
  // The pile's extent fills a little less than the panel.
  const float focal = kPanel * 0.5f / (extent / distance * 1.1f);
  auto project = [&](const eng::Vec3& p) {
    const eng::Vec3 d = p - eye;
    const float z = std::max(glm::dot(d, forward), 0.1f);
    return eng::Vec2(px + kPanel * 0.5f + glm::dot(d, right) / z * focal, py + kPanel * 0.5f - glm::dot(d, up) / z * focal);
  };
  const eng::Vec3 light = glm::normalize(eng::Vec3(-0.4f, 0.9f, -0.6f));
  for (const Face& f : VisibleFaces(cubes, eye)) {
    const Rgb body = kPalette[f.colour % 6];
    const float shade = 0.55f + 0.45f * std::max(0.0f, glm::dot(f.normal, light));
    const Rgb fill{body.r * shade, body.g * shade, body.b * shade};
    const Rgb edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f};
    std::vector<eng::Vec2> poly;
    for (const eng::Vec3& c : f.corners) poly.push_back(project(c));
    canvas.Polygon(poly, fill, edge);
  }
}

std::vector<ShapeRecipe> SheetShapes() {
  return {{ShapeKind::Pyramid, 5, false, 0}, {ShapeKind::StepPyramid, 4, false, 0}, {ShapeKind::Heart, 3, false, 0},
          {ShapeKind::Sphere, 5, true, 0},   {ShapeKind::Letter, 2, false, 0},      {ShapeKind::Cat, 1, false, 0},
          {ShapeKind::Duck, 1, false, 0},    {ShapeKind::Castle, 1, false, 0},      {ShapeKind::Kitten, 2, false, 0},
          {ShapeKind::Bee, 2, false, 0},     {ShapeKind::Sailboat, 2, false, 0},    {ShapeKind::Lantern, 2, false, 0}};
}

// Packaged levels shown whole, one of each kind: the last easy level, then for
// every hard kind its first level from the middle of the list on.
constexpr int kFromHard = 90;

std::vector<std::pair<int, int>> SheetLevels(const std::string& levelDir) {
  std::vector<std::pair<int, int>> levels{{0, 179}};
  std::vector<std::string> seen;
  for (int level = kFromHard; level < kFromHard + 180; ++level) {
    LevelLayout layout;
    if (!LevelLayout::FromFolder(levelDir, 1, level % 180, layout) || layout.kind.empty()) continue;
    if (std::find(seen.begin(), seen.end(), layout.kind) != seen.end()) continue;
    seen.push_back(layout.kind);
    levels.emplace_back(1, level % 180);
  }
  return levels;
}

}  // namespace

bool ContactSheet::Write(const std::string& levelDir, const std::string& path, std::ostream& log) {
  const std::vector<ShapeRecipe> recipes = SheetShapes();
  const std::vector<std::pair<int, int>> sheetLevels = SheetLevels(levelDir);
  const int pairs = kColumns / 2;
  const int shapeRows = static_cast<int>((recipes.size() + pairs - 1) / pairs);
  const int rows = shapeRows + static_cast<int>((sheetLevels.size() + pairs - 1) / pairs);
  Canvas canvas(kPanel * kColumns, kPanel * rows);
  canvas.Fill(0, 0, kPanel * kColumns, kPanel * rows, {0.07f, 0.27f, 0.32f}, {0.02f, 0.05f, 0.15f});
  auto drawPair = [&](int slot, const std::vector<Cube>& cubes) {
    const int col = slot % pairs * 2, row = slot / pairs;
    DrawPile(canvas, cubes, col * kPanel, row * kPanel, 35.0f, 62.0f);
    DrawPile(canvas, cubes, (col + 1) * kPanel, row * kPanel, 25.0f, 12.0f);
  };
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const VoxelShape shape = ShapeLibrary::Build(recipes[i]);
    drawPair(static_cast<int>(i), CubesOf(shape, static_cast<int>(i) % 3));
    log << shape.name() << ": " << shape.count() << " tiles, " << shape.widthTiles() << " x " << shape.heightTiles()
        << " x " << shape.depthTiles() << "\n";
  }
  for (std::size_t i = 0; i < sheetLevels.size(); ++i) {
    LevelLayout layout;
    const auto [difficulty, level] = sheetLevels[i];
    if (!LevelLayout::FromFolder(levelDir, difficulty, level, layout) || layout.tiles.empty()) {
      log << "level " << TableName::Label(difficulty, level) << " not found under " << levelDir << "\n";
      return false;
    }
    drawPair(shapeRows * pairs + static_cast<int>(i), CubesOf(layout));
    log << TableName::Label(difficulty, level) << " (" << layout.kind << "): " << layout.tiles.size() << " tiles, "
        << layout.shapes.size() << " shapes\n";
  }
  return canvas.Save(path);
}

}  // namespace levels
