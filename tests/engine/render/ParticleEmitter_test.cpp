#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::ParticleEmitter;
using engine::Rgba;
using engine::Vec2;

struct Scene {
  engine::Runtime runtime;
  engine::Node& node = runtime.CreateNode("Sparks");
  ParticleEmitter& emitter = node.AddComponent<ParticleEmitter>();
};

TEST(ParticleEmitter, ABurstThrowsItsParticlesFromTheNodeAndTheyFallAndDie) {
  Scene s;
  s.node.SetPosition({1.0f, 2.0f, 0.0f});
  s.emitter.burstCount = 20;
  s.emitter.life = 0.5f;
  s.emitter.lifeJitter = 0.0f;
  s.emitter.speedMin = s.emitter.speedMax = 2.0f;
  s.emitter.gravity = {0.0f, -10.0f};
  s.emitter.Burst();
  ASSERT_EQ(s.emitter.AliveCount(), 20u);
  for (const auto& p : s.emitter.Particles()) {
    EXPECT_EQ(p.position, (Vec2{1.0f, 2.0f}));
    EXPECT_NEAR(p.velocity.Length(), 2.0f, 1e-4f);
  }
  // Each frame (1/60 s, the fixed clock) moves them by their speed and gravity.
  const std::vector<ParticleEmitter::Particle> before = s.emitter.Particles();
  s.runtime.Step();
  const float dt = 1.0f / 60.0f;
  ASSERT_EQ(s.emitter.AliveCount(), 20u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const auto& p = s.emitter.Particles()[i];
    EXPECT_NEAR(p.velocity.y, before[i].velocity.y - 10.0f * dt, 1e-5f);
    EXPECT_NEAR(p.position.x, 1.0f + before[i].velocity.x * dt, 1e-5f);
    EXPECT_NEAR(p.position.y, 2.0f + p.velocity.y * dt, 1e-5f);
  }
  // Moving the node afterwards leaves them be.
  s.node.SetPosition({-5.0f, -5.0f, 0.0f});
  s.runtime.RunFrames(28);  // 29 frames: still under half a second
  EXPECT_EQ(s.emitter.AliveCount(), 20u);
  EXPECT_GT(s.emitter.Particles()[0].position.x, -2.0f);
  s.runtime.RunFrames(1);  // the 30th frame ends their life
  EXPECT_EQ(s.emitter.AliveCount(), 0u);
}

TEST(ParticleEmitter, SizeAndColourFollowTheirLife) {
  ParticleEmitter emitter;
  emitter.sizeStart = 0.4f;
  emitter.sizeEnd = 0.0f;
  emitter.colourStart = Rgba{1, 0, 0, 1};
  emitter.colourEnd = Rgba{0, 0, 1, 0};
  struct Case {
    float age;
    float size;
    Rgba colour;
  };
  const std::vector<Case> cases = {{0.0f, 0.4f, {1, 0, 0, 1}}, {0.5f, 0.2f, {0.5f, 0, 0.5f, 0.5f}},
                                   {1.0f, 0.0f, {0, 0, 1, 0}}, {2.0f, 0.0f, {0, 0, 1, 0}}};
  for (const Case& c : cases) {
    ParticleEmitter::Particle p;
    p.life = 1.0f;
    p.age = c.age;
    EXPECT_FLOAT_EQ(emitter.SizeOf(p), c.size) << c.age;
    EXPECT_EQ(emitter.ColourOf(p), c.colour) << c.age;
  }
}

TEST(ParticleEmitter, ParticlesAreDrawnWithItsRegionAtItsOrder) {
  Scene s;
  s.emitter.region = "fx/spark";
  s.emitter.sortingOrder = 1600;
  s.emitter.burstCount = 3;
  s.emitter.Burst();
  s.emitter.Burst(2);
  engine::DrawList list;
  s.emitter.Submit(list);
  ASSERT_EQ(list.Size(), 5u);
  for (const engine::DrawCommand* c : list.Sorted()) {
    EXPECT_EQ(c->region, "fx/spark");
    EXPECT_EQ(c->order, 1600);
    EXPECT_FLOAT_EQ(c->size.x, s.emitter.sizeStart);
  }
}

TEST(ParticleEmitter, BurstsRepeatWithTheSeedAndLeaveTheGameRandomAlone) {
  std::vector<Vec2> first;
  std::uint64_t gameBits[2] = {};
  for (int run = 0; run < 2; ++run) {
    Scene s;
    s.emitter.SetSeed(77);
    s.emitter.Burst(8);
    if (run == 0) {
      for (const auto& p : s.emitter.Particles()) first.push_back(p.velocity);
    } else {
      for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(s.emitter.Particles()[i].velocity, first[i]);
    }
    gameBits[run] = s.runtime.GetRandom().NextBits();
  }
  engine::Random untouched(1);
  EXPECT_EQ(gameBits[0], untouched.NextBits());
  EXPECT_EQ(gameBits[0], gameBits[1]);
}

TEST(ParticleEmitter, BurstsOnEnableWhenAskedAndStopsWithItsNode) {
  Scene s;
  s.node.SetActive(false);
  s.emitter.burstOnEnable = true;
  s.emitter.burstCount = 4;
  s.node.SetActive(true);
  EXPECT_EQ(s.emitter.AliveCount(), 4u);
  s.node.SetActive(false);
  s.runtime.RunFrames(120);
  EXPECT_EQ(s.emitter.AliveCount(), 4u);  // not stepped while inactive
  s.node.SetActive(true);
  EXPECT_EQ(s.emitter.AliveCount(), 8u);
}

}  // namespace
