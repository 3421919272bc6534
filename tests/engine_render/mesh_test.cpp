// The tile mesh: a unit cube with a picture slot that shows each face's whole
// picture and a body slot for the rounded edges; the quad faces -Z; the floor's
// disc faces +Y.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/render/components.h"

namespace {

using eng::Vec2;
using eng::Vec3;

// The picture triangles whose normal points along `axis`.
std::vector<const eng::Vertex*> FaceVertices(const eng::Mesh& mesh, const Vec3& axis) {
  std::vector<const eng::Vertex*> out;
  for (unsigned i : mesh.subMeshes[0])
    if (glm::dot(mesh.vertices[i].normal, axis) > 0.99f) out.push_back(&mesh.vertices[i]);
  return out;
}

// Triangle winding seen from outside must match the normals (front faces drawn, back faces culled).
Vec3 TriangleNormal(const eng::Mesh& mesh, const std::vector<unsigned>& indices, size_t t) {
  const Vec3 a = mesh.vertices[indices[t]].position, b = mesh.vertices[indices[t + 1]].position,
             c = mesh.vertices[indices[t + 2]].position;
  // Screen space is left-handed (x right, y up, looking along +z), so outward faces wind clockwise in these axes.
  return -glm::cross(b - a, c - a);
}

TEST(BevelledCubeTest, EachFaceShowsTheWholePicture) {
  const auto mesh = eng::MakeBevelledCube(0.08f);
  ASSERT_EQ(mesh->subMeshes.size(), 2u);
  const std::array<Vec3, 6> axes{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
  for (const Vec3& axis : axes) {
    const auto vertices = FaceVertices(*mesh, axis);
    ASSERT_FALSE(vertices.empty());
    Vec2 lo(1e9f), hi(-1e9f);
    for (const eng::Vertex* v : vertices) {
      lo = glm::min(lo, v->uv);
      hi = glm::max(hi, v->uv);
      EXPECT_NEAR(glm::dot(v->position, axis), 0.5f, 1e-5f);  // flat on the cube's face
    }
    EXPECT_EQ(lo, Vec2(0.0f)) << axis.x << axis.y << axis.z;
    EXPECT_EQ(hi, Vec2(1.0f));
  }
}

TEST(BevelledCubeTest, FitsTheUnitCubeWithOutwardNormalsAndWinding) {
  const auto mesh = eng::MakeBevelledCube(0.1f);
  EXPECT_FALSE(mesh->subMeshes[1].empty());
  for (const eng::Vertex& v : mesh->vertices) {
    EXPECT_LE(glm::length(glm::max(glm::abs(v.position) - 0.5f, Vec3(0.0f))), 1e-5f);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
  }
  for (const auto& indices : mesh->subMeshes)
    for (size_t t = 0; t < indices.size(); t += 3) {
      const Vec3 n = TriangleNormal(*mesh, indices, t);
      if (glm::length(n) < 1e-9f) continue;
      EXPECT_GT(glm::dot(n, mesh->vertices[indices[t]].normal), 0.0f);
    }
}

TEST(QuadTest, FacesMinusZWithThePictureUpright) {
  const auto mesh = eng::MakeQuad();
  ASSERT_EQ(mesh->subMeshes.size(), 1u);
  for (const eng::Vertex& v : mesh->vertices) {
    EXPECT_EQ(v.normal, Vec3(0.0f, 0.0f, -1.0f));
    // Row 0 of a picture is its top: the top edge (y = +0.5) samples v = 0.
    EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.y);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
  }
  const auto& i = mesh->subMeshes[0];
  for (size_t t = 0; t < i.size(); t += 3) EXPECT_LT(TriangleNormal(*mesh, i, t).z, 0.0f);
}

// The floor seen from above: every triangle wound to face up, the whole disc of
// diameter 1 covered once, its uv those of the unit square it stands in.
struct DiscCase {
  int rings, keptRings;
  float reach;  // radius of the outermost ring made
};

class DiscTest : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscTest, FacesUpCoversItsRingsOnceWithTheWholeSquaresUv) {
  const DiscCase c = GetParam();
  const auto mesh = eng::MakeDisc(c.rings, 48, c.keptRings);
  ASSERT_EQ(mesh->subMeshes.size(), 1u);
  float farthest = 0.0f;
  for (const eng::Vertex& v : mesh->vertices) {
    EXPECT_EQ(v.normal, Vec3(0.0f, 1.0f, 0.0f));
    farthest = std::max(farthest, glm::length(Vec2(v.position.x, v.position.z)));
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, 0.5f - v.position.z);
  }
  EXPECT_NEAR(farthest, c.reach, 1e-5f);
  EXPECT_NEAR(mesh->boundsMax.x, c.reach, 1e-5f);
  const auto& i = mesh->subMeshes[0];
  float area = 0.0f;
  for (size_t t = 0; t < i.size(); t += 3) {
    const Vec3 n = TriangleNormal(*mesh, i, t);
    EXPECT_GT(n.y, 0.0f);
    area += 0.5f * n.y;
  }
  // A 48-gon's share of its circle's area (π r²), no triangle twice.
  EXPECT_NEAR(area, 48.0f * std::sin(2.0f * glm::pi<float>() / 48.0f) * 0.5f * c.reach * c.reach, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rings, DiscTest,
                         testing::Values(DiscCase{16, 0, 0.5f}, DiscCase{16, 16, 0.5f}, DiscCase{16, 14, 0.4375f},
                                         DiscCase{4, 1, 0.125f}, DiscCase{4, 9, 0.5f}));

}  // namespace
