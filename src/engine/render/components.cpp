#include "engine/render/components.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/random.h"

namespace eng {

// --- Camera ---

// The camera looks along its object's +Z with +Y up; OpenGL looks down -Z,
// so the view flips Z after undoing the object's placement (scale ignored).
Mat4 Camera::viewMatrix() const {
  if (customView_) return *customView_;
  const GameObject* o = gameObject();
  const Vec3 position = o ? o->position() : Vec3(0.0f);
  const Quat rotation = o ? o->rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
  const Mat4 placement = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

float Camera::aspectRatio() const {
  if (aspect > 0.0f) return aspect;
  return pixelSize.y > 0.0f ? pixelSize.x / pixelSize.y : 1.0f;
}

Mat4 Camera::projectionMatrix() const {
  if (customProjection_) return *customProjection_;
  const float ratio = aspectRatio();
  const float nearPlane = std::max(nearClip, 1e-4f);
  const float farPlane = std::max(farClip, nearPlane * 1.001f);
  if (orthographic) {
    const float h = std::max(orthographicSize, 1e-4f);
    return glm::ortho(-h * ratio, h * ratio, -h, h, nearPlane, farPlane);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), ratio, nearPlane, farPlane);
}

// The clip-space corner opposite the plane is pulled onto it, and the third
// row becomes the plane (scaled so far stays at w) less the fourth.
Mat4 Camera::calculateObliqueMatrix(const Vec4& clipPlane) const {
  Mat4 p = projectionMatrix();
  const Vec4 corner = glm::inverse(p) * Vec4(glm::sign(clipPlane.x), glm::sign(clipPlane.y), 1.0f, 1.0f);
  const float along = glm::dot(clipPlane, corner);
  if (std::abs(along) < 1e-12f) return p;
  const Vec4 c = clipPlane * (2.0f / along);
  for (int column = 0; column < 4; ++column) p[column][2] = c[column] - p[column][3];
  return p;
}

void Camera::render() {
  if (gameObject()) engine().renderer().renderCamera(*this);
}

Ray Camera::screenPointToRay(const Vec2& pixel) const {
  const Mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
  const Vec2 ndc = 2.0f * pixel / glm::max(pixelSize, Vec2(1.0f)) - 1.0f;
  const Vec4 nearPoint = inverse * Vec4(ndc, -1.0f, 1.0f);
  const Vec4 farPoint = inverse * Vec4(ndc, 1.0f, 1.0f);
  const Vec3 from = Vec3(nearPoint) / nearPoint.w;
  const Vec3 to = Vec3(farPoint) / farPoint.w;
  return Ray{from, glm::normalize(to - from)};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1.0f);
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  const Vec2 ndc = Vec2(clip) / w;
  const Vec2 screen = (ndc + 1.0f) * 0.5f * pixelSize;
  const GameObject* o = gameObject();
  const float depth = o ? glm::dot(world - o->position(), o->forward()) : world.z;
  return Vec3(screen, depth);
}

// --- ParticleSystem ---

