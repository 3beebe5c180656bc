/*
 * Checks when delayed and repeating calls on a component fire, and what cancels them. Each call
 * gets a recorder that notes the frame count, and the tests compare those frames with the expected
 * ones. The clock moves a sixtieth of a second a frame at normal time scale, so half a second is
 * 30 frames. Names identify calls within one component, and calls end when cancelled or when the
 * node is destroyed, but not when the component is disabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class Host : public engine::Component {};

// Frames at which a call fired.
class Fired {
 public:
  std::function<void()> Recorder() {
    // The callback keeps a pointer to this object, so a Fired must stay alive and in place for as
    // long as frames may still run its calls.
    return [this] { frames_.push_back(engine::Runtime::Current().GetClock().FrameCount()); };
  }
  const std::vector<std::uint64_t>& Frames() const { return frames_; }

 private:
  std::vector<std::uint64_t> frames_;
};

class InvokeTest : public ::testing::Test {
 protected:
  // Declared before rt, so it outlives the runtime that holds callbacks pointing to it.
  Fired fired;
  engine::Runtime rt;
  engine::Node& node = rt.CreateNode("host");
  Host& host = node.AddComponent<Host>();
};

struct CallCase {
  const char* name;
  bool repeating;
  float delay;
  float period;
  float timeScale;
  std::vector<std::uint64_t> frames;  // fired within 130 frames
  bool pendingAfter;                  // still invoking after those frames
};
void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class CallTiming : public InvokeTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallTiming, FiresOnTheExpectedFrames) {
  const CallCase& c = GetParam();
  // Set before the first frame, so the whole delay is measured at this scale.
  rt.GetClock().SetTimeScale(c.timeScale);
  if (c.repeating) {
    host.InvokeRepeating("call", c.delay, c.period, fired.Recorder());
  } else {
    host.Invoke("call", c.delay, fired.Recorder());
  }
  rt.RunFrames(130);
  EXPECT_THAT(fired.Frames(), ElementsAreArray(c.frames));
  EXPECT_EQ(host.IsInvoking("call"), c.pendingAfter);
}

// Delays count in scaled time: 0.5 s at scale 0.5 takes 60 frames, and at scale 0 the call stays
// pending. Repeats are counted from the time a call was due, not from the frame it fired:
// RepeatingFromNow is due at 0, fires on frame 1, then on 60 and 120 rather than 61 and 121. A
// period of zero falls back to a single call.
INSTANTIATE_TEST_SUITE_P(
    Calls, CallTiming,
    ::testing::Values(CallCase{"OnceAfterHalfASecond", false, 0.5f, 0.0f, 1.0f, {30}, false},
                      CallCase{"OnceWithoutDelayOnTheNextFrame", false, 0.0f, 0.0f, 1.0f, {1}, false},
                      CallCase{"OnceWithNegativeDelayOnTheNextFrame", false, -2.0f, 0.0f, 1.0f, {1}, false},
                      CallCase{"OnceInScaledTime", false, 0.5f, 0.0f, 0.5f, {60}, false},
                      CallCase{"OnceHeldByPause", false, 0.5f, 0.0f, 0.0f, {}, true},
                      CallCase{"RepeatingAfterDelay", true, 0.25f, 0.5f, 1.0f, {15, 45, 75, 105}, true},
                      CallCase{"RepeatingFromNow", true, 0.0f, 1.0f, 1.0f, {1, 60, 120}, true},
                      CallCase{
                          "RepeatingInScaledTime", true, 0.5f, 0.5f, 2.0f, {15, 30, 45, 60, 75, 90, 105, 120}, true},
                      CallCase{"RepeatingWithoutPeriodIsOnce", true, 0.5f, 0.0f, 1.0f, {30}, false}),
    [](const ::testing::TestParamInfo<CallCase>& p) { return std::string(p.param.name); });

TEST_F(InvokeTest, CancelByNameStopsOnlyThatCall) {
  Fired other;
  host.InvokeRepeating("tick", 0.0f, 0.25f, fired.Recorder());
  host.InvokeRepeating("tock", 0.0f, 0.25f, other.Recorder());
  rt.RunFrames(20);
  ASSERT_TRUE(host.IsInvoking("tick"));
  host.CancelInvoke("tick");
  EXPECT_FALSE(host.IsInvoking("tick"));
  EXPECT_TRUE(host.IsInvoking("tock"));
  rt.RunFrames(20);
  // A period of 0.25 s is 15 frames, so the cancel after frame 20 comes ahead of the call due on
  // frame 30, which "tock" still gets.
  EXPECT_THAT(fired.Frames(), ElementsAre(1, 15));
  EXPECT_THAT(other.Frames(), ElementsAre(1, 15, 30));
}

TEST_F(InvokeTest, CancelAllStopsEveryCallOfThatComponentOnly) {
  Host& neighbour = rt.CreateNode("neighbour").AddComponent<Host>();
  Fired kept;
  host.Invoke("a", 0.5f, fired.Recorder());
  host.InvokeRepeating("b", 0.1f, 0.1f, fired.Recorder());
  neighbour.Invoke("a", 0.5f, kept.Recorder());
  // Three frames are too few for either call: "b" is first due on frame 6 and "a" on frame 30. The
  // neighbour uses the name "a" as well, so a cancel that went by name across components would
  // show.
  rt.RunFrames(3);
  host.CancelInvoke();
  EXPECT_FALSE(host.IsInvoking("a"));
  EXPECT_FALSE(host.IsInvoking("b"));
  EXPECT_TRUE(neighbour.IsInvoking("a"));
  rt.RunFrames(60);
  EXPECT_THAT(fired.Frames(), IsEmpty());
  EXPECT_THAT(kept.Frames(), ElementsAre(30));
}

TEST_F(InvokeTest, RepeatingCallCanCancelItself) {
  int calls = 0;
  host.InvokeRepeating("self", 0.0f, 0.1f, [&] {
    // The call is removed while it is running, so the scheduler has to cope with its list changing
    // under it and must not queue the next repeat.
    if (++calls == 2) host.CancelInvoke("self");
  });
  rt.RunFrames(60);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(host.IsInvoking("self"));
}

TEST_F(InvokeTest, CallScheduledByACallFiresOnALaterFrame) {
  host.Invoke("first", 0.0f, [&] { host.Invoke("second", 0.0f, fired.Recorder()); });
  rt.RunFrames(5);
  // "first" fires on frame 1 and "second" on frame 2. If a call without delay could fire in the
  // frame that scheduled it, one that kept rescheduling itself would never let the frame end.
  EXPECT_THAT(fired.Frames(), ElementsAre(2));
}

class InvokesInUpdate : public engine::Component {
 public:
  InvokesInUpdate(Fired& f, float delay) : fired_(f), delay_(delay) {}

 protected:
  void OnUpdate() override {
    // The equality makes it ask once, from inside the update of frame 5.
    if (GetRuntime().GetClock().FrameCount() == 5) Invoke("later", delay_, fired_.Recorder());
  }

 private:
  Fired& fired_;
  float delay_;
};

class InvokeFromUpdate : public InvokeTest, public ::testing::WithParamInterface<std::pair<float, std::uint64_t>> {};

TEST_P(InvokeFromUpdate, CountsFromTheFrameItWasAskedIn) {
  rt.CreateNode("asker").AddComponent<InvokesInUpdate>(fired, GetParam().first);
  rt.RunFrames(60);
  EXPECT_THAT(fired.Frames(), ElementsAre(GetParam().second));
}

// Counted from frame 5: no delay gives frame 6, and half a second gives 5 + 30 = 35.
INSTANTIATE_TEST_SUITE_P(Delays, InvokeFromUpdate,
                         ::testing::Values(std::make_pair(0.0f, std::uint64_t{6}),
                                           std::make_pair(0.5f, std::uint64_t{35})));

TEST_F(InvokeTest, CallsOfADestroyedNodeNeverFire) {
  // Destroyed in the frame the call falls due, before the calls run.
  host.Invoke("due", 0.5f, fired.Recorder());
  rt.AddFrameHook(engine::Runtime::Phase::BeforeUpdate, [&] {
    // Frame 30 is when 0.5 s runs out, and this phase comes before the calls, so the destroyed
    // node must be noticed in that same frame.
    if (rt.GetClock().FrameCount() == 30) rt.Destroy(node);
  });
  rt.RunFrames(40);
  EXPECT_THAT(fired.Frames(), IsEmpty());
}

TEST_F(InvokeTest, CallAskedOfANodeOnItsWayOutIsRefused) {
  rt.Destroy(node);  // goes at the end of the next frame
  host.Invoke("late", 0.0f, fired.Recorder());
  host.InvokeRepeating("later", 0.0f, 0.1f, fired.Recorder());
  // Refused at the time of asking, not merely dropped later when the node goes. The component can
  // still be called in between.
  EXPECT_FALSE(host.IsInvoking("late"));
  rt.RunFrames(3);
  EXPECT_THAT(fired.Frames(), IsEmpty());
}

TEST_F(InvokeTest, CallsGoOnWhileTheComponentIsDisabled) {
  // Only routines belong to the enabled state; delayed calls end with the
  // node or when cancelled.
  host.Invoke("due", 0.5f, fired.Recorder());
  // The call still fires on frame 30, so being disabled neither drops nor delays it.
  host.SetEnabled(false);
  rt.RunFrames(40);
  EXPECT_THAT(fired.Frames(), ElementsAre(30));
}

}  // namespace
