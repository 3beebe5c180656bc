/*
 * Runs coroutines in a live runtime and pins down the exact frame on which each one resumes,
 * finishes or is cut off. The routines leave named marks in a shared Trace, which stamps them with
 * the current runtime's frame number, and the tests compare those marks with the expected ones.
 * Starting a routine runs it inside the call up to its first wait; after that it moves on only
 * when the runtime steps. Frame 0 is the time before the first step.
 */
#include "engine/routine/RoutineRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::NextFrame;
using engine::RealSeconds;
using engine::Routine;
using engine::RoutineId;
using engine::RoutineRunner;
using engine::Seconds;
using engine::Until;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What happened, and at which frame.
struct Mark {
  std::uint64_t frame;
  std::string what;
  bool operator==(const Mark&) const = default;
};
void PrintTo(const Mark& m, std::ostream* os) { *os << m.what << "@" << m.frame; }

// Outlives the runtime in the fixtures, so routine frames torn down with it
// never point at a dead trace.
class Trace {
 public:
  void Add(std::string what) {
    // Asks Runtime::Current() for the frame, so a runtime must exist whenever a routine leaves a
    // mark.
    marks_.push_back({engine::Runtime::Current().GetClock().FrameCount(), std::move(what)});
  }
  const std::vector<Mark>& Marks() const { return marks_; }
  // Frame of the first mark named so, or -1.
  long long FrameOf(const std::string& what) const {
    for (const auto& m : marks_) {
      if (m.what == what) return static_cast<long long>(m.frame);
    }
    return -1;
  }
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& m : marks_) n += m.what == what ? 1 : 0;
    return n;
  }

 private:
  std::vector<Mark> marks_;
};

class Host : public engine::Component {};

// Marks tag0..tag{n-1}, one a frame, then tag-end.
Routine Frames(Trace& t, int n, std::string tag) {
  // The mark comes before the wait, so with n = 2 and a start on frame 5 the marks are tag0@5,
  // tag1@6 and tag-end@7. With n = 0 the routine never suspends. The tag is taken by value because
  // the coroutine outlives the caller's argument.
  for (int i = 0; i < n; ++i) {
    t.Add(tag + std::to_string(i));
    co_await NextFrame{};
  }
  t.Add(tag + "-end");
}

Routine Wait(Trace& t, float seconds, bool real) {
  t.Add("begin");
  if (real) {
    co_await RealSeconds(seconds);
  } else {
    co_await Seconds(seconds);
  }
  t.Add("end");
}

// The condition is taken by value, so it lives in the coroutine's own frame until it is moved into
// the wait. Whatever a lambda captured by reference must still outlive that wait.
Routine WaitUntil(Trace& t, std::function<bool()> condition) {
  t.Add("begin");
  co_await Until(std::move(condition));
  t.Add("end");
}

Routine Child(Trace& t, int frames, std::string tag) {
  t.Add(tag + "-begin");
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  t.Add(tag + "-end");
}

Routine Parent(Trace& t, int childFrames) {
  t.Add("p-begin");
  co_await Child(t, childFrames, "c");
  t.Add("p-end");
}

class RoutineTest : public ::testing::Test {
 protected:
  RoutineRunner& Runner() { return rt.Routines(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Step();
  }

  // Members are built in this order and destroyed in reverse: the trace exists before the runtime,
  // and the runtime before the node and component made from it.
  Trace trace;
  engine::Runtime rt;
  engine::Node& node = rt.CreateNode("host");
  Host& host = node.AddComponent<Host>();
};

// ---- starting ----------------------------------------------------------------

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
  Routine r = Frames(trace, 2, "a");
  EXPECT_THAT(trace.Marks(), IsEmpty()) << "a routine does nothing until started";
  const RoutineId id = host.StartRoutine(std::move(r));
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{0, "a0"}));
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(Runner().IsRunning(id));
  EXPECT_EQ(Runner().RunningCount(), 1u);
}