namespace {

Vec3 RandomUnitVector(Random& random) {
  const float z = random.range(-1.0f, 1.0f);
  const float angle = random.range(0.0f, glm::two_pi<float>());
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

// Start position and direction of one particle for the emitter's shape.
std::pair<Vec3, Vec3> EmitPlacement(ParticleSystem::Shape shape, float radius, Random& random) {
  switch (shape) {
    case ParticleSystem::Shape::Ring: {
      // A ring in the object's XY plane, moving outward: the UI ring bursts.
      const float angle = random.range(0.0f, glm::two_pi<float>());
      const Vec3 dir{std::cos(angle), std::sin(angle), 0.0f};
      return {dir * radius, dir};
    }
    case ParticleSystem::Shape::Cone: {
      // A 25 degree cone around the object's +Z, from a disc of the radius.
      const float spread = std::tan(glm::radians(25.0f));
      const float angle = random.range(0.0f, glm::two_pi<float>());
      const float t = std::sqrt(random.value());
      const Vec3 offset{std::cos(angle) * t, std::sin(angle) * t, 0.0f};
      return {offset * radius, glm::normalize(Vec3(0.0f, 0.0f, 1.0f) + offset * spread)};
    }
    case ParticleSystem::Shape::Sphere:
    default: {
      const Vec3 dir = RandomUnitVector(random);
      return {dir * radius * std::cbrt(random.value()), dir};
    }
  }
}

}  // namespace

void ParticleSystem::simulate(float deltaTime, Random& random) {
  deltaTime = std::max(0.0f, deltaTime);
  if (randomSeed != 0 && !ownRandom_) ownRandom_ = std::make_unique<Random>(randomSeed);
  Random& source = ownRandom_ ? *ownRandom_ : random;

  auto emit = [&](int count) {
    for (int i = 0; i < count; ++i) {
      auto [position, direction] = EmitPlacement(shape, shapeRadius, source);
      particles_.push_back({position, direction * startSpeed, 0.0f, std::max(startLifetime, 1e-3f), startSize});
    }
  };

  // Age and move the living first, so the newly born start at age 0.
  for (auto& p : particles_) {
    p.age += deltaTime;
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = startSize * (1.0f + (endSizeFactor - 1.0f) * t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!burstDone_) {
    burstDone_ = true;
    emit(std::max(0, burstCount));
  }
  if (emissionRate > 0.0f && elapsed_ < duration) {
    emitCarry_ += emissionRate * std::min(deltaTime, duration - elapsed_);
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    emit(count);
  }
  elapsed_ += deltaTime;
}

// --- meshes ---

namespace {

// One face of the cube: its outward normal and the in-face axes along which
// the picture's right (u) and up (v) run, seen from outside.
struct CubeFace {
  Vec3 normal, right, up;
};

constexpr std::array<CubeFace, 6> kCubeFaces{{
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, seen by a camera looking along +Z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
}};

// Adds a quad a-b-c-d (counter-clockwise seen from outside) as two triangles.
void AddQuad(std::vector<unsigned>& indices, unsigned a, unsigned b, unsigned c, unsigned d) {
  indices.insert(indices.end(), {a, b, c, a, c, d});
}

// Grid coordinates across one face, from -0.5 to 0.5: the bevel band is split
// into `segments` steps of equal angle so the rounded edge shades evenly.
std::vector<float> FaceGridCoordinates(float bevel, int segments) {
  const float inner = 0.5f - bevel;
  std::vector<float> band;
  for (int i = 0; i <= segments; ++i) {
    const float angle = glm::quarter_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    band.push_back(inner + bevel * std::tan(angle));
  }
  std::vector<float> coords;
  for (auto it = band.rbegin(); it != band.rend(); ++it) coords.push_back(-*it);
  coords.insert(coords.end(), band.begin(), band.end());
  return coords;
}

// A point of the cube's surface pulled onto the rounded box of the same size.
Vertex RoundedPoint(const Vec3& onCube, float bevel, const Vec3& faceNormal) {
  const float inner = 0.5f - bevel;
  const Vec3 core = glm::clamp(onCube, Vec3(-inner), Vec3(inner));
  const Vec3 offset = onCube - core;
  const float length = glm::length(offset);
  const Vec3 normal = length > 1e-6f ? offset / length : faceNormal;
  return {core + normal * bevel, normal, Vec2(0.0f)};
}

void AddCubeFace(Mesh& mesh, const CubeFace& face, const std::vector<float>& coords, float bevel) {
  const int n = static_cast<int>(coords.size());
  const int middle = n / 2 - 1;  // the grid cell of the flat picture area
  const auto base = static_cast<unsigned>(mesh.vertices.size());
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      mesh.vertices.push_back(RoundedPoint(face.normal * 0.5f + face.right * coords[i] + face.up * coords[j], bevel,
                                           face.normal));
  auto at = [&](int i, int j) { return base + static_cast<unsigned>(j * n + i); };
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i)
      if (i != middle || j != middle) AddQuad(mesh.subMeshes[1], at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));

  // The picture area gets its own corners so its texture runs 0..1 (row 0 at the top).
  const auto picture = static_cast<unsigned>(mesh.vertices.size());
  const std::array<Vec2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (const Vec2& c : corners) {
    Vertex v = mesh.vertices[at(middle + static_cast<int>(c.x), middle + static_cast<int>(c.y))];
    v.normal = face.normal;
    v.uv = {c.x, 1.0f - c.y};
    mesh.vertices.push_back(v);
  }
  AddQuad(mesh.subMeshes[0], picture, picture + 1, picture + 2, picture + 3);
}

}  // namespace

std::shared_ptr<Mesh> MakeBevelledCube(float bevel) {
  bevel = std::clamp(bevel, 0.001f, 0.45f);
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "BevelledCube";
  mesh->subMeshes.resize(2);
  const std::vector<float> coords = FaceGridCoordinates(bevel, 3);
  for (const CubeFace& face : kCubeFaces) AddCubeFace(*mesh, face, coords, bevel);
  mesh->boundsMin = Vec3(-0.5f);
  mesh->boundsMax = Vec3(0.5f);
  return mesh;
}

std::shared_ptr<Mesh> MakePlane() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Plane";
  const Vec3 up{0.0f, 1.0f, 0.0f};
  // Seen from above (+Z toward the top of the view) the picture's right is +X and its up is +Z.
  mesh->vertices = {{{-0.5f, 0.0f, -0.5f}, up, {0.0f, 1.0f}},
                    {{0.5f, 0.0f, -0.5f}, up, {1.0f, 1.0f}},
                    {{0.5f, 0.0f, 0.5f}, up, {1.0f, 0.0f}},
                    {{-0.5f, 0.0f, 0.5f}, up, {0.0f, 0.0f}}};
  mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
  mesh->boundsMin = Vec3(-0.5f, 0.0f, -0.5f);
  mesh->boundsMax = Vec3(0.5f, 0.0f, 0.5f);
  return mesh;
}

std::shared_ptr<Mesh> MakeQuad() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Quad";
  const Vec3 normal{0.0f, 0.0f, -1.0f};
  // Seen from -Z the picture's right is +X and its up is +Y.
  mesh->vertices = {{{-0.5f, -0.5f, 0.0f}, normal, {0.0f, 1.0f}},
                    {{0.5f, -0.5f, 0.0f}, normal, {1.0f, 1.0f}},
                    {{0.5f, 0.5f, 0.0f}, normal, {1.0f, 0.0f}},
                    {{-0.5f, 0.5f, 0.0f}, normal, {0.0f, 0.0f}}};
  mesh->subMeshes = {{0, 1, 2, 0, 2, 3}};
  mesh->boundsMin = Vec3(-0.5f, -0.5f, 0.0f);
  mesh->boundsMax = Vec3(0.5f, 0.5f, 0.0f);
  return mesh;
}

}  // namespace eng
