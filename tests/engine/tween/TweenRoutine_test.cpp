/*
 * Has routines wait for tweens with co_await and checks in which frame they carry on. Each routine
 * writes what it saw into a record owned by the test, so the test can compare the frame of
 * resumption with the frame in which the tween ended. A natural end resumes waiters in that same
 * frame, a kill at the next step, and a handle that is already dead does not suspend at all. The
 * rest covers stopped routines, sequences, destroyed nodes and teardown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::Routine;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::WaitTween;
using tween_test::TweenFixture;

class TweenRoutineTest : public TweenFixture {
 protected:
  TweenRoutineTest() { tweens.SetDefaultEase(Ease::Linear); }
  // The fixture is the owner of every routine started here. An id of 0 comes back when the routine
  // ran to its end without suspending.
  engine::RoutineId Start(Routine r) { return rt.Routines().Start(this, std::move(r)); }
};

// The defaults cannot be mistaken for results: x ends at 10 in the tests that read it. Resumptions
// are counted rather than flagged, so a second one would show.
struct Seen {
  std::uint64_t frame = 0;
  float x = -1;
  int resumed = 0;
};

// Takes pointers because the routine outlives the call that made it; whatever they point to must
// live until it ends or is stopped.
Routine AwaitHandle(Tween t, const engine::Clock* clock, Node* node, Seen* seen) {
  co_await t;
  seen->frame = clock->FrameCount();
  seen->x = node->Position().x;
  ++seen->resumed;
}

// Waits through an explicit WaitTween instead of the handle, so both ways of waiting are covered.
Routine AwaitWithWaitTween(Tween t, const engine::Clock* clock, Seen* seen) {
  co_await WaitTween(t);
  seen->frame = clock->FrameCount();
  ++seen->resumed;
}

// The second tween is made inside the resumed routine, so its start depends on the frame in which
// the first one releases it.
Routine MoveThereAndBack(TweenManager* tweens, const engine::Clock* clock, Node* node, std::vector<std::string>* log) {
  log->push_back("start@" + std::to_string(clock->FrameCount()));
  co_await tweens->MoveX(*node, 10, 0.5f);
  log->push_back("there@" + std::to_string(clock->FrameCount()));
  co_await tweens->MoveX(*node, 0, 0.5f);
  log->push_back("back@" + std::to_string(clock->FrameCount()));
}

TEST_F(TweenRoutineTest, AwaitingResumesAtTheTweensEndFrame) {
  struct Row {
    float duration;
    float delay;
    int madeAfterFrames;
  };
  // Rows vary the creation frame too, so that the end frame is not simply the duration. The
  // zero-length tween still ends in a later step, so its waiter does suspend.
  const Row rows[] = {{1.0f, 0.0f, 0}, {0.5f, 0.0f, 7}, {0.5f, 0.25f, 3}, {0.0f, 0.0f, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.duration << " s, delay " << r.delay);
    node.SetPosition({});
    Steps(r.madeAfterFrames);
    std::uint64_t completedAt = 0;
    // The callback writes to a local of this loop turn. Every row ends within 60 frames, so it has
    // fired before the 120 steps are over and the local goes.
    Tween t = tweens.MoveX(node, 10, r.duration).SetDelay(r.delay).OnComplete([&] { completedAt = Frame(); });
    Seen seen;
    EXPECT_NE(Start(AwaitHandle(t, &rt.GetClock(), &node, &seen)), 0u);
    Steps(120);
    EXPECT_EQ(seen.resumed, 1);
    EXPECT_NE(completedAt, 0u);
    EXPECT_EQ(seen.frame, completedAt);
    EXPECT_FLOAT_EQ(seen.x, 10.0f);
  }
}

TEST_F(TweenRoutineTest, TweensAwaitedOneAfterAnotherFollowWithoutAGap) {
  std::vector<std::string> log;
  Start(MoveThereAndBack(&tweens, &rt.GetClock(), &node, &log));
  Steps(45);
  // Frame 45 is 15 frames into the way back. Were the second tween to lose a frame when made, x
  // would still be above 5.
  EXPECT_NEAR(node.Position().x, 5.0f, 1e-4f);
  Steps(30);
  EXPECT_EQ(log, (std::vector<std::string>{"start@0", "there@30", "back@60"}));
}

TEST_F(TweenRoutineTest, AKilledTweenResumesItsWaiterAtTheNextStep) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "kill and complete" : "kill");
    Tween t = tweens.MoveX(node, 10, 1.0f);
    Seen a;
    Seen b;
    Start(AwaitHandle(t, &rt.GetClock(), &node, &a));
    Start(AwaitWithWaitTween(t, &rt.GetClock(), &b));
    Steps(10);
    const std::uint64_t killedAt = Frame();
    t.Kill(complete);
    // Kill does not run waiters inside the call; they carry on in the next step, whether or not
    // the tween was completed.
    EXPECT_EQ(a.resumed, 0);
    Steps(1);
    EXPECT_EQ(a.resumed, 1);
    EXPECT_EQ(b.resumed, 1);
    EXPECT_EQ(a.frame, killedAt + 1);
    EXPECT_EQ(b.frame, killedAt + 1);
  }
}

TEST_F(TweenRoutineTest, AStaleHandleDoesNotWaitAtAll) {
  Seen seen;
  // The routine runs to its end inside Start, so there is no id to return and the record is
  // already filled in.
  EXPECT_EQ(Start(AwaitWithWaitTween(Tween{}, &rt.GetClock(), &seen)), 0u);
  EXPECT_EQ(seen.resumed, 1);
  Tween t = tweens.MoveX(node, 1, 0.0f);
  // One step ends a tween of zero length, which turns a once valid handle stale.
  Steps(1);
  EXPECT_EQ(Start(AwaitWithWaitTween(t, &rt.GetClock(), &seen)), 0u);
  EXPECT_EQ(seen.resumed, 2);
}

TEST_F(TweenRoutineTest, ManyRoutinesMayWaitForOneTween) {
  Tween t = tweens.MoveX(node, 10, 0.5f);
  std::vector<Seen> seen(5);
  for (Seen& s : seen) Start(AwaitHandle(t, &rt.GetClock(), &node, &s));
  Steps(40);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.resumed, 1);
    EXPECT_EQ(s.frame, 30u);
  }
}

TEST_F(TweenRoutineTest, AStoppedRoutineIsNeverResumed) {
  Tween t = tweens.MoveX(node, 10, 0.5f);
  Seen kept;
  Seen stopped;
  Seen swept;
  Start(AwaitHandle(t, &rt.GetClock(), &node, &kept));
  const engine::RoutineId a = Start(AwaitHandle(t, &rt.GetClock(), &node, &stopped));
  const engine::RoutineId b = Start(AwaitHandle(t, &rt.GetClock(), &node, &swept));
  Steps(5);
  rt.Routines().Stop(a);  // stopped, not yet swept when the tween ends below
  rt.Routines().Stop(b);
  Steps(1);  // b (and a) swept: their awaiters are destroyed and unhook themselves
  Steps(40);
  // The tween ends at frame 30, within the 46 frames stepped. The kept routine proves that the end
  // was reached while the other two stayed silent.
  EXPECT_EQ(kept.resumed, 1);
  EXPECT_EQ(stopped.resumed, 0);
  EXPECT_EQ(swept.resumed, 0);
}

TEST_F(TweenRoutineTest, ARoutineStoppedInTheFrameTheTweenEndsStaysStopped) {
  Tween t = tweens.MoveX(node, 10, 0.5f);
  Seen seen;
  const engine::RoutineId id = Start(AwaitHandle(t, &rt.GetClock(), &node, &seen));
  // Stopped by the tween's own completion callback, just before waiters resume.
  t.OnComplete([&] { rt.Routines().Stop(id); });
  Steps(40);
  EXPECT_EQ(seen.resumed, 0);
}

TEST_F(TweenRoutineTest, WaitingForASequenceOrAStepInsideIt) {
  Node& other = rt.CreateNode("other");
  Tween first = tweens.MoveX(node, 10, 0.5f);
  Sequence s = tweens.CreateSequence();
  s.Append(first).AppendInterval(0.25f).Append(tweens.MoveX(other, 10, 0.5f));
  Seen step;
  Seen whole;
  // A step inside a sequence can be awaited by its own handle and releases its waiter at its own
  // end, frame 30.
  Start(AwaitHandle(first, &rt.GetClock(), &node, &step));
  Start(AwaitHandle(s, &rt.GetClock(), &other, &whole));
  Steps(100);
  EXPECT_EQ(step.frame, 30u);
  // 30 + 15 + 30 frames: move, interval, move.
  EXPECT_EQ(whole.frame, 75u);
  EXPECT_FLOAT_EQ(whole.x, 10.0f);
}

TEST_F(TweenRoutineTest, EndlessLoopsAreWaitedForUntilKilled) {
  Tween t = tweens.MoveX(node, 10, 0.25f).SetLoops(-1, engine::LoopType::Yoyo);
  Seen seen;
  Start(AwaitWithWaitTween(t, &rt.GetClock(), &seen));
  // 300 frames are 20 passes of 15 frames, and the end of a pass must not count as the end of the
  // tween.
  Steps(300);
  EXPECT_EQ(seen.resumed, 0);
  t.Kill();
  Steps(1);
  EXPECT_EQ(seen.resumed, 1);
}

TEST_F(TweenRoutineTest, DestroyingTheNodeReleasesTheWaiter) {
  Node& doomed = rt.CreateNode("doomed");
  Tween t = tweens.MoveX(doomed, 10, 1.0f);
  Seen seen;
  Start(AwaitWithWaitTween(t, &rt.GetClock(), &seen));
  Steps(10);
  rt.Destroy(doomed);
  // Frame 11 removes the node and its tween after routines have had their turn, so the waiter is
  // released in frame 12.
  Steps(1);
  EXPECT_EQ(seen.resumed, 0);  // the tween went in that frame's teardown
  Steps(1);
  EXPECT_EQ(seen.resumed, 1);
  EXPECT_EQ(seen.frame, 12u);
}

TEST(TweenRoutineTeardown, ARuntimeGoesWithRoutinesStillWaiting) {
  // Declared outside the block so that it outlives the runtime and can be read after the teardown.
  Seen seen;
  {
    engine::Runtime rt;
    Node& n = rt.CreateNode("n");
    // At 100 s the tween is far from done after 3 frames, so the routine is still suspended when
    // the runtime goes. It must be discarded without being resumed.
    Tween t = rt.Tweens().MoveX(n, 1, 100.0f);
    int owner = 0;
    rt.Routines().Start(&owner, AwaitWithWaitTween(t, &rt.GetClock(), &seen));
    rt.RunFrames(3);
  }
  EXPECT_EQ(seen.resumed, 0);
}

}  // namespace