TEST_F(RoutineTest, RoutineThatNeverWaitsIsOverWhenStartReturns) {
  const RoutineId id = Runner().Start(&host, Frames(trace, 0, "a"));
  // 0 stands for a routine with nothing left to run, so there is no id to stop or ask about later.
  EXPECT_EQ(id, 0u);
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{0, "a-end"}));
  EXPECT_EQ(Runner().RunningCount(), 0u);
  Steps(2);
  EXPECT_EQ(trace.Marks().size(), 1u);
}

TEST_F(RoutineTest, RoutineNeverStartedNeverRuns) {
  { Routine dropped = Frames(trace, 3, "a"); }
  EXPECT_EQ(Runner().Start(&host, Routine{}), 0u);
  Steps(3);
  EXPECT_THAT(trace.Marks(), IsEmpty());
}

TEST_F(RoutineTest, NextFrameResumesOnEachFollowingStep) {
  const RoutineId id = host.StartRoutine(Frames(trace, 3, "a"));
  for (std::uint64_t frame = 1; frame <= 3; ++frame) {
    rt.Step();
    ASSERT_EQ(trace.Marks().back().frame, frame);
  }
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{0, "a0"}, Mark{1, "a1"}, Mark{2, "a2"}, Mark{3, "a-end"}));
  EXPECT_FALSE(Runner().IsRunning(id));
  Steps(2);
  EXPECT_EQ(trace.Marks().size(), 4u);
}

// ---- timed waits ---------------------------------------------------------------

