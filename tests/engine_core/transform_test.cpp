// Euler angles, world placement and re-parenting.
#include <gtest/gtest.h>

#include "headless.h"

namespace {

using eng::Quat;
using eng::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, eps) << what;
  EXPECT_NEAR(actual.y, expected.y, eps) << what;
  EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

void ExpectSameRotation(const Quat& a, const Quat& b, const std::string& what) {
  EXPECT_GT(std::abs(glm::dot(a, b)), 1.0f - 1e-5f) << what;
}

TEST(Euler, AppliesZThenXThenY) {
  // Pitch first, then yaw: +Z pitched down by 90 becomes -Y and stays there under the yaw.
  ExpectNear(eng::QuatFromEuler({90, 90, 0}) * Vec3(0, 0, 1), {0, -1, 0}, 1e-5f, "pitch then yaw");
  // Roll first, then pitch: +X rolled to +Y, then pitched to +Z.
  ExpectNear(eng::QuatFromEuler({90, 0, 90}) * Vec3(1, 0, 0), {0, 0, 1}, 1e-5f, "roll then pitch");
}

TEST(Euler, RoundTripsIntoZeroTo360) {
  const Vec3 cases[][2] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},     {{-45, 350, 180}, {315, 350, 180}},
      {{80, -170, 5}, {80, 190, 5}},    {{-89, 720, -1}, {271, 0, 359}},  {{0, 90, 0}, {0, 90, 0}},
      {{30, 0, 270}, {30, 0, 270}},
  };
  for (const auto& [in, expected] : cases) {
    const Vec3 out = eng::EulerFromQuat(eng::QuatFromEuler(in));
    ExpectNear(out, expected, 2e-3f, "from " + std::to_string(in.x) + "," + std::to_string(in.y) + "," +
                                         std::to_string(in.z));
  }
}

TEST(Euler, StraightDownStillDescribesTheSameRotation) {
  const Quat q = eng::QuatFromEuler({90, 30, 40});
  ExpectSameRotation(eng::QuatFromEuler(eng::EulerFromQuat(q)), q, "gimbal lock");
}

struct Placement {
  Vec3 position, euler, scale;
};

struct ReparentCase {
  const char* name;
  Placement parent, child;  // both in world space before the move
};

const ReparentCase kReparent[] = {
    {"translated", {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},
    {"yawed", {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}}, {{5, 0, -2}, {0, 45, 0}, {1, 1, 1}}},
    {"tilted and scaled", {{0, -4, 8}, {30, 45, 0}, {2, 2, 2}}, {{3, 3, 3}, {10, 20, 30}, {1, 0.5f, 1}}},
    {"non-uniform scale", {{0, 0, 0}, {0, 0, 0}, {2, 1, 0.5f}}, {{1, 1, 1}, {0, 90, 0}, {1, 1, 1}}},
    {"rolled, scaled child", {{-7, 1, 0}, {0, 0, 120}, {3, 3, 3}}, {{0, 0, 0}, {60, 0, 0}, {2, 2, 2}}},
};

// Puts a root object at a world placement.
eng::GameObject* Make(eng::Scene& s, const char* name, const Placement& p) {
  eng::GameObject* o = s.create(name);
  o->setPosition(p.position);
  o->setEulerAngles(p.euler);
  o->setLocalScale(p.scale);
  return o;
}

TEST(Reparent, KeepingTheWorldPlacement) {
  for (const auto& c : kReparent) {
    auto engine = test::HeadlessEngine();
    eng::GameObject* parent = Make(engine->scene(), "Parent", c.parent);
    eng::GameObject* child = Make(engine->scene(), "Child", c.child);
    const Vec3 position = child->position();
    const Quat rotation = child->rotation();
    child->setParent(parent, true);
    ExpectNear(child->position(), position, 1e-4f, std::string(c.name) + ": position");
    ExpectSameRotation(child->rotation(), rotation, std::string(c.name) + ": rotation");
    ExpectNear(child->lossyScale(), c.child.scale, 1e-4f, std::string(c.name) + ": scale");
    // And back out to the root: the same placement again.
    child->setParent(nullptr, true);
    ExpectNear(child->localPosition(), position, 1e-4f, std::string(c.name) + ": back at root");
    ExpectNear(child->localScale(), c.child.scale, 1e-4f, std::string(c.name) + ": root scale");
  }
}

TEST(Reparent, KeepingTheLocalValues) {
  for (const auto& c : kReparent) {
    auto engine = test::HeadlessEngine();
    eng::GameObject* parent = Make(engine->scene(), "Parent", c.parent);
    eng::GameObject* child = Make(engine->scene(), "Child", c.child);
    child->setParent(parent, false);
    ExpectNear(child->localPosition(), c.child.position, 1e-5f, std::string(c.name) + ": local position");
    ExpectNear(child->localScale(), c.child.scale, 1e-5f, std::string(c.name) + ": local scale");
    ExpectNear(child->position(), parent->transformPoint(c.child.position), 1e-4f,
               std::string(c.name) + ": follows the parent");
    ExpectSameRotation(child->rotation(), parent->rotation() * eng::QuatFromEuler(c.child.euler),
                       std::string(c.name) + ": rotation");
  }
}

TEST(Transform, MovingAnAncestorMovesCachedDescendants) {
  auto engine = test::HeadlessEngine();
  eng::GameObject* root = engine->scene().create("Root");
  eng::GameObject* mid = engine->scene().create("Mid", root);
  eng::GameObject* leaf = engine->scene().create("Leaf", mid);
  leaf->setLocalPosition({0, 0, 1});
  ExpectNear(leaf->position(), {0, 0, 1}, 1e-6f, "before");  // caches every level
  root->setEulerAngles({0, 90, 0});
  mid->position();  // cleans the middle level only
  root->setLocalPosition({5, 0, 0});
  ExpectNear(leaf->position(), {6, 0, 0}, 1e-5f, "after the root turned and moved");
  ExpectNear(leaf->forward(), {1, 0, 0}, 1e-5f, "forward turns too");
}

TEST(Transform, SetPositionUnderAScaledParentLandsInWorldSpace) {
  auto engine = test::HeadlessEngine();
  eng::GameObject* parent = engine->scene().create("Parent");
  parent->setLocalScale({2, 2, 2});
  parent->setEulerAngles({0, 0, 90});
  parent->setPosition({1, 1, 1});
  eng::GameObject* child = engine->scene().create("Child", parent);
  child->setPosition({3, -2, 5});
  ExpectNear(child->position(), {3, -2, 5}, 1e-5f, "world position");
  ExpectNear(parent->inverseTransformPoint(child->position()), child->localPosition(), 1e-5f, "local");
  child->translate({1, 0, 0}, true);  // own axes: +X turned to +Y, unscaled
  ExpectNear(child->position(), {3, -1, 5}, 1e-5f, "translate in own axes");
}

}  // namespace
