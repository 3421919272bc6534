// Ray picks, sphere casts and sphere overlaps against box colliders in a real
// engine scene: turned, scaled and nested boxes, the nearest first, and only
// live colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/random.h"
#include "engine/platform/window.h"

namespace {

using eng::BoxCollider;
using eng::Quat;
using eng::Ray;
using eng::Vec3;

Quat Turn(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

eng::EngineServices Services() {
  eng::EngineServices services;
  services.log = std::make_unique<eng::Log>();
  services.log->setEchoToStderr(false);
  return services;
}

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() : engine_(Services()) {}

  BoxCollider* box(const std::string& name, const Vec3& position, const Vec3& scale = Vec3(1.0f),
                   const Quat& rotation = Quat(1, 0, 0, 0), eng::GameObject* parent = nullptr) {
    eng::GameObject* object = engine_.scene().create(name, parent);
    object->setLocalPosition(position);
    object->setLocalScale(scale);
    object->setLocalRotation(rotation);
    return object->addComponent<BoxCollider>();
  }
  eng::Physics& physics() { return engine_.physics(); }
  std::vector<eng::RaycastHit> all(const Ray& ray, float reach) {
    std::vector<eng::RaycastHit> hits;
    physics().raycastAll(ray, reach, hits);
    return hits;
  }
  std::vector<eng::RaycastHit> swept(const Ray& ray, float radius, float reach) {
    std::vector<eng::RaycastHit> hits;
    physics().sphereCastAll(ray, radius, reach, hits);
    return hits;
  }
  std::vector<BoxCollider*> overlapping(const Vec3& centre, float radius) {
    std::vector<BoxCollider*> found;
    physics().overlapSphere(centre, radius, found);
    return found;
  }

  std::vector<std::string> names(const std::vector<eng::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& hit : hits) out.push_back(hit.object()->name());
    return out;
  }

  eng::Engine engine_;
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// One box at (0, 0, 10) placed some way, one ray, and what the pick must say.
struct RayCase {
  const char* name;
  Vec3 scale;
  Quat rotation;
  Vec3 center, size;  // the collider in the object's space
  Vec3 origin, direction;
  std::optional<float> distance;  // none: a miss
  std::optional<Vec3> normal;
};

class RayPick : public PhysicsScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayPick, HitsWhereTheTurnedAndScaledBoxIs) {
  const RayCase& c = GetParam();
  BoxCollider* collider = box("Box", {0, 0, 10}, c.scale, c.rotation);
  collider->setCenter(c.center);
  collider->setSize(c.size);
  auto hit = physics().raycast({c.origin, glm::normalize(c.direction)}, 2000.0f);
  ASSERT_EQ(hit.has_value(), c.distance.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->collider, collider);
  EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
  ExpectNear(hit->point, c.origin + glm::normalize(c.direction) * *c.distance);
  if (c.normal) ExpectNear(hit->normal, *c.normal);
}