struct WaitCase {
  const char* name;
  float seconds;
  float timeScale;
  int startAfter;  // frames stepped before the routine starts
  bool real;
  int resumeStep;  // steps after the start at which it resumes
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class TimedWait : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(TimedWait, ResumesOnExactlyTheExpectedStep) {
  const WaitCase& c = GetParam();
  Steps(c.startAfter);
  rt.GetClock().SetTimeScale(c.timeScale);
  host.StartRoutine(Wait(trace, c.seconds, c.real));
  ASSERT_EQ(trace.FrameOf("begin"), c.startAfter);
  // Five steps past the expected one, so a late resumption shows up as its real frame instead of
  // -1.
  for (int i = 0; i < c.resumeStep + 5; ++i) rt.Step();
  EXPECT_EQ(trace.FrameOf("end"), c.startAfter + c.resumeStep);
}

// At 60 steps a second the last number is seconds * 60 / timeScale for game time: 0.5 * 60 / 0.5 =
// 60 and 0.5 * 60 / 2 = 15. Real waits leave the scale out, giving 30 even when it is 0. Zero and
// negative waits still take one step. The late starts show that steps are counted from the start
// of the wait, not from frame 0.
INSTANTIATE_TEST_SUITE_P(Waits, TimedWait,
                         ::testing::Values(WaitCase{"HalfSecond", 0.5f, 1.0f, 0, false, 30},
                                           WaitCase{"HalfSecondStartedLater", 0.5f, 1.0f, 7, false, 30},
                                           WaitCase{"HalfSecondAfterAMinute", 0.5f, 1.0f, 3600, false, 30},
                                           WaitCase{"HalfSecondAtHalfSpeed", 0.5f, 0.5f, 0, false, 60},
                                           WaitCase{"HalfSecondAtDoubleSpeed", 0.5f, 2.0f, 0, false, 15},
                                           WaitCase{"TwoSeconds", 2.0f, 1.0f, 0, false, 120},
                                           WaitCase{"OneFrame", 1.0f / 60.0f, 1.0f, 0, false, 1},
                                           WaitCase{"ZeroWaitsForTheNextFrame", 0.0f, 1.0f, 0, false, 1},
                                           WaitCase{"NegativeWaitsForTheNextFrame", -1.0f, 1.0f, 0, false, 1},
                                           WaitCase{"RealIgnoresSlowMotion", 0.5f, 0.5f, 0, true, 30},
                                           WaitCase{"RealIgnoresPause", 0.5f, 0.0f, 0, true, 30},
                                           WaitCase{"RealIgnoresFastForward", 0.5f, 2.0f, 4, true, 30}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

TEST_F(RoutineTest, TimeScaleZeroHoldsAGameTimeWait) {
  rt.GetClock().SetTimeScale(0.0f);
  host.StartRoutine(Wait(trace, 0.5f, false));
  Steps(600);
  EXPECT_EQ(trace.FrameOf("end"), -1);
  rt.GetClock().SetTimeScale(1.0f);
  Steps(40);
  // None of the 600 paused frames counted, so the full 30 steps follow them: 600 + 30.
  EXPECT_EQ(trace.FrameOf("end"), 630);
}

TEST_F(RoutineTest, TimeScaleChangedMidWaitAppliesToTheRest) {
  host.StartRoutine(Wait(trace, 1.0f, false));
  Steps(30);  // half of the second
  rt.GetClock().SetTimeScale(0.5f);
  Steps(70);  // the other half takes twice the frames
  // The first 30 steps cover 0.5 s. At half speed each step is worth 1/120 s, so the other 0.5 s
  // takes 60 steps: 30 + 60 = 90. The wait must therefore follow game time and not fix its last
  // frame at the start.
  EXPECT_EQ(trace.FrameOf("end"), 90);
}

// ---- conditions ----------------------------------------------------------------

TEST_F(RoutineTest, UntilAlreadyTrueDoesNotWait) {
  int checks = 0;
  const RoutineId id = host.StartRoutine(WaitUntil(trace, [&] {
    ++checks;
    return true;
  }));
  // The condition holds on the check made at once, so the routine never suspends and is over when
  // StartRoutine returns: no id and a single check.
  EXPECT_EQ(id, 0u);
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{0, "begin"}, Mark{0, "end"}));
  EXPECT_EQ(checks, 1);
}

TEST_F(RoutineTest, UntilIsCheckedAtOnceThenOnceAFrame) {
  int checks = 0;
  bool open = false;
  host.StartRoutine(WaitUntil(trace, [&] {
    ++checks;
    return open;
  }));
  EXPECT_EQ(checks, 1);
  Steps(4);
  EXPECT_EQ(checks, 5);
  EXPECT_EQ(trace.FrameOf("end"), -1);
  open = true;
  rt.Step();
  // One check in the starting call and four in the steps found the flag down; the sixth, on frame
  // 5, sees it up and the routine goes on in that same step.
  EXPECT_EQ(trace.FrameOf("end"), 5);
  Steps(3);
  EXPECT_EQ(checks, 6) << "no checks once it has resumed";
}

// ---- children ------------------------------------------------------------------

class ChildRoutine : public RoutineTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChildRoutine, ParentResumesInTheStepTheChildEnds) {
  const int frames = GetParam();
  const RoutineId id = host.StartRoutine(Parent(trace, frames));
  EXPECT_EQ(id == 0, frames == 0) << "a child over in its first step lets the parent go straight on";
  // Three steps beyond the end, to show that nothing more is marked.
  Steps(frames + 3);
  const std::uint64_t end = static_cast<std::uint64_t>(frames);
  EXPECT_THAT(trace.Marks(),
              ElementsAre(Mark{0, "p-begin"}, Mark{0, "c-begin"}, Mark{end, "c-end"}, Mark{end, "p-end"}));
  EXPECT_EQ(Runner().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ChildFrames, ChildRoutine, ::testing::Values(0, 1, 3));

Routine TimedChild(Trace& t) {
  co_await Seconds(0.5f);
  t.Add("child-end");
}

Routine Middle(Trace& t) {
  co_await TimedChild(t);
  t.Add("middle-end");
  co_await Child(t, 2, "second");
  t.Add("middle-after-second");
}

Routine Outer(Trace& t) {
  co_await Middle(t);
  t.Add("outer-end");
}

// 0.5 s is 30 steps, so TimedChild ends on frame 30 and Middle goes straight on to its second
// child, which makes its first mark in the same step. Two waits later, on frame 32, that child,
// Middle and Outer all finish in one go, innermost first.
TEST_F(RoutineTest, NestedChildrenRunInTurnAndUnwindInOneStep) {
  host.StartRoutine(Outer(trace));
  Steps(40);
  EXPECT_THAT(trace.Marks(),
              ElementsAre(Mark{30, "child-end"}, Mark{30, "middle-end"}, Mark{30, "second-begin"},
                          Mark{32, "second-end"}, Mark{32, "middle-after-second"}, Mark{32, "outer-end"}));
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItWaitsOn) {
  const RoutineId id = host.StartRoutine(Parent(trace, 5));
  rt.Step();
  // Only the parent's id is known here, since the child was started by the co_await. A running
  // count of 0 afterwards means that both are gone.
  Runner().Stop(id);
  EXPECT_FALSE(Runner().IsRunning(id));
  EXPECT_EQ(Runner().RunningCount(), 0u);
  Steps(10);
  EXPECT_EQ(trace.FrameOf("c-end"), -1);
  EXPECT_EQ(trace.FrameOf("p-end"), -1);
}

// ---- stopping ------------------------------------------------------------------

TEST_F(RoutineTest, StopEndsOnlyThatRoutine) {
  const RoutineId a = host.StartRoutine(Frames(trace, 10, "a"));
  const RoutineId b = host.StartRoutine(Frames(trace, 10, "b"));
  Steps(2);
  Runner().Stop(a);
  EXPECT_FALSE(Runner().IsRunning(a));
  EXPECT_TRUE(Runner().IsRunning(b));
  Steps(3);
  EXPECT_EQ(trace.FrameOf("a3"), -1);
  EXPECT_EQ(trace.FrameOf("b5"), 5);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfOneOwnerOnly) {
  int ownerA = 0;
  int ownerB = 0;
  Runner().Start(&ownerA, Frames(trace, 10, "a"));
  Runner().Start(&ownerA, Parent(trace, 10));
  Runner().Start(&ownerB, Frames(trace, 10, "b"));
  rt.Step();
  Runner().StopAll(&ownerA);
  // The child that Parent waits on goes with it; left behind, it would make the count 2.
  EXPECT_EQ(Runner().RunningCount(), 1u);
  Steps(3);
  EXPECT_EQ(trace.FrameOf("a2"), -1);
  EXPECT_EQ(trace.FrameOf("c-end"), -1);
  EXPECT_EQ(trace.FrameOf("b4"), 4);
}

TEST_F(RoutineTest, StaleAndUnknownIdsAreHarmless) {
  const RoutineId done = host.StartRoutine(Frames(trace, 1, "a"));
  const RoutineId live = host.StartRoutine(Frames(trace, 10, "b"));
  Steps(3);
  EXPECT_FALSE(Runner().IsRunning(done));
  Runner().Stop(done);
  Runner().Stop(0);
  Runner().Stop(live + 1000);
  EXPECT_FALSE(Runner().IsRunning(0));
  EXPECT_TRUE(Runner().IsRunning(live));
  rt.Step();
  EXPECT_EQ(trace.FrameOf("b4"), 4);
}

// The id is taken by reference because it is not known until StartRoutine has returned, and by
// then the part up to the first wait has already run. It must not be read before that wait, while
// it is still 0.
Routine StopsItself(Trace& t, RoutineRunner& runner, const RoutineId& self) {
  t.Add("first");
  co_await NextFrame{};
  // A coroutine can be destroyed only while it is suspended, so a stop asked for by the running
  // routine has to be put off.
  runner.Stop(self);
  t.Add("rest-of-step");  // a stop takes effect at the next wait
  co_await NextFrame{};
  t.Add("never");
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsToItsNextWaitOnly) {
  RoutineId self = 0;
  self = host.StartRoutine(StopsItself(trace, Runner(), self));
  Steps(4);
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{0, "first"}, Mark{1, "rest-of-step"}));
  EXPECT_EQ(Runner().RunningCount(), 0u);
}

