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

ParticleSystem* AddParticles(GameObject& object, const ParticleSettings& settings) {
  auto* particles = object.addComponent<ParticleSystem>();
  static_cast<ParticleSettings&>(*particles) = settings;
  return particles;
}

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

// Appends a triangle wound so that it faces away from the box's centre (the engine's
// outward faces run clockwise in world axes: the view flips z).
void AddOutward(const Mesh& mesh, std::vector<unsigned>& indices, unsigned a, unsigned b, unsigned c) {
  const Vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
  if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) > 0.0f) std::swap(b, c);
  indices.insert(indices.end(), {a, b, c});
}

// The four corners of a face's flat, each owned by that face: its normal and the
// picture's uv there (the picture's top row at the face's up side).
void AddFaceCorners(Mesh& mesh, const CubeFace& face, float inner) {
  const std::array<Vec2, 4> corners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  for (const Vec2& c : corners) {
    const Vec3 position = face.normal * 0.5f + face.right * ((c.x * 2.0f - 1.0f) * inner) +
                          face.up * ((c.y * 2.0f - 1.0f) * inner);
    mesh.vertices.push_back({position, face.normal, {c.x, 1.0f - c.y}});
  }
}

// The corner vertex of `face` nearest to the box corner in direction `toward`.
unsigned CornerOf(const Mesh& mesh, int face, const Vec3& toward) {
  unsigned best = static_cast<unsigned>(face * 4);
  for (unsigned v = best; v < static_cast<unsigned>(face * 4 + 4); ++v)
    if (glm::dot(mesh.vertices[v].position, toward) > glm::dot(mesh.vertices[best].position, toward)) best = v;
  return best;
}

}  // namespace

// The flats of the six faces (slot 0) joined by one chamfer along each edge and a
// triangle at each corner (slot 1): 24 corners, 44 triangles. The shader bends the
// chamfers' light into a round edge; far away the corners pull out to a plain cube.
std::shared_ptr<Mesh> MakeBevelledCube(float bevel) {
  bevel = std::clamp(bevel, 0.001f, 0.45f);
  const float inner = 0.5f - bevel;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "BevelledCube";
  mesh->surface = Mesh::Surface::RoundedTile;
  mesh->bevel = bevel;
  mesh->subMeshes.resize(2);
  for (const CubeFace& face : kCubeFaces) AddFaceCorners(*mesh, face, inner);
  auto& flats = mesh->subMeshes[0];
  auto& rims = mesh->subMeshes[1];
  for (unsigned f = 0; f < 6; ++f) {
    const unsigned v = f * 4;
    AddOutward(*mesh, flats, v, v + 1, v + 2);
    AddOutward(*mesh, flats, v, v + 2, v + 3);
  }
  // An edge joins two faces at right angles: the two corners of each that face the other.
  for (int a = 0; a < 6; ++a)
    for (int b = a + 1; b < 6; ++b) {
      const Vec3 na = kCubeFaces[a].normal, nb = kCubeFaces[b].normal;
      if (std::abs(glm::dot(na, nb)) > 0.5f) continue;
      const Vec3 along = glm::cross(na, nb);
      const unsigned a0 = CornerOf(*mesh, a, nb - along), a1 = CornerOf(*mesh, a, nb + along);
      const unsigned b0 = CornerOf(*mesh, b, na - along), b1 = CornerOf(*mesh, b, na + along);
      AddOutward(*mesh, rims, a0, a1, b1);
      AddOutward(*mesh, rims, a0, b1, b0);
    }
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 toward(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f);
    unsigned at[3];
    int n = 0;
    for (int f = 0; f < 6; ++f)
      if (glm::dot(kCubeFaces[f].normal, toward) > 0.0f) at[n++] = CornerOf(*mesh, f, toward);
    AddOutward(*mesh, rims, at[0], at[1], at[2]);
  }
  mesh->boundsMin = Vec3(-0.5f);
  mesh->boundsMax = Vec3(0.5f);
  return mesh;
}

std::shared_ptr<Mesh> MakeDisc(int rings, int segments, int keptRings) {
  rings = std::max(rings, 1);
  segments = std::max(segments, 3);
  const int kept = keptRings > 0 ? std::min(keptRings, rings) : rings;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Disc";
  const Vec3 up{0.0f, 1.0f, 0.0f};
  // Seen from above (+Z toward the top of the view) the picture's right is +X and its up is +Z.
  auto add = [&](float x, float z) { mesh->vertices.push_back({{x, 0.0f, z}, up, {x + 0.5f, 0.5f - z}}); };
  add(0.0f, 0.0f);
  for (int ring = 1; ring <= kept; ++ring)
    for (int s = 0; s < segments; ++s) {
      const float radius = 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
      const float angle = 2.0f * glm::pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      add(radius * std::cos(angle), radius * std::sin(angle));
    }
  // Wound as the engine's upward faces are (clockwise seen from above in world axes).
  auto triangle = [&](unsigned a, unsigned b, unsigned c) {
    const Vec3 pa = mesh->vertices[a].position, pb = mesh->vertices[b].position, pc = mesh->vertices[c].position;
    if (glm::cross(pb - pa, pc - pa).y > 0.0f) std::swap(b, c);
    mesh->subMeshes[0].insert(mesh->subMeshes[0].end(), {a, b, c});
  };
  mesh->subMeshes.resize(1);
  const auto at = [&](int ring, int s) {
    return ring == 0 ? 0u : static_cast<unsigned>(1 + (ring - 1) * segments + s % segments);
  };
  for (int ring = 0; ring < kept; ++ring)
    for (int s = 0; s < segments; ++s) {
      triangle(at(ring, s), at(ring + 1, s), at(ring + 1, s + 1));
      if (ring > 0) triangle(at(ring, s), at(ring + 1, s + 1), at(ring, s + 1));
    }
  const float reach = 0.5f * static_cast<float>(kept) / static_cast<float>(rings);
  mesh->boundsMin = Vec3(-reach, 0.0f, -reach);
  mesh->boundsMax = Vec3(reach, 0.0f, reach);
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
