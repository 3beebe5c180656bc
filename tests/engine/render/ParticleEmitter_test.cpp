/*
 * Checks the particles an emitter makes, moves and draws, mostly by stepping a small runtime one
 * fixed frame at a time. A test sets the emitter's public fields, makes particles with Burst, by
 * enabling the node or by moving it, and then reads Particles() or the draw commands Submit adds.
 * Expected numbers follow from the frame length of 1/60 s. Settings that would add chance, such as
 * jitter or a range of speeds, are pinned where an exact value is compared.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::ParticleEmitter;
using engine::Rgba;
using engine::Vec2;

// Members are initialised in the order they are declared, and each needs the one before it: the
// node comes from the runtime and the emitter from the node. Both are references, so the struct
// must keep the runtime alive while they are used.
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
  // With equal bounds the speed is exact while the direction still varies, so the length of the
  // velocity can be checked.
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
    // The velocity is updated first and the position then moves by the new velocity, which is why
    // the y check below uses p.velocity and not the old one. Adding gravity after the move would
    // be off by 10 / 3600, far over the tolerance.
    EXPECT_NEAR(p.velocity.y, before[i].velocity.y - 10.0f * dt, 1e-5f);
    EXPECT_NEAR(p.position.x, 1.0f + before[i].velocity.x * dt, 1e-5f);
    EXPECT_NEAR(p.position.y, 2.0f + p.velocity.y * dt, 1e-5f);
  }
  // Moving the node afterwards leaves them be.
  s.node.SetPosition({-5.0f, -5.0f, 0.0f});
  s.runtime.RunFrames(28);  // 29 frames: still under half a second
  EXPECT_EQ(s.emitter.AliveCount(), 20u);
  // At speed 2 a particle gets less than 1 unit from x = 1 in 29 frames, so it stays above 0. Had
  // it followed the node's move of -6, it would be near -5.
  EXPECT_GT(s.emitter.Particles()[0].position.x, -2.0f);
  s.runtime.RunFrames(1);  // the 30th frame ends their life
  EXPECT_EQ(s.emitter.AliveCount(), 0u);
}

// Both values run in a straight line over age / life, and past the end they hold: at age 0.5 the
// size is 0.4 * 0.5 = 0.2, and at age 2 it is still the end size. No runtime is needed, as both
// are worked out from the particle and the settings.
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
  const std::vector<Case> cases = {{0.0f, 0.4f, {1, 0, 0, 1}},
                                   {0.5f, 0.2f, {0.5f, 0, 0.5f, 0.5f}},
                                   {1.0f, 0.0f, {0, 0, 1, 0}},
                                   {2.0f, 0.0f, {0, 0, 1, 0}}};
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
  // An explicit count replaces burstCount, and a burst adds to the living particles: 3 + 2 = 5.
  s.emitter.Burst(2);
  engine::DrawList list;
  s.emitter.Submit(list);
  ASSERT_EQ(list.Size(), 5u);
  for (const engine::DrawCommand* c : list.Sorted()) {
    EXPECT_EQ(c->region, "fx/spark");
    EXPECT_EQ(c->order, 1600);
    // No frame has been stepped, so the particles have age 0 and their starting size.
    EXPECT_FLOAT_EQ(c->size.x, s.emitter.sizeStart);
  }
}

// Two fresh scenes with the same seed must throw the same velocities. The runtime's own generator
// is then read once in each run to show the bursts took nothing from it.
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
  // The runtime's generator starts from seed 1. Had the burst drawn from it, its next bits would
  // come from further along the sequence and differ from these.
  engine::Random untouched(1);
  EXPECT_EQ(gameBits[0], untouched.NextBits());
  EXPECT_EQ(gameBits[0], gameBits[1]);
}

TEST(ParticleEmitter, BurstsOnEnableWhenAskedAndStopsWithItsNode) {
  Scene s;
  // Turned off first, so that the settings are in place when the node is enabled and the burst is
  // triggered.
  s.node.SetActive(false);
  s.emitter.burstOnEnable = true;
  s.emitter.burstCount = 4;
  s.node.SetActive(true);
  EXPECT_EQ(s.emitter.AliveCount(), 4u);
  s.node.SetActive(false);
  s.runtime.RunFrames(120);
  EXPECT_EQ(s.emitter.AliveCount(), 4u);  // not stepped while inactive
  s.node.SetActive(true);
  // Enabling bursts again, and the four kept from before stay because clearOnEnable is not set: 4
  // + 4 = 8.
  EXPECT_EQ(s.emitter.AliveCount(), 8u);
}

TEST(ParticleEmitter, AStreamLaysParticlesAlongTheWayItsNodeMoves) {
  Scene s;
  s.emitter.ratePerUnit = 10.0f;
  s.emitter.speedMin = s.emitter.speedMax = 0.0f;
  s.emitter.gravity = {};
  s.emitter.life = 1.0f;
  s.emitter.lifeJitter = 0.0f;
  s.runtime.Step();  // the stream starts from where the node is
  EXPECT_EQ(s.emitter.AliveCount(), 0u);
  // 0.25 units a frame for 8 frames: 2 units, 20 particles, evenly spread.
  for (int f = 1; f <= 8; ++f) {
    // A particle is due every 0.1 units, so a frame's 0.25 units yield 2.5. The half must carry
    // over to the next frame: rounding down each time would give 16 in all, not 20.
    s.node.SetPosition({0.25f * static_cast<float>(f), 0.0f, 0.0f});
    s.runtime.Step();
  }
  ASSERT_EQ(s.emitter.AliveCount(), 20u);
  std::vector<float> xs;
  for (const auto& p : s.emitter.Particles()) xs.push_back(p.position.x);
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GT(xs[i], xs[i - 1]);
  EXPECT_GT(xs.front(), 0.0f);
  // The last particle falls due just as the node arrives at x = 2.
  EXPECT_NEAR(xs.back(), 2.0f, 1e-5f);
  // The ones left early on a frame's way have aged for the rest of it.
  EXPECT_GT(s.emitter.Particles().front().age, s.emitter.Particles()[1].age);
  // Standing still adds nothing; a rate in time does.
  s.runtime.RunFrames(3);
  EXPECT_EQ(s.emitter.AliveCount(), 20u);
  s.emitter.rate = 60.0f;
  s.runtime.RunFrames(3);
  // At 60 a second, each frame of 1/60 s adds one. Only 14 frames have passed since the first was
  // laid, well within its life of 60, so none has died.
  EXPECT_EQ(s.emitter.AliveCount(), 23u);
}

TEST(ParticleEmitter, AReuseThatClearsStartsItsStreamAfreshWhereTheNodeNowIs) {
  Scene s;
  s.emitter.ratePerUnit = 10.0f;
  s.emitter.clearOnEnable = true;
  s.emitter.life = 5.0f;
  s.runtime.Step();
  s.node.SetPosition({1.0f, 0.0f, 0.0f});
  s.runtime.Step();
  ASSERT_EQ(s.emitter.AliveCount(), 10u);
  s.node.SetActive(false);
  s.node.SetPosition({-3.0f, 4.0f, 0.0f});
  s.node.SetActive(true);
  EXPECT_EQ(s.emitter.AliveCount(), 0u);
  // From (1, 0) to (-3, 4) is about 5.7 units, which would lay more than 50 particles if the
  // emitter still measured from its old position.
  s.runtime.Step();  // no streak back to where it was
  EXPECT_EQ(s.emitter.AliveCount(), 0u);
}

TEST(ParticleEmitter, ShapesTintsAndTurnsFollowTheSettings) {
  Scene s;
  s.node.SetPosition({2.0f, 1.0f, 0.0f});
  s.emitter.speedMin = s.emitter.speedMax = 1.0f;
  s.emitter.ringRadius = 0.5f;
  s.emitter.sizeJitter = 0.5f;
  s.emitter.aspect = 4.0f;
  s.emitter.alignToVelocity = true;
  s.emitter.rotationStart = 10.0f;
  s.emitter.rotationSpread = 20.0f;
  s.emitter.palette = {Rgba{1, 0, 0, 1}, Rgba{0, 0, 1, 1}};
  s.emitter.colourStart = Rgba{1, 1, 1, 0.5f};
  s.emitter.Burst(40);
  std::set<float> reds;
  for (const auto& p : s.emitter.Particles()) {
    // On a ring round the node, heading straight out.
    const Vec2 out = p.position - Vec2{2.0f, 1.0f};
    EXPECT_NEAR(out.Length(), 0.5f, 1e-5f);
    // The cross product is zero when the velocity lies along the line from the node to the
    // particle.
    EXPECT_NEAR(out.x * p.velocity.y - out.y * p.velocity.x, 0.0f, 1e-5f);
    // The rotation is drawn from rotationStart up to rotationStart + rotationSpread, here 10 to
    // 30. Size jitter only shrinks: 0.5 gives scales from 0.5 to 1.
    EXPECT_GE(p.rotation, 10.0f);
    EXPECT_LE(p.rotation, 30.0f);
    EXPECT_GE(p.scale, 0.5f);
    EXPECT_LE(p.scale, 1.0f);
    const Rgba c = s.emitter.ColourOf(p);
    // The palette entry multiplies the colour over life, so the alpha of 0.5 from colourStart is
    // kept.
    EXPECT_TRUE(c == (Rgba{1, 0, 0, 0.5f}) || c == (Rgba{0, 0, 1, 0.5f}));
    reds.insert(c.r);
  }
  EXPECT_EQ(reds.size(), 2u);  // both tints drawn
  engine::DrawList list;
  s.emitter.Submit(list);
  ASSERT_EQ(list.Size(), 40u);
  const auto& first = s.emitter.Particles()[0];
  // Matches the first command to the first particle, which relies on commands of equal order
  // keeping the order they were submitted in.
  const engine::DrawCommand* c = list.Sorted()[0];
  EXPECT_FLOAT_EQ(c->size.x, 4.0f * c->size.y);
  EXPECT_FLOAT_EQ(c->size.y, s.emitter.SizeOf(first));
  // Turned along its flight: the sprite's x axis runs with the velocity.
  const Vec2 axis = c->world.ApplyVector({1.0f, 0.0f});
  // A zero cross product allows both directions along the line, and the positive dot product below
  // rules out the backward one. The particle's rotation of at least 10 does not turn it off this
  // line.
  EXPECT_NEAR(axis.x * first.velocity.y - axis.y * first.velocity.x, 0.0f, 1e-4f);
  EXPECT_GT(axis.x * first.velocity.x + axis.y * first.velocity.y, 0.0f);
}

TEST(ParticleEmitter, DragSlowsParticlesDown) {
  Scene s;
  s.emitter.gravity = {};
  s.emitter.drag = 3.0f;
  s.emitter.speedMin = s.emitter.speedMax = 2.0f;
  s.emitter.life = 10.0f;
  s.emitter.Burst(1);
  s.runtime.RunFrames(10);
  // Each frame multiplies the velocity by 1 - 3 / 60 = 0.95, so ten frames leave 2 * 0.95^10,
  // about 1.197. An exponential decay would give about 1.213 and fail.
  EXPECT_NEAR(s.emitter.Particles()[0].velocity.Length(), 2.0f * std::pow(1.0f - 3.0f / 60.0f, 10.0f), 1e-4f);
}

}  // namespace
