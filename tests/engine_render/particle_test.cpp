// The particle system: a burst at the start, an optional stream while it
// emits, ageing under gravity, and the dead removed.
#include <gtest/gtest.h>

#include "engine/platform/random.h"
#include "engine/render/components.h"
#include "headless_engine.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void Simulate(eng::ParticleSystem& p, eng::Random& random, float seconds) {
  for (float t = 0.0f; t < seconds - 1e-4f; t += kStep) p.simulate(kStep, random);
}

TEST(ParticleSystemTest, BurstsOnceThenDiesAfterItsLifetime) {
  eng::Random random(3);
  eng::ParticleSystem p;
  p.burstCount = 25;
  p.startLifetime = 0.5f;
  p.duration = 0.2f;
  p.simulate(kStep, random);
  EXPECT_EQ(p.particles().size(), 25u);
  Simulate(p, random, 0.3f);
  EXPECT_EQ(p.particles().size(), 25u);  // no second burst
  Simulate(p, random, 0.3f);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.alive());
}

TEST(ParticleSystemTest, StreamsAtItsRateWhileItEmits) {
  eng::Random random(3);
  eng::ParticleSystem p;
  p.burstCount = 0;
  p.emissionRate = 30.0f;
  p.duration = 1.0f;
  p.startLifetime = 10.0f;
  Simulate(p, random, 2.0f);
  EXPECT_NEAR(static_cast<int>(p.particles().size()), 30, 1);
}

TEST(ParticleSystemTest, GravityBendsTheFlightAndSizeShrinksToTheEndFactor) {
  eng::Random random(3);
  eng::ParticleSystem p;
  p.burstCount = 1;
  p.startSpeed = 0.0f;
  p.startLifetime = 2.0f;
  p.startSize = 10.0f;
  p.endSizeFactor = 0.5f;
  p.gravity = {0.0f, -10.0f, 0.0f};
  p.simulate(kStep, random);
  Simulate(p, random, 1.0f);
  ASSERT_EQ(p.particles().size(), 1u);
  const auto& particle = p.particles()[0];
  EXPECT_NEAR(particle.velocity.y, -10.0f, 0.01f);
  EXPECT_NEAR(particle.position.y, -5.0f, 0.2f);
  EXPECT_NEAR(particle.size, 7.5f, 0.1f);
}

TEST(ParticleSystemTest, ASeedGivesTheSameParticlesWhateverTheEngineDrew) {
  auto firstPositions = [](std::uint64_t engineSeed) {
    eng::Random random(engineSeed);
    eng::ParticleSystem p;
    p.randomSeed = 9;
    p.shapeRadius = 2.0f;
    p.simulate(kStep, random);
    std::vector<eng::Vec3> out;
    for (const auto& particle : p.particles()) out.push_back(particle.position);
    return out;
  };
  EXPECT_EQ(firstPositions(1), firstPositions(2));
}

TEST(ParticleSystemTest, AddParticlesPutsASystemWithTheSettingsOnTheObject) {
  auto engine = render_test::HeadlessEngine();
  eng::GameObject* object = engine->scene().create("Sparks");
  eng::ParticleSystem* p = eng::AddParticles(*object, {.burstCount = 7,
                                                      .startColor = {1.0f, 0.5f, 0.25f, 1.0f},
                                                      .gravity = {0.0f, -2.0f, 0.0f},
                                                      .shape = eng::ParticleSettings::Shape::Ring,
                                                      .randomSeed = 4});
  EXPECT_EQ(object->getComponent<eng::ParticleSystem>(), p);
  EXPECT_EQ(engine->scene().particleSystems(), std::vector<eng::ParticleSystem*>{p});
  EXPECT_EQ(p->burstCount, 7);
  EXPECT_EQ(p->startColor, eng::Color(1.0f, 0.5f, 0.25f, 1.0f));
  EXPECT_EQ(p->gravity, eng::Vec3(0.0f, -2.0f, 0.0f));
  EXPECT_EQ(p->shape, eng::ParticleSettings::Shape::Ring);
  EXPECT_EQ(p->randomSeed, 4u);
  // What was left out keeps the plain system's value.
  EXPECT_EQ(p->startLifetime, eng::ParticleSystem().startLifetime);
  EXPECT_TRUE(p->additive);
}

}  // namespace