const float kRoot2 = std::sqrt(2.0f);
const float kCos30 = std::sqrt(3.0f) / 2.0f;
const Vec3 kOne(1.0f), kZero(0.0f), kAlongZ(0, 0, 1);
const Quat kNoTurn(1, 0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Boxes, RayPick,
    ::testing::Values(
        RayCase{"FrontFace", kOne * 2.0f, kNoTurn, kZero, kOne, kZero, kAlongZ, 9.0f, Vec3(0, 0, -1)},
        RayCase{"FromTheSide", kOne * 2.0f, kNoTurn, kZero, kOne, {-50, 0.5f, 10}, {1, 0, 0}, 49.0f, Vec3(-1, 0, 0)},
        RayCase{"JustPastTheEdge", kOne * 2.0f, kNoTurn, kZero, kOne, {1.01f, 0, 0}, kAlongZ, std::nullopt, std::nullopt},
        RayCase{"Behind", kOne * 2.0f, kNoTurn, kZero, kOne, {0, 0, 20}, kAlongZ, std::nullopt, std::nullopt},
        // Turned 45° about Y the box reaches √2 sideways: a ray at x = 1.2 hits its slanted face.
        RayCase{"TurnedCornerReachesFurther", kOne * 2.0f, Turn(45, {0, 1, 0}), kZero, kOne, {1.2f, 0, 0}, kAlongZ,
                10.0f - (kRoot2 - 1.2f), Vec3(kRoot2 / 2, 0, -kRoot2 / 2)},
        RayCase{"TurnedStillMisses", kOne * 2.0f, Turn(45, {0, 1, 0}), kZero, kOne, {1.45f, 0, 0}, kAlongZ,
                std::nullopt, std::nullopt},
        RayCase{"TurnedFaceNormal", kOne * 2.0f, Turn(30, {0, 1, 0}), kZero, kOne, kZero, kAlongZ,
                10.0f - 1.0f / kCos30, Vec3(-0.5f, 0, -kCos30)},
        // Stretched 4× along X: reaches x = ±2, but only ±0.5 in depth.
        RayCase{"StretchedBox", {4, 1, 1}, kNoTurn, kZero, kOne, {1.8f, 0, 0}, kAlongZ, 9.5f, Vec3(0, 0, -1)},
        RayCase{"StretchedThenTurned", {4, 1, 1}, Turn(90, {0, 1, 0}), kZero, kOne, {0, 0, 0}, kAlongZ, 8.0f,
                Vec3(0, 0, -1)},
        // The collider's own centre and size are in the object's space, so scale moves and grows them.
        RayCase{"OffsetCentreIsScaled", kOne * 2.0f, kNoTurn, {0, 0, -1}, kOne, kZero, kAlongZ, 7.0f, Vec3(0, 0, -1)},
        RayCase{"SizeIsScaled", kOne * 2.0f, kNoTurn, kZero, {3, 3, 3}, {2.9f, 0, 0}, kAlongZ, 7.0f, Vec3(0, 0, -1)},
        RayCase{"DiagonalRay", kOne * 2.0f, kNoTurn, kZero, kOne, {-10, 0, 1}, {1, 0, 1}, 9.0f * kRoot2,
                Vec3(-1, 0, 0)},
        RayCase{"StartsInside", kOne * 2.0f, kNoTurn, kZero, kOne, {0.2f, 0.3f, 10.4f}, kAlongZ, 0.0f,
                std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, ParentPlacementAppliesToTheChildBox) {
  eng::GameObject* pile = engine_.scene().create("Pile");
  pile->setPosition({0, 0, 20});
  pile->setLocalScale(Vec3(2.0f));
  pile->setLocalRotation(Turn(90, {0, 1, 0}));
  box("Tile", {0, 0, 3}, kOne, kNoTurn, pile);  // local +Z of the pile is world +X
  EXPECT_FALSE(physics().raycast({kZero, kAlongZ}, 2000.0f));
  auto hit = physics().raycast({{6, 0, 0}, kAlongZ}, 2000.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 19.0f, 1e-4f);
  EXPECT_EQ(hit->object()->name(), "Tile");
}

TEST_F(PhysicsScene, HitsComeNearestFirstWithinTheReach) {
  box("Far", {0, 0, 20});
  box("Near", {0, 0, 5});
  box("Middle", {0, 0, 10});
  box("Aside", {5, 0, 10});
  const Ray ray{kZero, kAlongZ};
  EXPECT_EQ(names(all(ray, 2000.0f)), (std::vector<std::string>{"Near", "Middle", "Far"}));
  EXPECT_EQ(names(all(ray, 12.0f)), (std::vector<std::string>{"Near", "Middle"}));
  EXPECT_TRUE(all(ray, 4.0f).empty());
  EXPECT_FALSE(physics().raycast(ray, 4.0f));
  auto nearest = physics().raycast(ray, 2000.0f);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->object()->name(), "Near");
  EXPECT_NEAR(nearest->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsScene, RayStartingInsideHitsThatBoxFirst) {
  box("Around", {0, 0, 0}, kOne * 4.0f);
  box("Ahead", {0, 0, 10});
  auto hits = all({{0, 0, 1}, kAlongZ}, 2000.0f);
  ASSERT_EQ(names(hits), (std::vector<std::string>{"Around", "Ahead"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[1].distance, 8.5f, 1e-4f);
}

TEST_F(PhysicsScene, DistancesAreWorldUnitsWhateverTheDirectionLength) {
  box("Box", {0, 0, 10});
  auto hit = physics().raycast({kZero, {0, 0, 5}}, 2000.0f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
  EXPECT_FALSE(physics().raycast({kZero, kZero}, 2000.0f));  // no direction: nothing to hit
  EXPECT_TRUE(swept({kZero, kZero}, 1.0f, 2000.0f).empty());
}

TEST_F(PhysicsScene, TriggersAreReported) {
  box("Trigger", {0, 0, 5})->isTrigger = true;
  auto hit = physics().raycast({kZero, kAlongZ}, 2000.0f);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->collider->isTrigger);
}

// Each way of taking the near box out of the game leaves only the far one to hit.
struct Removal {
  const char* name;
  void (*apply)(BoxCollider& near, eng::Scene& scene);
};

class DeadColliders : public PhysicsScene, public ::testing::WithParamInterface<Removal> {};

TEST_P(DeadColliders, AreIgnoredByEveryQuery) {
  eng::GameObject* holder = engine_.scene().create("Holder");
  BoxCollider* near = box("Near", {0, 0, 5}, kOne, kNoTurn, holder);
  box("Far", {0, 0, 10});
  GetParam().apply(*near, engine_.scene());
  const Ray ray{kZero, kAlongZ};
  EXPECT_EQ(physics().raycast(ray, 2000.0f)->object()->name(), "Far");
  EXPECT_EQ(names(all(ray, 2000.0f)), (std::vector<std::string>{"Far"}));
  EXPECT_EQ(names(swept(ray, 0.5f, 2000.0f)), (std::vector<std::string>{"Far"}));
  EXPECT_TRUE(overlapping({0, 0, 5}, 1.0f).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DeadColliders,
    ::testing::Values(Removal{"ObjectInactive", [](BoxCollider& c, eng::Scene&) { c.gameObject()->setActive(false); }},
                      Removal{"ParentInactive",
                              [](BoxCollider& c, eng::Scene&) { c.gameObject()->parent()->setActive(false); }},
                      Removal{"ColliderDisabled", [](BoxCollider& c, eng::Scene&) { c.setEnabled(false); }},
                      Removal{"ObjectDestroyed", [](BoxCollider& c, eng::Scene& s) { s.destroy(c.gameObject()); }},
                      Removal{"ParentDestroyed",
                              [](BoxCollider& c, eng::Scene& s) { s.destroy(c.gameObject()->parent()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, SphereCastTouchesABoxTheThinRayMisses) {
  box("Wall", {0, 0, 10}, kOne * 2.0f);  // faces at x = ±1, z = 9
  const Ray ray{{1.3f, 0, 0}, kAlongZ};
  EXPECT_FALSE(physics().raycast(ray, 2000.0f));
  EXPECT_TRUE(swept(ray, 0.2f, 2000.0f).empty());
  auto hits = swept(ray, 0.5f, 2000.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 8.5f, 1e-4f);  // the sphere's front reaches z = 9
  ExpectNear(hits[0].point, {1, 0, 9});         // the box's point that the sphere touches
  ExpectNear(hits[0].normal, {0, 0, -1});
  EXPECT_TRUE(swept(ray, 0.5f, 8.0f).empty());
}

TEST_F(PhysicsScene, SphereCastRadiusIsInWorldUnitsOnScaledBoxes) {
  box("Big", {0, 0, 10}, kOne * 4.0f);  // faces at x = ±2, z = 8
  auto hits = swept({{2.3f, 0, 0}, kAlongZ}, 0.5f, 2000.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 7.5f, 1e-4f);
  EXPECT_TRUE(swept({{2.6f, 0, 0}, kAlongZ}, 0.5f, 2000.0f).empty());
}

TEST_F(PhysicsScene, SphereCastStartingAgainstABoxTouchesAtOnce) {
  box("Wall", {0, 0, 0}, kOne * 2.0f);
  auto hits = swept({{0, 0, -1.3f}, kAlongZ}, 0.5f, 2000.0f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
}

struct OverlapCase {
  const char* name;
  Vec3 scale;
  Quat rotation;
  Vec3 center;
  float radius;
  bool overlaps;
};

class OverlapSphere : public PhysicsScene, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapSphere, FindsBoxesTheSphereTouches) {
  const OverlapCase& c = GetParam();
  BoxCollider* collider = box("Box", kZero, c.scale, c.rotation);
  auto found = overlapping(c.center, c.radius);
  EXPECT_EQ(found.size(), c.overlaps ? 1u : 0u);
  if (c.overlaps && !found.empty()) {
    EXPECT_EQ(found[0], collider);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spheres, OverlapSphere,
    ::testing::Values(OverlapCase{"Inside", kOne, kNoTurn, kZero, 0.1f, true},
                      OverlapCase{"TouchingFace", kOne, kNoTurn, {0.9f, 0, 0}, 0.41f, true},
                      OverlapCase{"ShortOfFace", kOne, kNoTurn, {0.9f, 0, 0}, 0.39f, false},
                      OverlapCase{"ShortOfCorner", kOne, kNoTurn, {1, 1, 1}, 0.86f, false},
                      OverlapCase{"ReachingCorner", kOne, kNoTurn, {1, 1, 1}, 0.87f, true},
                      OverlapCase{"TurnedCorner", kOne, Turn(45, {0, 1, 0}), {0.75f, 0, 0}, 0.1f, true},
                      OverlapCase{"StretchedBox", {1, 1, 4}, kNoTurn, {0, 0, 1.9f}, 0.05f, true},
                      OverlapCase{"StretchedBoxEnd", {1, 1, 4}, kNoTurn, {0, 0, 2.2f}, 0.1f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The collider tree against a plain test of every box: after boxes join, move a
// little or far, are destroyed and switched off, a query still finds exactly the
// boxes it touches.
class ColliderTree : public PhysicsScene {
 protected:
  // The ray's entry distance into the box, from its own inverse placement, or none.
  static std::optional<float> Entry(const BoxCollider& c, const Ray& ray, float reach) {
    const eng::Mat4 toLocal = glm::inverse(c.gameObject()->localToWorld());
    const Vec3 o(toLocal * eng::Vec4(ray.origin, 1.0f)), d(toLocal * eng::Vec4(ray.direction, 0.0f));
    const Vec3 lo = c.center() - c.size() * 0.5f, hi = c.center() + c.size() * 0.5f;
    float enter = -1e30f, exit = 1e30f;
    for (int a = 0; a < 3; ++a) {
      if (std::abs(d[a]) < 1e-9f) {
        if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
        continue;
      }
      float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
      enter = std::max(enter, std::min(t0, t1));
      exit = std::min(exit, std::max(t0, t1));
    }
    if (enter > exit || exit < 0.0f || enter > reach) return std::nullopt;
    return std::max(enter, 0.0f);
  }

  bool Live(const BoxCollider& c) const {
    return c.enabled() && !c.gameObject()->destroyed() && c.gameObject()->activeInHierarchy();
  }

  void ExpectQueriesMatchEveryBox(eng::Random& random) {
    for (int q = 0; q < 150; ++q) {
      const Vec3 from(random.range(-60.0f, 60.0f), random.range(-60.0f, 60.0f), -80.0f);
      const Vec3 to(random.range(-40.0f, 40.0f), random.range(-40.0f, 40.0f), 80.0f);
      const Ray ray{from, glm::normalize(to - from)};
      const float reach = random.range(20.0f, 200.0f);
      std::multiset<std::string> expected;
      std::optional<std::pair<float, std::string>> nearest;
      for (BoxCollider* c : boxes_)
        if (Live(*c))
          if (auto t = Entry(*c, ray, reach)) {
            expected.insert(c->gameObject()->name());
            if (!nearest || *t < nearest->first) nearest = {*t, c->gameObject()->name()};
          }
      const auto hits = all(ray, reach);
      std::multiset<std::string> found;
      for (const auto& h : hits) found.insert(h.object()->name());
      EXPECT_EQ(found, expected) << "query " << q;
      auto pick = physics().raycast(ray, reach);
      ASSERT_EQ(pick.has_value(), nearest.has_value());
      if (pick) {
        EXPECT_NEAR(pick->distance, nearest->first, 1e-3f);
      }
    }
  }

  std::vector<BoxCollider*> boxes_;
};

TEST_F(ColliderTree, FindsWhatEveryBoxSaysAfterMovesRemovalsAndSwitches) {
  eng::Random random(5);
  for (int i = 0; i < 400; ++i) {
    BoxCollider* c = box("Box" + std::to_string(i), {random.range(-40.0f, 40.0f), random.range(-40.0f, 40.0f),
                                                     random.range(-40.0f, 40.0f)},
                         Vec3(random.range(0.5f, 3.0f)), Turn(random.range(0.0f, 90.0f), {1, 2, 3}));
    c->setSize(Vec3(random.range(0.5f, 2.0f), 1.0f, random.range(0.5f, 2.0f)));
    boxes_.push_back(c);
  }
  ExpectQueriesMatchEveryBox(random);
  // A few nudged, many flown far: both ways of re-placing boxes in the tree.
  for (int i = 0; i < 30; ++i) boxes_[i]->gameObject()->translate({0.1f, 0.0f, 0.0f}, false);
  ExpectQueriesMatchEveryBox(random);
  for (int i = 30; i < 250; ++i)
    boxes_[i]->gameObject()->setPosition({random.range(-40.0f, 40.0f), random.range(-40.0f, 40.0f), 0.0f});
  for (int i = 250; i < 300; ++i) engine_.scene().destroy(boxes_[i]->gameObject());
  for (int i = 300; i < 320; ++i) boxes_[i]->gameObject()->setActive(false);
  for (int i = 320; i < 330; ++i) boxes_[i]->setEnabled(false);
  ExpectQueriesMatchEveryBox(random);
  engine_.step();  // the destroyed boxes leave the scene at the end of the frame
  boxes_.erase(boxes_.begin() + 250, boxes_.begin() + 300);
  ExpectQueriesMatchEveryBox(random);
}

TEST_F(ColliderTree, AResizedBoxIsFoundAtItsNewSize) {
  BoxCollider* c = box("Box", {0, 0, 10});
  const Ray aside{{3.0f, 0, 0}, kAlongZ};
  EXPECT_FALSE(physics().raycast(aside, 100.0f));
  c->setSize({8.0f, 1.0f, 1.0f});
  EXPECT_TRUE(physics().raycast(aside, 100.0f));
  c->setCenter({-10.0f, 0.0f, 0.0f});
  EXPECT_FALSE(physics().raycast(aside, 100.0f));
}

}  // namespace