// The list is taken by reference, so ids added after this routine was started are seen as well.
Routine StopsOthers(Trace& t, RoutineRunner& runner, const std::vector<RoutineId>& victims) {
  co_await NextFrame{};
  for (RoutineId id : victims) runner.Stop(id);
  t.Add("stopped");
}

TEST_F(RoutineTest, RoutineStoppingOthersDuringAStep) {
  std::vector<RoutineId> victims;
  victims.push_back(host.StartRoutine(Frames(trace, 10, "before")));  // already resumed this step
  host.StartRoutine(StopsOthers(trace, Runner(), victims));
  victims.push_back(host.StartRoutine(Frames(trace, 10, "after")));  // not yet resumed this step
  victims.push_back(victims.front());                                // twice is harmless
  Steps(3);
  EXPECT_EQ(trace.FrameOf("stopped"), 1);
  // On frame 1 the routines resume in starting order: "before" makes its second mark, then the
  // stops come, and "after" never gets its turn.
  EXPECT_EQ(trace.FrameOf("before1"), 1);
  EXPECT_EQ(trace.FrameOf("before2"), -1);
  EXPECT_EQ(trace.FrameOf("after0"), 0);
  EXPECT_EQ(trace.FrameOf("after1"), -1);
  EXPECT_EQ(Runner().RunningCount(), 0u);
}

