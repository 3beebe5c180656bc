/*
 * Tests shakes in two stages: first the plain data behind them, then the tween that applies them
 * to a node. Jolts turns settings and a random generator into a list of 2D offsets, OffsetAt reads
 * that list at a progress from 0 to 1, and Position makes the tween that adds the result to the
 * node. The node test predicts the motion by feeding an equally seeded second generator to Jolts,
 * so it relies on equal seeds giving equal jolts.
 */
#include "engine/tween/Shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Shake;
using engine::Vec2;
using engine::Vec3;
using tween_test::ExpectVec;
using tween_test::TweenFixture;

constexpr float kPi = 3.14159265358979323846f;

// Degrees between two directions, 0 to 180.
float Between(Vec2 a, Vec2 b) {
  const float c = (a.x * b.x + a.y * b.y) / (a.Length() * b.Length());
  // Rounding can push the cosine just past 1 or -1, where acos returns NaN, hence the clamp.
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * 180.0f / kPi;
}

TEST(Shake, JoltsComeAtTheVibratoShrinkingToNothingAndTurnBackWithinTheRandomness) {
  struct Case {
    Shake::Settings settings;
    std::size_t jolts;
  };
  // The count is duration times vibrato, so 0.5 s at 4 gives 2, but at least one jolt even at
  // vibrato 0.
  const std::vector<Case> cases = {
      {{.duration = 1.0f, .strength = 0.05f, .vibrato = 10, .randomness = 90.0f, .fadeOut = true}, 10},
      {{.duration = 0.5f, .strength = 2.0f, .vibrato = 4, .randomness = 0.0f, .fadeOut = true}, 2},
      {{.duration = 2.0f, .strength = 1.0f, .vibrato = 6, .randomness = 180.0f, .fadeOut = false}, 12},
      {{.duration = 1.0f, .strength = 1.0f, .vibrato = 0, .randomness = 30.0f, .fadeOut = true}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jolts);
    engine::Random random(7);
    const std::vector<Vec2> jolts = Shake::Jolts(c.settings, random);
    ASSERT_EQ(jolts.size(), c.jolts);
    const float n = static_cast<float>(jolts.size());
    for (std::size_t i = 0; i < jolts.size(); ++i) {
      // With fading, strength 2 and two jolts reach 2 and then 1; the last jolt is still strength
      // / n long, so Between never divides by zero.
      const float reach =
          c.settings.fadeOut ? c.settings.strength * (1.0f - static_cast<float>(i) / n) : c.settings.strength;
      EXPECT_NEAR(jolts[i].Length(), reach, 1e-5f) << i;
      if (i == 0) continue;
      // Randomness limits how far a jolt strays from the exact reverse of the one before, so 0
      // means straight back and 180 allows any direction.
      const Vec2 back{-jolts[i - 1].x, -jolts[i - 1].y};
      EXPECT_LE(Between(jolts[i], back), c.settings.randomness + 0.01f) << i;
    }
  }
}

TEST(Shake, TheOffsetRunsFromRestThroughEachJoltBackToRest) {
  const std::vector<Vec2> jolts = {{1.0f, 0.0f}, {0.0f, -2.0f}, {-0.5f, 0.5f}};
  struct Case {
    float u;
    Vec2 offset;
  };
  // Four even stretches: rest -> 1 -> 2 -> 3 -> rest.
  const std::vector<Case> cases = {
      {0.0f, {0.0f, 0.0f}},  {0.125f, {0.5f, 0.0f}}, {0.25f, {1.0f, 0.0f}},     {0.375f, {0.5f, -1.0f}},
      {0.5f, {0.0f, -2.0f}}, {0.75f, {-0.5f, 0.5f}}, {0.875f, {-0.25f, 0.25f}}, {1.0f, {0.0f, 0.0f}},
      {-1.0f, {0.0f, 0.0f}}, {2.0f, {0.0f, 0.0f}},
  };
  // At 0.375 the offset is 1.5 stretches in, halfway from (1, 0) to (0, -2). Progress outside 0 to
  // 1 reads as rest.
  for (const Case& c : cases) {
    const Vec2 got = Shake::OffsetAt(jolts, c.u);
    EXPECT_NEAR(got.x, c.offset.x, 1e-5f) << c.u;
    EXPECT_NEAR(got.y, c.offset.y, 1e-5f) << c.u;
  }
}

TEST(Shake, TheSameSeedShakesTheSameWay) {
  const Shake::Settings s{.duration = 1.0f, .strength = 1.0f, .vibrato = 10, .randomness = 90.0f};
  engine::Random a(42), b(42), c(43);
  const std::vector<Vec2> first = Shake::Jolts(s, a);
  const std::vector<Vec2> again = Shake::Jolts(s, b);
  const std::vector<Vec2> other = Shake::Jolts(s, c);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]) << i;
  // Both first jolts have full strength, so only their directions can differ.
  EXPECT_NE(first[0], other[0]);
}

// gtest wants one fixture class per suite, so these tests cannot share the suite name Shake.
class ShakeTween : public TweenFixture {};

TEST_F(ShakeTween, TheNodeJoltsAboutItsPlaceForTheDurationAndEndsWhereItStarted) {
  const Vec3 start{1.0f, 2.0f, 3.0f};
  node.SetPosition(start);
  engine::Random random(5);
  const Shake::Settings s{.duration = 1.0f, .strength = 0.5f, .vibrato = 10, .randomness = 90.0f};
  int completed = 0;
  Shake::Position(tweens, node, s, random).OnComplete([&] { ++completed; });

  // Each frame advances it by 1/60 s; a 1 s shake ends at the 60th.
  engine::Random replay(5);
  const std::vector<Vec2> jolts = Shake::Jolts(s, replay);
  for (int f = 1; f < 60; ++f) {
    Steps(1);
    const Vec2 expected = Shake::OffsetAt(jolts, static_cast<float>(f) / 60.0f);
    ExpectVec(node.Position(), start + Vec3{expected.x, expected.y, 0.0f}, 1e-5f);
    // A point between two offsets within the strength is itself within it, so the bound holds
    // between jolts too.
    EXPECT_LE((node.Position() - start).Length(), 0.5f + 1e-5f);
  }
  EXPECT_EQ(completed, 0);
  Steps(1);
  EXPECT_EQ(completed, 1);
  ExpectVec(node.Position(), start, 1e-5f);
}

TEST_F(ShakeTween, AShakeAddsToAMoveOfTheSameNode) {
  node.SetPosition({0.0f, 0.0f, 0.0f});
  engine::Random random(9);
  tweens.MoveX(node, 3.0f, 1.0f).SetEase(engine::Ease::Linear);
  Shake::Position(tweens, node, {.duration = 0.5f, .strength = 0.2f, .vibrato = 20, .randomness = 180.0f}, random);
  Steps(15);
  // The move drives x alone, so a y offset can only come from the shake.
  EXPECT_GT(std::fabs(node.Position().y), 0.0f);  // shaken while it moves
  // The shake ended at frame 30 and must leave no residue where the move lands at frame 60.
  Steps(45);
  ExpectVec(node.Position(), {3.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(ShakeTween, KillingTheNodesTweensStopsTheShakeWhereItIs) {
  engine::Random random(3);
  Shake::Position(tweens, node, {.duration = 1.0f, .strength = 1.0f}, random);
  Steps(10);
  const Vec3 held = node.Position();
  // Without an offset at the kill, the last check would also pass for a node that never shook.
  ASSERT_GT(held.Length(), 0.0f);
  tweens.KillTarget(&node);
  Steps(30);
  EXPECT_EQ(node.Position(), held);
}

}  // namespace
