/*
 * Tests tweens from creation to end by stepping a runtime on a fixed clock, where 60 frames are
 * one second, so that each expected value can be worked out by hand. A tween is made through the
 * manager, shaped by chained setters on its handle, and takes its start value when it first runs,
 * after any delay. It then ends by completing, by a kill, or with its target. Many tests walk a
 * table of rows on one shared node, so rows reset the node or kill leftover tweens where these
 * would affect the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;
using tween_test::ExpectVec;
using tween_test::TweenFixture;

// gtest builds a new fixture for each test, so every test starts with its own runtime and node.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MoveFollowsItsEaseFrameByFrame) {
  struct Row {
    Ease ease;
    int frames;
    float progress;  // of the way from start to end
  };
  // Progress is the ease at frames / 60. At 30 frames OutQuad gives 1 - 0.5 * 0.5 = 0.75 and
  // OutExpo gives 1 - 2^-5 = 0.96875. The three OutBounce rows fall on different arcs of the
  // bounce.
  const Row rows[] = {
      {Ease::Linear, 30, 0.5f},      {Ease::Linear, 15, 0.25f},        {Ease::Linear, 60, 1.0f},
      {Ease::OutQuad, 30, 0.75f},    {Ease::InQuad, 30, 0.25f},        {Ease::InCubic, 30, 0.125f},
      {Ease::OutExpo, 30, 0.96875f}, {Ease::OutBounce, 30, 0.765625f}, {Ease::OutBounce, 12, 0.3025f},
      {Ease::OutBounce, 48, 0.94f},  {Ease::OutExpo, 60, 1.0f},
  };
  const Vec3 from{1, 2, 0};
  // The three axes move by different amounts, and y downwards, so swapped axes or a lost sign
  // would show.
  const Vec3 to{11, -18, 4};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << engine::EaseName(r.ease) << " after " << r.frames << " frames");
    node.SetPosition(from);
    tweens.Move(node, to, 1.0f).SetEase(r.ease);
    Steps(r.frames);
    ExpectVec(node.Position(), from + (to - from) * r.progress, 2e-4f);
    // Rows that stop before frame 60 leave a live tween, which would go on driving the node in the
    // next row.
    tweens.KillAll();
  }
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCanBeChanged) {
  EXPECT_EQ(tweens.DefaultEase(), Ease::OutQuad);
  tweens.MoveX(node, 10, 1.0f);
  Steps(30);
  // Half the time under OutQuad covers 0.75 of the distance; under Linear, below, it covers 0.5.
  EXPECT_NEAR(node.Position().x, 7.5f, 1e-4f);
  tweens.KillAll();
  node.SetPosition({});
  tweens.SetDefaultEase(Ease::Linear);
  tweens.MoveX(node, 10, 1.0f);
  Steps(30);
  EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, EveryNodeTweenDrivesItsOwnProperty) {
  // Each row reads back the whole vector, so a tween of one axis that disturbed another would
  // fail: MoveX must leave y at 4 and z at 1.
  struct Row {
    std::string name;
    std::function<Tween(Node&)> make;
    std::function<Vec3(Node&)> read;
    Vec3 half;
    Vec3 end;
  };
  // Each starts from position (2, 4, 1), scale (1, 1, 1), rotation 10.
  const std::vector<Row> rows = {
      {"Move",
       [&](Node& n) {
         return tweens.Move(n, {4, 8, 3}, 1);
       },
       [](Node& n) { return n.Position(); },
       {3, 6, 2},
       {4, 8, 3}},
      {"MoveX",
       [&](Node& n) { return tweens.MoveX(n, 6, 1); },
       [](Node& n) { return n.Position(); },
       {4, 4, 1},
       {6, 4, 1}},
      {"MoveY",
       [&](Node& n) { return tweens.MoveY(n, 0, 1); },
       [](Node& n) { return n.Position(); },
       {2, 2, 1},
       {2, 0, 1}},
      {"MoveLocalX",
       [&](Node& n) { return tweens.MoveLocalX(n, 0, 1); },
       [](Node& n) { return n.LocalPosition(); },
       {1, 4, 1},
       {0, 4, 1}},
      {"Scale",
       [&](Node& n) { return tweens.Scale(n, 3.0f, 1); },
       [](Node& n) { return n.LocalScale(); },
       {2, 2, 2},
       {3, 3, 3}},
      {"ScaleVec",
       [&](Node& n) {
         return tweens.Scale(n, Vec3{1.5f, 1.5f, 1}, 1);
       },
       [](Node& n) { return n.LocalScale(); },
       {1.25f, 1.25f, 1},
       {1.5f, 1.5f, 1}},
      {"ScaleY",
       [&](Node& n) { return tweens.ScaleY(n, 0, 1); },
       [](Node& n) { return n.LocalScale(); },
       {1, 0.5f, 1},
       {1, 0, 1}},
      {"Rotate",
       [&](Node& n) { return tweens.Rotate(n, 370, 1); },
       [](Node& n) {
         // The angle goes into x so that the same vector check serves. It is not wrapped: from 10
         // to 370 the halfway angle is 190, a full turn rather than none.
         return Vec3{n.Rotation(), 0, 0};
       },
       {190, 0, 0},
       {370, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    node.SetPosition({2, 4, 1});
    node.SetLocalScale(Vec3::One());
    node.SetRotation(10);
    Tween t = r.make(node).SetEase(Ease::Linear);
    Steps(30);
    ExpectVec(r.read(node), r.half);
    Steps(30);
    ExpectVec(r.read(node), r.end);
    // Frame 60 both lands on the end value and frees the tween, with no extra frame between.
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, WorldMoveUnderATurnedScaledParentLandsOnTheWorldPoint) {
  Node& parent = rt.CreateNode("parent");
  parent.SetPosition({5, 5, 0});
  parent.SetRotation(90);
  parent.SetLocalScale({2, 2, 1});
  Node& child = rt.CreateNode("child", &parent);
  child.SetLocalPosition({1, 0, 0});
  // Taken from the node instead of worked out, so the test does not depend on which way a rotation
  // turns.
  const Vec3 start = child.Position();
  tweens.Move(child, {-3, 1, 0}, 0.5f).SetEase(Ease::Linear);
  Steps(15);
  // The halfway check shows that the path is straight in world space, not merely that the end is
  // right.
  ExpectVec(child.Position(), Vec3::Lerp(start, {-3, 1, 0}, 0.5f));
  Steps(15);
  ExpectVec(child.Position(), {-3, 1, 0});
}

TEST_F(TweenTest, CompletionFiresOnceAtTheRightFrame) {
  struct Row {
    float duration;
    float delay;
    int madeAfterFrames;
    std::uint64_t expectedFrame;
  };
  // The expected frame is madeAfterFrames plus 60 times duration and delay: 3 + 60 * 1.5 = 93. A
  // tween with neither still needs one step, so made after 5 frames it completes on frame 6.
  const Row rows[] = {
      {1.0f, 0.0f, 0, 60}, {1.0f, 0.0f, 10, 70}, {0.5f, 0.5f, 0, 60},
      {1.0f, 0.5f, 3, 93}, {0.0f, 0.0f, 5, 6},   {0.0f, 0.25f, 0, 15},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.duration << " s after " << r.delay << " s");
    Steps(r.madeAfterFrames);
    // The clock runs on from row to row, so frames are counted from where this row began.
    const std::uint64_t base = Frame() - r.madeAfterFrames;
    int fired = 0;
    std::uint64_t firedAt = 0;
    tweens.MoveX(node, 3, r.duration).SetDelay(r.delay).OnComplete([&] {
      ++fired;
      firedAt = Frame();
    });
    // Runs well past the latest completion, at frame 93, so that a second firing would be caught.
    Steps(150);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAt - base, r.expectedFrame);
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsItWhenTheDelayEnds) {
  node.SetPosition({0, 0, 0});
  int started = 0;
  tweens.MoveX(node, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
  Steps(20);
  EXPECT_EQ(started, 0);
  // Moved by someone else while the tween waits: the tween starts from here.
  node.SetPosition({4, 0, 0});
  // Frame 30 ends the 0.5 s delay, and the start is read now: 4, not the 0 at which the tween was
  // made.
  Steps(10);
  EXPECT_EQ(started, 1);
  EXPECT_NEAR(node.Position().x, 4.0f, 1e-3f);
  Steps(30);
  // Halfway from 4 to 10. The target stays absolute, so the late start shortens the move and does
  // not shift its end.
  EXPECT_NEAR(node.Position().x, 7.0f, 1e-3f);
  Steps(30);
  EXPECT_FLOAT_EQ(node.Position().x, 10.0f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, PerStepCallbackFiresEveryFrameTheTweenAdvances) {
  struct Row {
    float duration;
    float delay;
    int loops;
    int expectedUpdates;
    int expectedStepCompletes;
  };
  // Updates are counted over all loops: 0.25 s is 15 frames, and three loops give 45 updates with
  // 3 step completions. Even a tween of no duration reports one of each.
  const Row rows[] = {
      {1.0f, 0.0f, 1, 60, 1},
      {0.5f, 0.0f, 1, 30, 1},
      // The frame the delay runs out shows the start and counts.
      {1.0f, 0.5f, 1, 61, 1},
      {0.25f, 0.0f, 3, 45, 3},
      {0.0f, 0.0f, 1, 1, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.duration << " s, delay " << r.delay << ", loops " << r.loops);
    int updates = 0;
    int steps = 0;
    tweens.MoveX(node, 1, r.duration)
        .SetDelay(r.delay)
        .SetLoops(r.loops)
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { ++steps; });
    // The longest row needs 90 frames; the rest would reveal callbacks that go on after the end.
    Steps(200);
    EXPECT_EQ(updates, r.expectedUpdates);
    EXPECT_EQ(steps, r.expectedStepCompletes);
  }
}

TEST_F(TweenTest, PerStepCallbackSeesTheValueOfItsFrame) {
  std::vector<float> seen;
  float value = -1;
  tweens.To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(value);
  });
  Steps(60);
  ASSERT_EQ(seen.size(), 60u);
  // Entry i is the value after i + 1 frames, -1 + 11 * (i + 1) / 60, which makes entry 29 equal
  // 4.5. A callback that ran before the setter would see the value one frame late.
  EXPECT_NEAR(seen[0], -1 + 11.0f / 60, 1e-4f);
  EXPECT_NEAR(seen[29], 4.5f, 1e-4f);
  EXPECT_FLOAT_EQ(seen[59], 10.0f);
}

TEST_F(TweenTest, KillWithoutCompletingStopsWhereItIsAndFiresNothing) {
  int completed = 0;
  int updates = 0;
  Tween t =
      tweens.MoveX(node, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  Steps(30);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);
  Steps(60);
  EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);
  EXPECT_EQ(completed, 0);
  // One update for each frame before the kill, and none for the kill itself.
  EXPECT_EQ(updates, 30);
  t.Kill(true);  // stale: nothing
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillWithCompletingLandsAtTheEndAndFiresOnce) {
  struct Row {
    std::string name;
    float delay;
    int loops;
    LoopType type;
    int stepsBeforeKill;
    float expectedX;
  };
  // Completing an endless tween goes to the end of its current loop. With loops of 60 frames,
  // frame 130 is in the third, which runs forward to 10, while frame 70 is in the second, which
  // runs back to 0.
  const Row rows[] = {
      {"playing", 0, 1, LoopType::Restart, 30, 10},
      {"in its delay", 1, 1, LoopType::Restart, 30, 10},
      {"never stepped", 0, 1, LoopType::Restart, 0, 10},
      {"forever, on a forward loop", 0, -1, LoopType::Yoyo, 130, 10},
      {"forever, on a backward loop", 0, -1, LoopType::Yoyo, 70, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The previous row left the node at its end value, from which this row must not start.
    node.SetPosition({});
    int completed = 0;
    Tween t = tweens.MoveX(node, 10, 1.0f).SetDelay(r.delay).SetLoops(r.loops, r.type).OnComplete([&] { ++completed; });
    Steps(r.stepsBeforeKill);
    t.Kill(true);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(node.Position().x, r.expectedX);
    EXPECT_EQ(completed, 1);
    Steps(100);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(node.Position().x, r.expectedX);
  }
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensWithoutCompleting) {
  Node& parent = rt.CreateNode("parent");
  Node& child = rt.CreateNode("child", &parent);
  int completed = 0;
  Tween onParent = tweens.Move(parent, {5, 5, 0}, 1.0f).OnComplete([&] { ++completed; });
  Tween onChild = tweens.Scale(child, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  Tween onOther = tweens.MoveX(node, 1, 1.0f);
  Steps(10);
  rt.Destroy(parent);
  EXPECT_TRUE(onChild.IsActive());  // teardown comes at the end of the frame
  Steps(1);
  EXPECT_FALSE(onParent.IsActive());
  EXPECT_FALSE(onChild.IsActive());
  EXPECT_TRUE(onOther.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&parent));
  EXPECT_TRUE(tweens.IsTweening(&node));
  Steps(100);
  // The 100 frames outlast both 1 s tweens, so a completion that was only postponed would have
  // fired by now.
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweensMadeOnADyingNodeInItsLastFrameAreKilledToo) {
  Node& doomed = rt.CreateNode("doomed");
  rt.Destroy(doomed);
  Tween t = tweens.MoveX(doomed, 3, 0.1f);
  // Carries out the destroy without running a frame, so the tween is caught before its first step.
  rt.FlushPendingDestroys();
  EXPECT_FALSE(t.IsActive());
  // Goes past the tween's 0.1 s; had it survived, it would now write to a node that is gone.
  Steps(20);
}

TEST_F(TweenTest, KillTargetReachesGetterSetterTweensGivenATarget) {
  float a = 0;
  float b = 0;
  // Only the address of this int matters, as the key by which the tween is found.
  int owner = 0;
  Tween ta = tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetTarget(&owner);
  Tween tb = tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  Steps(10);
  tweens.KillTarget(&owner);
  const float frozen = a;
  Steps(10);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tb.IsActive());
  EXPECT_EQ(a, frozen);
  tweens.KillTarget(&owner, true);  // nothing left there
  // A null target must not match tweens that were given none, such as tb.
  tweens.KillTarget(nullptr);
  EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroFreezesAndUnscaledTweensGoOn) {
  node.SetPosition({});
  Node& other = rt.CreateNode("other");
  int updates = 0;
  Tween scaled = tweens.MoveX(node, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++updates; });
  Tween unscaled = tweens.MoveX(other, 10, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  Steps(30);
  rt.GetClock().SetTimeScale(0.0f);
  Steps(100);
  EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);
  // Frozen frames do not count as steps, so the 100 of them add no callbacks.
  EXPECT_EQ(updates, 30);
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_FALSE(unscaled.IsActive());
  EXPECT_FLOAT_EQ(other.Position().x, 10.0f);
  rt.GetClock().SetTimeScale(0.5f);
  Steps(30);
  // At half speed 30 frames add 0.25 s, taking x from 5 to 7.5. The last 15 frames at full speed
  // add the remaining 0.25 s.
  EXPECT_NEAR(node.Position().x, 7.5f, 1e-3f);
  rt.GetClock().SetTimeScale(1.0f);
  Steps(15);
  EXPECT_FALSE(scaled.IsActive());
  EXPECT_FLOAT_EQ(node.Position().x, 10.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  Tween t = tweens.MoveX(node, 10, 1.0f).SetEase(Ease::Linear);
  Steps(15);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  Steps(40);
  EXPECT_NEAR(node.Position().x, 2.5f, 1e-4f);
  t.Play();
  // Time spent paused is not made up: 15 frames before and 45 after make the full 60.
  Steps(45);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FLOAT_EQ(node.Position().x, 10.0f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
  struct Row {
    LoopType type;
    int loops;
    int frames;
    float expectedX;
  };
  // 0 to 10 over 0.5 s, linear.
  const Row rows[] = {
      {LoopType::Restart, 2, 15, 5},  {LoopType::Restart, 2, 45, 5},    {LoopType::Restart, 2, 40, 3.3333f},
      {LoopType::Restart, 2, 60, 10}, {LoopType::Yoyo, 2, 40, 6.6667f}, {LoopType::Yoyo, 2, 60, 0},
      {LoopType::Yoyo, 3, 90, 10},    {LoopType::Yoyo, -1, 615, 5},     {LoopType::Restart, -1, 1000, 3.3333f},
  };
  // One loop is 30 frames. Yoyo at 40 is 10 frames into the way back, 10 - 3.3333 = 6.6667. Yoyo
  // at 615 has 20 loops behind it and is halfway through a forward one. Restart at 1000 is 10
  // frames into its 34th loop. A finished Restart stays at 10 and does not jump back to 0.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.type == LoopType::Yoyo ? "yoyo " : "restart ") << r.loops << " at "
                                    << r.frames);
    node.SetPosition({});
    Tween t = tweens.MoveX(node, 10, 0.5f).SetEase(Ease::Linear).SetLoops(r.loops, r.type);
    Steps(r.frames);
    EXPECT_NEAR(node.Position().x, r.expectedX, 1e-3f);
    // Endless rows would otherwise keep driving the node through the rows that follow.
    t.Kill();
  }
}

TEST_F(TweenTest, RelativeMovesAddToTheStart) {
  node.SetLocalPosition({1, 1, 0});
  tweens.MoveLocal(node, {2, -1, 0}, 0.5f).SetRelative();
  Steps(30);
  // The target is read as an offset here: (1, 1) plus (2, -1).
  ExpectVec(node.LocalPosition(), {3, 0, 0});
  tweens.MoveY(node, 5, 0.5f).SetRelative();
  Steps(30);
  ExpectVec(node.Position(), {3, 5, 0});
  tweens.Rotate(node, -90, 0.5f).SetRelative();
  // Set after the tween is made but before its first step, so it counts as the start: 30 - 90 =
  // -60.
  node.SetRotation(30);
  Steps(30);
  EXPECT_FLOAT_EQ(node.Rotation(), -60.0f);
}

TEST_F(TweenTest, SnappingRoundsEveryStep) {
  std::vector<float> values;
  tweens.Float(0, 1234, 1.0f, [&](float v) { values.push_back(v); }).SetSnapping().SetEase(Ease::OutQuad);
  Steps(60);
  // The setter is called exactly once a frame, also on frames where rounding gives the same number
  // again.
  ASSERT_EQ(values.size(), 60u);
  for (float v : values) EXPECT_EQ(v, std::round(v));
  EXPECT_EQ(values.back(), 1234.0f);
}

TEST_F(TweenTest, GetterSetterTweensReadTheStartWhenTheyStart) {
  Vec2 size{10, 20};
  engine::Rgba colour{1, 1, 1, 1};
  Vec3 point{0, 0, 0};
  tweens.To([&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{30, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.To([&] { return colour; }, [&](engine::Rgba c) { colour = c; }, engine::Rgba{0, 0.5f, 1, 0}, 1.0f)
      .SetEase(Ease::Linear);
  tweens.To([&] { return point; }, [&](Vec3 p) { point = p; }, Vec3{2, 4, 6}, 1.0f).SetEase(Ease::Linear);
  size = {20, 20};  // before the first step: the tween starts from here
  Steps(30);
  // From the changed start (20, 20) towards (30, 0), halfway is (25, 10); from the old start (10,
  // 20) x would be 20.
  EXPECT_NEAR(size.x, 25, 1e-4f);
  EXPECT_NEAR(size.y, 10, 1e-4f);
  EXPECT_NEAR(colour.r, 0.5f, 1e-5f);
  EXPECT_NEAR(colour.g, 0.75f, 1e-5f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
  ExpectVec(point, {1, 2, 3});
}

TEST_F(TweenTest, CustomCurveShapesTheProgress) {
  node.SetPosition({});
  // A step: nothing for the first half, everything after.
  tweens.MoveX(node, 8, 1.0f).SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
  // Frame 29 is at progress 0.483 and frame 31 at 0.517. Frame 30 would sit on the jump itself,
  // where rounding decides the side.
  Steps(29);
  EXPECT_FLOAT_EQ(node.Position().x, 0.0f);
  Steps(2);
  EXPECT_FLOAT_EQ(node.Position().x, 8.0f);
  // Setting a named ease drops the curve.
  tweens.KillAll();
  node.SetPosition({});
  tweens.MoveX(node, 8, 1.0f).SetEase([](float) { return 0.0f; }).SetEase(Ease::Linear);
  Steps(30);
  // Had the curve been kept, x would still be 0.
  EXPECT_NEAR(node.Position().x, 4.0f, 1e-4f);
}

// The ui and render modules plug in through these.
struct FakeGroup : engine::Fadable {
  float alpha = 1.0f;
  const void* owner = nullptr;
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  // Names what the fade belongs to for kills by target: the owning node if there is one, otherwise
  // this object.
  const void* TweenTarget() const override { return owner != nullptr ? owner : this; }
};

struct FakeRect : engine::AnchoredRect {
  // The two axes differ, so a tween that wrote the wrong one would show.
  Vec2 position{100, 200};
  Vec2 AnchoredPosition() const override { return position; }
  void SetAnchoredPosition(Vec2 p) override { position = p; }
};

TEST_F(TweenTest, FadeAndAnchoredMovesDriveTheirInterfaces) {
  FakeGroup group;
  FakeRect rect;
  FakeRect rectY;
  tweens.Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear);
  tweens.MoveAnchored(rect, {0, 0}, 1.0f).SetEase(Ease::OutExpo);
  tweens.MoveAnchoredY(rectY, 0, 1.0f).SetEase(Ease::Linear);
  Steps(15);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  Steps(15);
  EXPECT_EQ(group.alpha, 0.0f);
  // OutExpo has covered 0.96875 of the way at half time, so 3.125 of the 100 remain.
  EXPECT_NEAR(rect.position.x, 100 * (1 - 0.96875f), 1e-3f);
  // Zero tolerance, because a tween of y must write x back exactly as it was.
  EXPECT_NEAR(rectY.position.x, 100, 0);
  EXPECT_NEAR(rectY.position.y, 100, 1e-3f);
  Steps(30);
  EXPECT_EQ(rect.position, (Vec2{0, 0}));
  EXPECT_EQ(rectY.position, (Vec2{100, 0}));
}

TEST_F(TweenTest, AFadeOfAComponentDiesWithItsNode) {
  Node& panel = rt.CreateNode("panel");
  FakeGroup group;
  // The group itself outlives the panel; the fade must end because the panel is its target.
  group.owner = &panel;
  Tween fade = tweens.Fade(group, 0.0f, 1.0f);
  Steps(5);
  rt.Destroy(panel);
  Steps(1);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusedTheirSlot) {
  Tween first = tweens.MoveX(node, 1, 0.1f);
  Steps(10);
  // The slot can only be reused once the first tween has ended, which the rest of the test depends
  // on.
  ASSERT_FALSE(first.IsActive());
  Node& other = rt.CreateNode("other");
  Tween second = tweens.MoveX(other, 5, 1.0f).SetEase(Ease::Linear);
  EXPECT_NE(first, second);
  first.Kill();
  // Setters on a stale handle do nothing yet still return a handle, so chains stay valid. A delay
  // of 10 s leaking into the second tween would keep it from reaching 5 below.
  first.SetDelay(10).SetLoops(3).OnComplete([] { FAIL() << "a stale handle set this"; });
  first.Pause();
  EXPECT_EQ(first.Duration(), 0.0f);
  EXPECT_TRUE(second.IsPlaying());
  Steps(60);
  EXPECT_FLOAT_EQ(other.Position().x, 5.0f);
  // A handle that never referred to a tween must be as harmless as a stale one.
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill(true);
  none.OnUpdate([] {});
}

TEST_F(TweenTest, CallbacksMayKillOrMakeTweensSafely) {
  // A tween that kills itself in its own per-step callback, one that starts
  // the next from its completion (it starts on the following frame), and one
  // killed by another's callback.
  Node& a = rt.CreateNode("a");
  Node& b = rt.CreateNode("b");
  // Declared before the tween is made because the callback captures it by reference; by the time
  // the callback runs, the assignment has filled it in.
  Tween self;
  int selfUpdates = 0;
  self = tweens.MoveX(a, 10, 1.0f).OnUpdate([&] {
    if (++selfUpdates == 5) self.Kill();
  });
  Tween victim = tweens.MoveY(b, 10, 1.0f);
  std::uint64_t secondDone = 0;
  tweens.MoveX(node, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    victim.Kill();
    tweens.MoveX(node, 2, 0.5f).SetEase(Ease::Linear).OnComplete([&] { secondDone = Frame(); });
  });
  Steps(45);
  // The first move ended at frame 30 with x at 1. The next has since run 15 of its 30 frames from
  // 1 to 2, hence 1.5.
  EXPECT_NEAR(node.Position().x, 1.5f, 1e-4f);
  Steps(30);
  EXPECT_EQ(selfUpdates, 5);
  EXPECT_FALSE(victim.IsActive());
  // Starting on frame 31, 30 frames of run end on frame 60, so chaining from a completion loses no
  // time.
  EXPECT_EQ(secondDone, 60u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DurationAndElapsedReportProgress) {
  Tween t = tweens.MoveX(node, 1, 0.5f).SetDelay(0.25f).SetLoops(2);
  // Duration is that of one loop, without the delay or the second loop.
  EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
  EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
  Steps(15);
  // The 15 frames used up by the delay do not count as elapsed time.
  EXPECT_NEAR(t.Elapsed(), 0.0f, 1e-5f);
  Steps(30);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
  // One loop is done, and the second keeps the tween active.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

}  // namespace
