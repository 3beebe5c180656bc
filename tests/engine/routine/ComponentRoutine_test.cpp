/*
 * Checks that a routine lives no longer than the running state of the component that owns it. A
 * started routine runs at once up to its first wait and is then resumed once a frame, so the frame
 * numbers it records show exactly when it stopped. Disabling, deactivating or destroying is tried
 * from outside, between frames and inside one, and from within the routine itself. Starting on a
 * component that is already stopped and tearing down the runtime with routines waiting are covered
 * too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::RoutineId;

class Host : public engine::Component {};

// Frames on which a routine resumed.
using Ticks = std::vector<std::uint64_t>;

// Never finishes by itself, so an end to the ticks means that something stopped it. The coroutine
// keeps a reference to the vector, which therefore has to outlive the runtime that holds the
// routine.
Routine Ticker(Ticks& ticks) {
  for (;;) {
    ticks.push_back(engine::Runtime::Current().GetClock().FrameCount());
    co_await NextFrame{};
  }
}

// The parent actions leave the host and its own node untouched, so they check that the state is
// taken from further up the tree.
enum class Action { DisableComponent, DeactivateNode, DeactivateParent, DestroyNode, DestroyParent };
enum class When { BetweenFrames, EarlyInFrame };

struct StopCase {
  const char* name;
  Action action;
};

// GoogleTest finds these overloads by argument type and prints the names in failure messages
// instead of raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(When w, std::ostream* os) { *os << (w == When::BetweenFrames ? "between frames" : "early in frame"); }

class RoutinesEndWithTheirComponent : public ::testing::TestWithParam<std::tuple<StopCase, When>> {
 protected:
  void Apply(Action a) {
    switch (a) {
      case Action::DisableComponent: host.SetEnabled(false); break;
      case Action::DeactivateNode: node.SetActive(false); break;
      case Action::DeactivateParent: parent.SetActive(false); break;
      case Action::DestroyNode: rt.Destroy(node); break;
      case Action::DestroyParent: rt.Destroy(parent); break;
    }
  }

  // The tick vectors come before rt so that they are destroyed after it, while waiting routines
  // still refer to them. The references below are initialised in order, each from the ones above
  // it.
  Ticks hostTicks;
  Ticks bystanderTicks;
  engine::Runtime rt;
  engine::Node& parent = rt.CreateNode("parent");
  engine::Node& node = rt.CreateNode("host", &parent);
  Host& host = node.AddComponent<Host>();
  Host& bystander = rt.CreateNode("bystander").AddComponent<Host>();
};

TEST_P(RoutinesEndWithTheirComponent, NoResumeAfterTheChange) {
  const auto& [c, when] = GetParam();
  const RoutineId id = host.StartRoutine(Ticker(hostTicks));
  bystander.StartRoutine(Ticker(bystanderTicks));
  rt.RunFrames(2);

  if (when == When::BetweenFrames) {
    Apply(c.action);
    // The routine must be gone as soon as the change returns, without waiting for another frame.
    EXPECT_FALSE(rt.Routines().IsRunning(id));
  } else {
    // Before the routines of frame 3 run: the waiting routine must not see it.
    rt.AddFrameHook(engine::Runtime::Phase::BeforeUpdate, [&, a = c.action] {
      // The count already reads 3 in this phase, and the test on it makes the change happen once
      // although the hook runs each frame.
      if (rt.GetClock().FrameCount() == 3) Apply(a);
    });
  }
  rt.RunFrames(4);

  // Both timings give the same ticks: 0 at the start, 1 and 2 from the first two frames, and no 3
  // even when the change comes inside frame 3. The bystander goes on through all six frames.
  EXPECT_EQ(hostTicks, (Ticks{0, 1, 2}));
  EXPECT_EQ(bystanderTicks, (Ticks{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(rt.Routines().IsRunning(id));
  EXPECT_EQ(rt.Routines().RunningCount(), 1u);
}

// Five actions times two moments make ten tests, with names such as DestroyNodeEarlyInFrame.
INSTANTIATE_TEST_SUITE_P(Changes, RoutinesEndWithTheirComponent,
                         ::testing::Combine(::testing::Values(StopCase{"DisableComponent", Action::DisableComponent},
                                                              StopCase{"DeactivateNode", Action::DeactivateNode},
                                                              StopCase{"DeactivateParent", Action::DeactivateParent},
                                                              StopCase{"DestroyNode", Action::DestroyNode},
                                                              StopCase{"DestroyParent", Action::DestroyParent}),
                                            ::testing::Values(When::BetweenFrames, When::EarlyInFrame)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) +
                                  (std::get<1>(p.param) == When::BetweenFrames ? "BetweenFrames" : "EarlyInFrame");
                         });

// Uses the same actions as above, but applies them before the routine is started.
class RoutineStartRefused : public ::testing::TestWithParam<StopCase> {};

// A component that is not running cannot own a routine: nothing would ever
// stop it.
TEST_P(RoutineStartRefused, BodyNeverRuns) {
  Ticks ticks;
  engine::Runtime rt;
  engine::Node& parent = rt.CreateNode("parent");
  engine::Node& node = rt.CreateNode("host", &parent);
  Host& host = node.AddComponent<Host>();
  switch (GetParam().action) {
    case Action::DisableComponent: host.SetEnabled(false); break;
    case Action::DeactivateNode: node.SetActive(false); break;
    case Action::DeactivateParent: parent.SetActive(false); break;
    case Action::DestroyNode: rt.Destroy(node); break;
    case Action::DestroyParent: rt.Destroy(parent); break;
  }
  // Id 0 means that no routine was started. Ticker is called before StartRoutine can refuse, so
  // the empty ticks also show that creating a routine does not run its body. In the destroy cases
  // host is still used here, so Destroy may only mark the node and must leave the component alive
  // for now.
  EXPECT_EQ(host.StartRoutine(Ticker(ticks)), 0u);
  rt.RunFrames(3);
  EXPECT_TRUE(ticks.empty());
  EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(States, RoutineStartRefused,
                         ::testing::Values(StopCase{"Disabled", Action::DisableComponent},
                                           StopCase{"Inactive", Action::DeactivateNode},
                                           StopCase{"ParentInactive", Action::DeactivateParent},
                                           StopCase{"Destroyed", Action::DestroyNode},
                                           StopCase{"ParentDestroyed", Action::DestroyParent}),
                         [](const auto& p) { return std::string(p.param.name); });

// Starts a routine from its creation hook, the usual place for a looping effect.
class StartsOnCreate : public engine::Component {
 public:
  explicit StartsOnCreate(Ticks& t) : ticks_(t) {}

 protected:
  void OnCreate() override { StartRoutine(Ticker(ticks_)); }

 private:
  Ticks& ticks_;
};

TEST(ComponentRoutine, StartedInOnCreateOfANodeActivatedLater) {
  Ticks ticks;
  engine::Runtime rt;
  engine::Node& node = rt.CreateNode("late");
  // Made inactive before the component is added, so the creation hook has to wait for the
  // activation.
  node.SetActive(false);
  node.AddComponent<StartsOnCreate>(ticks);
  rt.RunFrames(2);
  EXPECT_TRUE(ticks.empty());
  node.SetActive(true);
  rt.RunFrames(2);
  // Activation after two frames runs the hook and the first tick at count 2, and the next two
  // frames add 3 and 4.
  EXPECT_EQ(ticks, (Ticks{2, 3, 4}));
}

// The first wait moves the disabling into a frame, where the routine is being resumed. Stopping
// must not cut off running code: 2 is still recorded, and the routine ends at its next wait,
// before 99.
Routine DisablesItsOwner(Ticks& ticks, Host& host) {
  co_await NextFrame{};
  ticks.push_back(1);
  host.SetEnabled(false);
  ticks.push_back(2);
  co_await NextFrame{};
  ticks.push_back(99);
}

// The routine destroys the node that owns it and must still be able to run on to its next wait.
Routine DestroysItsNode(Ticks& ticks, Host& host) {
  co_await NextFrame{};
  host.GetRuntime().Destroy(host.GetNode());
  ticks.push_back(1);
  co_await NextFrame{};
  ticks.push_back(99);
}

TEST(ComponentRoutine, RoutineDisablingItsOwnComponent) {
  Ticks ticks;
  engine::Runtime rt;
  Host& host = rt.CreateNode("n").AddComponent<Host>();
  host.StartRoutine(DisablesItsOwner(ticks, host));
  rt.RunFrames(4);
  EXPECT_EQ(ticks, (Ticks{1, 2}));
  EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

TEST(ComponentRoutine, RoutineDestroyingItsOwnNode) {
  Ticks ticks;
  engine::Runtime rt;
  engine::Node& node = rt.CreateNode("n");
  Host& host = node.AddComponent<Host>();
  host.StartRoutine(DestroysItsNode(ticks, host));
  rt.RunFrames(4);
  EXPECT_EQ(ticks, (Ticks{1}));
  // By now the node itself has been removed, not just its routine.
  EXPECT_EQ(rt.RootCount(), 0u);
  EXPECT_EQ(rt.Routines().RunningCount(), 0u);
}

TEST(ComponentRoutine, RuntimeTornDownWithRoutinesWaiting) {
  Ticks ticks;
  {
    engine::Runtime rt;
    Host& host = rt.CreateNode("n").AddComponent<Host>();
    host.StartRoutine(Ticker(ticks));
    // With no owner, no component change can stop this routine, so the runtime has to dispose of
    // it.
    rt.Routines().Start(nullptr, Ticker(ticks));  // owned by no component
    rt.RunFrames(1);
  }
  // Read after the runtime is gone: two starts at 0 and two resumes in frame 1. Teardown must drop
  // the waiting routines without resuming them.
  EXPECT_EQ(ticks, (Ticks{0, 0, 1, 1}));
}

}  // namespace