Routine StopsEverythingOfItsOwner(Trace& t, Host& host) {
  co_await NextFrame{};
  // Includes the routine making the call, which runs on to its next wait as it does after a single
  // stop.
  host.StopAllRoutines();
  t.Add("stopped-all");
  co_await NextFrame{};
  t.Add("never");
}

TEST_F(RoutineTest, RoutineStoppingAllOfItsOwnerIncludingItself) {
  host.StartRoutine(Frames(trace, 10, "sibling"));
  host.StartRoutine(StopsEverythingOfItsOwner(trace, host));
  Steps(3);
  EXPECT_EQ(trace.FrameOf("stopped-all"), 1);
  EXPECT_EQ(trace.FrameOf("never"), -1);
  EXPECT_EQ(trace.FrameOf("sibling2"), -1);
  EXPECT_EQ(Runner().RunningCount(), 0u);
}

// ---- starting from inside a frame ----------------------------------------------

Routine StartsAnother(Trace& t, Host& host) {
  co_await NextFrame{};
  // The new routine's first part runs inside this call, in the middle of the runner's own step, so
  // the runner has to cope with gaining a routine while it goes through them.
  host.StartRoutine(Frames(t, 2, "late"));
}

TEST_F(RoutineTest, RoutineStartedByARoutineWaitsForTheNextStep) {
  host.StartRoutine(StartsAnother(trace, host));
  Steps(3);
  // The start itself makes late0 on frame 1. Were the newcomer picked up later in the same step,
  // late1 would carry frame 1 too.
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{1, "late0"}, Mark{2, "late1"}, Mark{3, "late-end"}));
}

class StartsInUpdate : public engine::Component {
 public:
  StartsInUpdate(Trace& t, std::uint64_t frame) : trace_(t), frame_(frame) {}

 protected:
  void OnUpdate() override {
    // OnUpdate comes every frame; comparing the frame number makes the start happen once.
    if (GetRuntime().GetClock().FrameCount() == frame_) StartRoutine(Frames(trace_, 1, "upd"));
  }

 private:
  Trace& trace_;
  std::uint64_t frame_;
};

TEST_F(RoutineTest, RoutineStartedInAnUpdateWaitsForTheNextStep) {
  rt.CreateNode("starter").AddComponent<StartsInUpdate>(trace, 3);
  Steps(5);
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{3, "upd0"}, Mark{4, "upd-end"}));
}

TEST_F(RoutineTest, RoutineStartedInAFrameHookWaitsForTheNextStep) {
  rt.AddFrameHook(engine::Runtime::Phase::BeforeUpdate, [&] {
    // A wait of zero seconds is due at once, which makes this the strict case: resumed later in
    // frame 2, the routine would put both marks on 2.
    if (rt.GetClock().FrameCount() == 2) host.StartRoutine(Wait(trace, 0.0f, false));
  });
  Steps(4);
  EXPECT_THAT(trace.Marks(), ElementsAre(Mark{2, "begin"}, Mark{3, "end"}));
}

}  // namespace
