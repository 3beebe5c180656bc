/*
 * Builds sequences of tweens, intervals and callbacks, plays them at 60 frames a second and checks
 * where the nodes are and what was called when. Callbacks made by Note write to a shared event
 * list, which is compared as a whole at the end, while node positions are read at chosen frames
 * along the way. The tests cover how the timeline is put together, how it loops and nests, and
 * what remains of it when a part or the whole is killed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Sequence;
using engine::Tween;
using engine::Vec3;
using tween_test::ExpectVec;
using tween_test::TweenFixture;

class SequenceTest : public TweenFixture {
 protected:
  // Linear ease makes halfway in time halfway in distance, which the expected positions rely on.
  SequenceTest() { tweens.SetDefaultEase(Ease::Linear); }

  std::vector<std::string> events;
  std::function<void()> Note(std::string what) {
    // The frame is read when the callback fires, not when it is made, so one text such as "x@30"
    // checks both order and time.
    return [this, what] { events.push_back(what + "@" + std::to_string(Frame())); };
  }
};

TEST_F(SequenceTest, AppendedStepsRunInOrderWithIntervalsAndCallbacks) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f).OnComplete(Note("x")))
      .AppendCallback(Note("between"))
      .Append(tweens.MoveY(node, 10, 0.5f).OnStart(Note("y starts")))
      .AppendInterval(0.25f)
      .AppendCallback(Note("last"));
  s.OnComplete(Note("done"));
  // 0.5 + 0.5 + 0.25 s; callbacks take no time.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);

  struct Row {
    int frame;
    Vec3 expected;
  };
  const Row rows[] = {{15, {5, 0, 0}}, {30, {10, 0, 0}}, {45, {10, 5, 0}}, {60, {10, 10, 0}}, {75, {10, 10, 0}}};
  for (const Row& r : rows) {
    // Row frames count from the start of the test, so only the difference is stepped and the rows
    // must be in ascending order.
    Steps(r.frame - static_cast<int>(Frame()));
    ExpectVec(node.Position(), r.expected);
  }
  Steps(30);
  // Three events share frame 30. They must still come in timeline order: the first move completes,
  // the callback runs, then the second move starts.
  EXPECT_EQ(events, (std::vector<std::string>{"x@30", "between@30", "y starts@30", "last@75", "done@75"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinRunsAlongsideAndInsertPlacesAtATime) {
  Node& other = rt.CreateNode("other");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f))
      .Join(tweens.ScaleY(node, 3, 0.5f))
      .Insert(0.25f, tweens.MoveY(other, 10, 0.5f))
      .InsertCallback(0.5f, Note("half"));
  // The inserted move ends at 0.25 + 0.5 s, later than the appended and joined pair, and so sets
  // the length.
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  Steps(15);
  EXPECT_NEAR(node.Position().x, 5, 1e-4f);
  EXPECT_NEAR(node.LocalScale().y, 2, 1e-4f);
  EXPECT_NEAR(other.Position().y, 0, 1e-4f);
  // Frame 30 is the end of the first pair but only halfway through the inserted move, which began
  // at frame 15.
  Steps(15);
  EXPECT_NEAR(other.Position().y, 5, 1e-3f);
  Steps(15);
  EXPECT_FLOAT_EQ(other.Position().y, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"half@30"}));
}

TEST_F(SequenceTest, MovesOfOneNodeFollowOnFromWhereTheLastEnded) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 4, 0.5f))
      .Append(tweens.MoveX(node, 0, 0.5f))
      .Append(tweens.MoveX(node, 1, 0.5f).SetRelative());
  Steps(30);
  EXPECT_FLOAT_EQ(node.Position().x, 4);
  // Frame 45 is halfway back from 4 to 0. Had the second move taken its start when it was created,
  // it would run from 0 to 0 and read 0 here.
  Steps(15);
  EXPECT_NEAR(node.Position().x, 2, 1e-4f);
  Steps(30);
  EXPECT_NEAR(node.Position().x, 0.5f, 1e-4f);
  Steps(15);
  EXPECT_FLOAT_EQ(node.Position().x, 1);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfNestedTweensCount) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f).SetDelay(0.25f)).Append(tweens.MoveY(node, 10, 0.5f));
  s.SetDelay(0.5f).OnComplete(Note("done"));
  // The nested delay is part of the timeline, 0.25 + 0.5 + 0.5 s; the sequence's own 0.5 s delay
  // comes before it and is not counted.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  // 30 frames of the sequence's delay and then 15 of the nested one, so the move is only about to
  // begin.
  Steps(45);
  ExpectVec(node.Position(), {0, 0, 0});
  Steps(15);
  ExpectVec(node.Position(), {5, 0, 0});
  Steps(30);
  ExpectVec(node.Position(), {10, 5, 0});
  Steps(30);
  // (0.5 + 1.25) s * 60 = frame 105.
  EXPECT_EQ(events, (std::vector<std::string>{"done@105"}));
}

TEST_F(SequenceTest, PrependPutsItFirst) {
  Sequence s = tweens.CreateSequence();
  // Each prepend goes to the very front, so the last call comes first: interval, x move, y move.
  // At frame 30 the x move has run for 15 frames.
  s.Append(tweens.MoveY(node, 10, 0.5f)).Prepend(tweens.MoveX(node, 10, 0.5f)).PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Steps(30);
  ExpectVec(node.Position(), {5, 0, 0});
  Steps(30);
  ExpectVec(node.Position(), {10, 5, 0});
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayCallbacks) {
  int steps = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f)).AppendCallback(Note("cb")).Append(tweens.MoveY(node, 10, 0.5f));
  s.SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete(Note("done"));
  Steps(45);
  ExpectVec(node.Position(), {10, 5, 0});
  // The second pass starts from the rewound start.
  Steps(30);
  // Frame 75 is 15 frames into the second pass: x is halfway again and y is back at 0.
  ExpectVec(node.Position(), {5, 0, 0});
  Steps(30);
  ExpectVec(node.Position(), {10, 5, 0});
  Steps(25);
  ExpectVec(node.Position(), {10, 10, 0});
  // The step callback fires at the end of each pass, the last included, while OnComplete fires
  // once.
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"cb@30", "cb@90", "done@120"}));
}

TEST_F(SequenceTest, YoyoLoopsPlayTheStepsBackwards) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f)).Append(tweens.MoveY(node, 10, 0.5f)).AppendCallback(Note("cb"));
  s.SetLoops(3, LoopType::Yoyo);
  struct Row {
    int frame;
    Vec3 expected;
  };
  // Passes turn at frames 60 and 120. Frame 75 is 15 frames into the backward pass, so y has come
  // down to 5 while x has not begun to return.
  const Row rows[] = {{30, {10, 0, 0}}, {60, {10, 10, 0}}, {75, {10, 5, 0}},  {90, {10, 0, 0}},
                      {105, {5, 0, 0}}, {120, {0, 0, 0}},  {150, {10, 0, 0}}, {180, {10, 10, 0}}};
  for (const Row& r : rows) {
    Steps(r.frame - static_cast<int>(Frame()));
    SCOPED_TRACE(r.frame);
    ExpectVec(node.Position(), r.expected, 1e-3f);
  }
  EXPECT_FALSE(s.IsActive());
  // Forward passes only.
  EXPECT_EQ(events, (std::vector<std::string>{"cb@60", "cb@180"}));
}

TEST_F(SequenceTest, EaseOfTheSequenceShapesItsTimeline) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 1.0f));
  s.SetEase(Ease::InQuad);
  Steps(30);
  // The ease bends the time of the whole timeline: half the time gives 0.5 * 0.5 = 0.25 of it, and
  // the linear move inside turns that into 2.5.
  EXPECT_NEAR(node.Position().x, 2.5f, 1e-4f);
}

TEST_F(SequenceTest, KillWithoutCompletingStopsEveryStepSilently) {
  Tween move = tweens.MoveX(node, 10, 0.5f).OnComplete(Note("move"));
  Sequence s = tweens.CreateSequence();
  s.Append(move).AppendCallback(Note("cb")).Append(tweens.MoveY(node, 10, 0.5f));
  s.OnComplete(Note("done"));
  Steps(15);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
  // A sequence takes its steps with it, even when the caller still holds a handle to one.
  EXPECT_FALSE(move.IsActive());
  Steps(100);
  // The node stays where frame 15 left it, neither rewound nor finished.
  ExpectVec(node.Position(), {5, 0, 0});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillWithCompletingRunsEveryStepToItsEndInOrder) {
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.MoveX(node, 10, 0.5f).OnComplete(Note("x")))
      .AppendCallback(Note("cb"))
      .Append(tweens.MoveY(node, 10, 0.5f).OnComplete(Note("y")));
  s.OnComplete(Note("done"));
  Steps(10);
  s.Kill(true);
  ExpectVec(node.Position(), {10, 10, 0});
  // The rest of the timeline runs inside the Kill call, so steps that had not begun complete too
  // and every event carries frame 10.
  EXPECT_EQ(events, (std::vector<std::string>{"x@10", "cb@10", "y@10", "done@10"}));
  Steps(60);
  // Nothing is left to fire a second time.
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(SequenceTest, ANestedTweenWhoseNodeDiesLeavesTheRestRunning) {
  Node& doomed = rt.CreateNode("doomed");
  Sequence s = tweens.CreateSequence();
  Tween onDoomed = tweens.MoveX(doomed, 10, 1.0f);
  s.Append(onDoomed).Join(tweens.MoveX(node, 10, 1.0f)).OnComplete(Note("done"));
  Steps(10);
  rt.Destroy(doomed);
  Steps(1);
  EXPECT_FALSE(onDoomed.IsActive());
  EXPECT_TRUE(s.IsActive());
  // 10 + 1 + 49 = 60 frames, the full second: losing one of two joined moves neither shortens nor
  // stops the sequence.
  Steps(49);
  EXPECT_FLOAT_EQ(node.Position().x, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
}

TEST_F(SequenceTest, KillingOneStepTakesItOutAndTheTimelineStays) {
  Node& other = rt.CreateNode("other");
  Tween first = tweens.MoveX(node, 10, 0.5f);
  Sequence s = tweens.CreateSequence();
  s.Append(first).Append(tweens.MoveX(other, 10, 0.5f)).OnComplete(Note("done"));
  Steps(15);
  first.Kill();
  // At frame 45 the first node is still at 5, where the kill left it. The second move did not
  // slide forward into the gap: it began at frame 30 as planned and is halfway.
  Steps(30);
  EXPECT_NEAR(node.Position().x, 5, 1e-4f);
  EXPECT_NEAR(other.Position().x, 5, 1e-4f);
  Steps(15);
  EXPECT_EQ(events, (std::vector<std::string>{"done@60"}));
}

TEST_F(SequenceTest, SequencesNest) {
  Node& other = rt.CreateNode("other");
  Sequence inner = tweens.CreateSequence();
  inner.Append(tweens.MoveX(other, 10, 0.5f)).Append(tweens.MoveY(other, 10, 0.5f));
  Sequence outer = tweens.CreateSequence();
  outer.Append(tweens.MoveX(node, 10, 0.5f)).Append(inner).AppendCallback(Note("end"));
  outer.SetLoops(2);
  // The inner sequence counts as one step of 1 s after the 0.5 s move.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Steps(60);
  ExpectVec(other.Position(), {10, 0, 0});
  Steps(15);
  ExpectVec(other.Position(), {10, 5, 0});
  // Frame 105 is 15 frames into the second pass, before the inner sequence has its turn, so its
  // node must already be back at the start.
  Steps(30);
  // The second pass has rewound everything, the inner sequence included.
  ExpectVec(node.Position(), {5, 0, 0});
  ExpectVec(other.Position(), {0, 0, 0});
  Steps(75);
  ExpectVec(other.Position(), {10, 10, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"end@90", "end@180"}));
}

TEST_F(SequenceTest, WrongAdditionsAreRefusedWithAWarning) {
  testing_support::LogCapture log;
  // With no duration it is over within the two frames stepped below, so the handle refers to a
  // finished tween by the time it is appended.
  Tween done = tweens.MoveX(node, 1, 0.0f);
  Steps(2);
  Sequence s = tweens.CreateSequence();
  Sequence other = tweens.CreateSequence();
  s.Append(done);  // gone
  Tween t = tweens.MoveX(node, 1, 0.5f);
  other.Append(t);
  s.Append(t);  // already in a sequence
  s.Append(s);  // itself
  other.Append(s);
  s.Append(other);  // would contain itself
  Sequence().Append(t);
  EXPECT_EQ(log.Count("sequence"), 4);
  // A refused addition must leave the timeline as it was: s is still empty, and other is as long
  // as t alone, since an empty s adds no time.
  EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
  EXPECT_FLOAT_EQ(other.Duration(), 0.5f);
}

TEST_F(SequenceTest, APulseThatIsRestartedKillsTheLastOne) {
  // The shot counter's pulse: up to 1.5 in 0.2 s, back to 1 in 0.2 s.
  Sequence pulse;
  auto Pulse = [&] {
    // The old pulse goes before the new one is built, or both would drive the same scale. On the
    // first call the handle is still empty and the kill does nothing.
    pulse.Kill();
    pulse = tweens.CreateSequence();
    pulse.Append(tweens.Scale(node, Vec3{1.5f, 1.5f, 1}, 0.2f)).Append(tweens.Scale(node, Vec3::One(), 0.2f));
  };
  Pulse();
  Steps(12);
  ExpectVec(node.LocalScale(), {1.5f, 1.5f, 1});
  Pulse();
  // The second pulse starts at full size and so holds 1.5 through its first half. A surviving
  // first pulse would be shrinking the node by now.
  Steps(6);
  ExpectVec(node.LocalScale(), {1.5f, 1.5f, 1});
  Steps(18);
  ExpectVec(node.LocalScale(), Vec3::One());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
