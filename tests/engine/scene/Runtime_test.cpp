/*
 * Checks when the runtime loads scenes, runs frames and destroys nodes. Small components and frame
 * hooks write what happens to them into a shared Trace, which stamps each entry with the current
 * frame number, and the tests compare the whole list, so a missing, extra or misplaced call fails.
 * Loads asked for between frames take effect at once, while those asked for inside a frame or a
 * scene builder wait until it is done. The Trace must outlive the Runtime, because components
 * still write to it during teardown.
 */
#include "engine/runtime/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using engine::Node;
using engine::Runtime;
using ::testing::ElementsAre;

class Trace {
 public:
  void Add(std::string what) {
    // Reads the clock of the current runtime, so one must be alive. Entries made before the first
    // frame end in "@0", and those made between frames carry the number of the last frame run.
    lines_.push_back(what + "@" + std::to_string(Runtime::Current().GetClock().FrameCount()));
  }
  // Empties the list as it returns it, so tests also call it just to drop the entries of their
  // setup.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
};

// Marks the hooks that tell a scene change: creation, first frame, destruction.
class Marker : public engine::Component {
 public:
  Marker(Trace& t, std::string name) : trace_(t), name_(std::move(name)) {}

 protected:
  // Runs within AddComponent, while OnStart waits for a frame. A node created and destroyed
  // without a frame in between therefore leaves no Start entry.
  void OnCreate() override { trace_.Add(name_ + ":Create"); }
  void OnStart() override { trace_.Add(name_ + ":Start"); }
  void OnDestroy() override { trace_.Add(name_ + ":Destroy"); }

 private:
  Trace& trace_;
  std::string name_;
};

class RuntimeScenes : public ::testing::Test {
 protected:
  RuntimeScenes() {
    rt.RegisterScene("menu", [this](Runtime& r) {
      r.CreateNode("menu-root").AddComponent<Marker>(trace, "menu");
      r.CreateNode("menu-extra");
    });
    rt.RegisterScene("play", [this](Runtime& r) {
      Node& board = r.CreateNode("board");
      // The marker sits on a child, so its Destroy entry shows that removing a root takes the
      // nodes below it along.
      r.CreateNode("cell", &board).AddComponent<Marker>(trace, "cell");
    });
  }
  // The result follows the order of this fixed list, not that of the runtime, and a root with any
  // other name is left out. Tests therefore add RootCount or FindRoot where an unexpected root
  // matters.
  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (const char* n : {"manager", "menu-root", "menu-extra", "board", "requester"}) {
      if (rt.FindRoot(n) != nullptr) names.push_back(n);
    }
    return names;
  }

  // Declared before rt so that it is destroyed after it: the components write their Destroy
  // entries while rt is torn down.
  Trace trace;
  Runtime rt;
};

TEST_F(RuntimeScenes, UnknownSceneIsRefusedAndLogged) {
  testing_support::LogCapture log;
  ASSERT_TRUE(rt.LoadScene("menu"));
  EXPECT_FALSE(rt.LoadScene("nowhere"));
  EXPECT_EQ(rt.ActiveScene(), "menu");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"menu-root", "menu-extra"}));
  EXPECT_EQ(log.Count("nowhere"), 1);
}

TEST_F(RuntimeScenes, LoadReplacesEveryRootNotKept) {
  Node& manager = rt.CreateNode("manager");
  manager.AddComponent<Marker>(trace, "manager");
  rt.KeepAcrossLoads(rt.CreateNode("service", &manager));  // keeps the root above it
  rt.CreateNode("stray").AddComponent<Marker>(trace, "stray");
  trace.Take();

  ASSERT_TRUE(rt.LoadScene("menu"));
  EXPECT_EQ(rt.ActiveScene(), "menu");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"manager", "menu-root", "menu-extra"}));
  EXPECT_EQ(rt.FindRoot("stray"), nullptr);
  EXPECT_THAT(trace.Take(), ElementsAre("stray:Destroy@0", "menu:Create@0"));

  // Gives manager and menu their Start in frame 1. The load that follows runs between frames, so
  // its entries carry @1 as well.
  rt.RunFrames(1);
  ASSERT_TRUE(rt.LoadScene("play"));
  EXPECT_EQ(rt.ActiveScene(), "play");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"manager", "board"}));
  EXPECT_EQ(rt.RootCount(), 2u);
  EXPECT_NE(manager.Find("service"), nullptr);
  EXPECT_THAT(trace.Take(), ElementsAre("manager:Start@1", "menu:Start@1", "menu:Destroy@1", "cell:Create@1"));
}

TEST_F(RuntimeScenes, ReloadingASceneMakesItAfresh) {
  ASSERT_TRUE(rt.LoadScene("play"));
  ASSERT_TRUE(rt.LoadScene("play"));
  EXPECT_EQ(rt.RootCount(), 1u);
  EXPECT_NE(rt.FindRoot("board"), nullptr);
  // Loading the active scene again is not skipped: the old cell goes before the new one is made.
  // No Start appears, as no frame has run.
  EXPECT_THAT(trace.Take(), ElementsAre("cell:Create@0", "cell:Destroy@0", "cell:Create@0"));
}

// Asks for a scene from its update on a given frame.
class Requester : public engine::Component {
 public:
  Requester(Trace& t, std::uint64_t frame) : trace_(t), frame_(frame) {}

 protected:
  void OnUpdate() override {
    const std::uint64_t frame = GetRuntime().GetClock().FrameCount();
    trace_.Add("requester:Update");
    if (frame != frame_) return;
    // True means the request was taken, not that the scene has changed; the next entry records the
    // state right after the call.
    const bool accepted = GetRuntime().LoadScene("play");
    // Still the old scene until the frame ends.
    trace_.Add(std::string(accepted ? "accepted" : "refused") + " in " + GetRuntime().ActiveScene() +
               (GetRuntime().FindRoot("board") ? " with board" : " without board"));
  }
  void OnDestroy() override { trace_.Add("requester:Destroy"); }

 private:
  Trace& trace_;
  std::uint64_t frame_;
};

TEST_F(RuntimeScenes, LoadAskedInsideAFrameHappensAtItsEnd) {
  ASSERT_TRUE(rt.LoadScene("menu"));
  rt.CreateNode("requester").AddComponent<Requester>(trace, 2);
  // The hook belongs to the runtime and not to a scene, so it still runs in frame 3, after the
  // load.
  rt.AddFrameHook(Runtime::Phase::AfterUpdate, [&] { trace.Add("after in " + rt.ActiveScene()); });
  rt.RunFrames(1);
  trace.Take();

  rt.Step();
  // The AfterUpdate hook still sees menu; only then is the old scene destroyed and the new one
  // built, all within frame 2. The new cell has its Start in frame 3.
  EXPECT_THAT(trace.Take(), ElementsAre("requester:Update@2", "accepted in menu without board@2", "after in menu@2",
                                        "menu:Destroy@2", "requester:Destroy@2", "cell:Create@2"));
  EXPECT_EQ(rt.ActiveScene(), "play");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"board"}));
  rt.Step();
  EXPECT_THAT(trace.Take(), ElementsAre("cell:Start@3", "after in play@3"));
}

// A kept singleton whose scene makes it again on every load.
class Keeper : public engine::Component {
 public:
  static Keeper* Instance;
  explicit Keeper(Trace& t) : trace_(t) {}

 protected:
  void OnCreate() override {
    if (Instance != nullptr && Instance != this) {
      trace_.Add("duplicate");
      GetRuntime().Destroy(GetNode());
      // Leaves before KeepAcrossLoads, so the duplicate is never marked as kept, and Instance goes
      // on pointing to the first one.
      return;
    }
    Instance = this;
    GetRuntime().KeepAcrossLoads(GetNode());
  }
  void OnDestroy() override {
    // The check matters when a duplicate is destroyed: without it, that would clear the pointer to
    // the surviving first instance.
    if (Instance == this) Instance = nullptr;
  }

 private:
  Trace& trace_;
};
Keeper* Keeper::Instance = nullptr;

TEST_F(RuntimeScenes, KeptSingletonSurvivesReloadsOfItsOwnScene) {
  // The pointer is static and outlives a single test, so it is cleared before the first load.
  Keeper::Instance = nullptr;
  rt.RegisterScene("level", [this](Runtime& r) {
    r.CreateNode("manager").AddComponent<Keeper>(trace);
    r.CreateNode("board");
  });
  ASSERT_TRUE(rt.LoadScene("level"));
  Keeper* first = Keeper::Instance;
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(rt.LoadScene("level"));
    rt.RunFrames(1);
  }
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_EQ(rt.RootCount(), 2u);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"manager", "board"}));
  // Each load in the loop comes before its frame, at frame counts 0, 1 and 2. The very first load
  // adds no entry, since there was no instance yet.
  EXPECT_THAT(trace.Take(), ElementsAre("duplicate@0", "duplicate@1", "duplicate@2"));
}

TEST_F(RuntimeScenes, NodeTakenOutOfAKeptTreeStaysKept) {
  Node& manager = rt.CreateNode("manager");
  rt.KeepAcrossLoads(manager);
  Node& popup = rt.CreateNode("popup", &manager);
  Node& plain = rt.CreateNode("plain");
  // Must come before manager moves: popup has to leave a tree that is still kept in order to take
  // that status with it as a new root.
  popup.SetParent(nullptr);
  manager.SetParent(&plain);  // a kept root moved into a scene tree leaves with it
  ASSERT_TRUE(rt.LoadScene("menu"));
  EXPECT_NE(rt.FindRoot("popup"), nullptr);
  EXPECT_EQ(rt.FindRoot("plain"), nullptr);
  EXPECT_EQ(rt.FindRoot("manager"), nullptr);
}

TEST_F(RuntimeScenes, SceneBuilderAskingForAnotherSceneLoadsItAfterwards) {
  rt.RegisterScene("splash", [](Runtime& r) {
    r.CreateNode("splash");
    EXPECT_TRUE(r.LoadScene("menu"));
    EXPECT_NE(r.FindRoot("splash"), nullptr) << "the builder finishes first";
  });
  // Returns only after both loads are done, the one asked for by the builder included, so the
  // checks can follow directly.
  ASSERT_TRUE(rt.LoadScene("splash"));
  EXPECT_EQ(rt.ActiveScene(), "menu");
  EXPECT_EQ(rt.FindRoot("splash"), nullptr);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"menu-root", "menu-extra"}));
}

// ---- frames --------------------------------------------------------------------

class Updater : public engine::Component {
 public:
  explicit Updater(Trace& t) : trace_(t) {}

 protected:
  void OnStart() override {
    trace_.Add("start");
    StartRoutine(Loop());
  }
  void OnUpdate() override { trace_.Add("update"); }

 private:
  engine::Routine Loop() {
    for (;;) {
      // Waiting comes first, so a routine started in frame 1 writes its first entry in frame 2.
      co_await engine::NextFrame{};
      trace_.Add("routine");
    }
  }
  Trace& trace_;
};

TEST(RuntimeFrames, OneFrameRunsHooksUpdatesAndRoutinesInOrder) {
  Trace trace;
  Runtime rt;
  rt.AddFrameHook(Runtime::Phase::AfterUpdate, [&] { trace.Add("after-1"); });
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] { trace.Add("before-1"); });
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] { trace.Add("before-2"); });
  rt.AddFrameHook(Runtime::Phase::AfterUpdate, [&] { trace.Add("after-2"); });
  rt.CreateNode("n").AddComponent<Updater>(trace);
  rt.RunFrames(2);
  // Hooks run in the order they were added within their phase, even though the phases were added
  // mixed. Start comes right before the first update, and routines resume after the updates.
  EXPECT_THAT(trace.Take(), ElementsAre("before-1@1", "before-2@1", "start@1", "update@1", "after-1@1", "after-2@1",
                                        "before-1@2", "before-2@2", "update@2", "routine@2", "after-1@2", "after-2@2"));
}

TEST(RuntimeFrames, HookAddedByAHookRunsFromTheNextFrame) {
  Trace trace;
  Runtime rt;
  bool added = false;
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] {
    if (!added) {
      added = true;
      // Enough hooks to make any list grow while this one runs.
      for (int i = 0; i < 64; ++i) rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [] {});
      rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] { trace.Add("second"); });
    }
    // If the list moved its hooks while this one runs, the captured references read here would be
    // gone. The hook "second" was added last, so in frame 2 it comes after "next".
    trace.Add("first");  // reads its captures after adding
  });
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] { trace.Add("next"); });
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), ElementsAre("first@1", "next@1", "first@2", "next@2", "second@2"));
}

TEST(RuntimeFrames, FlushInsideAFrameWaitsForTheFrameEnd) {
  Trace trace;
  Runtime rt;
  Node& victim = rt.CreateNode("victim");
  victim.AddComponent<Marker>(trace, "victim");
  rt.AddFrameHook(Runtime::Phase::BeforeUpdate, [&] {
    // The victim is freed at the end of frame 1, so the reference must not be used in frame 2.
    if (rt.GetClock().FrameCount() != 1) return;
    rt.Destroy(victim);
    rt.FlushPendingDestroys();
    // Reading victim is valid only because the flush inside the frame was put off. The trace has
    // no Start entry, as the node was marked before the updates of its first frame.
    trace.Add(victim.IsDestroyed() ? "still there, marked" : "?");
  });
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), ElementsAre("victim:Create@0", "still there, marked@1", "victim:Destroy@1"));
  EXPECT_EQ(rt.RootCount(), 0u);
}

TEST(RuntimeFrames, RunFramesCountsFramesOnTheFixedClock) {
  Runtime rt;
  EXPECT_EQ(rt.GetClock().GetMode(), engine::Clock::Mode::Fixed);
  rt.RunFrames(90);
  EXPECT_EQ(rt.GetClock().FrameCount(), 90u);
  // 90 frames of 1/60 second make 1.5 seconds.
  EXPECT_NEAR(rt.GetClock().Time(), 1.5, 1e-5);
  rt.Step(10.0);  // measured time means nothing to the fixed clock
  EXPECT_FLOAT_EQ(rt.GetClock().DeltaTime(), 1.0f / 60.0f);
}

TEST(RuntimeFrames, CurrentIsTheLiveRuntime) {
  EXPECT_FALSE(Runtime::HasCurrent());
  {
    Runtime rt;
    EXPECT_TRUE(Runtime::HasCurrent());
    EXPECT_EQ(&Runtime::Current(), &rt);
  }
  // Destroying the runtime clears the current one, which lets a second runtime take its place.
  EXPECT_FALSE(Runtime::HasCurrent());
  Runtime again;
  EXPECT_EQ(&Runtime::Current(), &again);
}

TEST(RuntimeFrames, TearDownDestroysEveryNodeOnce) {
  Trace trace;
  {
    Runtime rt;
    Node& kept = rt.CreateNode("kept");
    rt.KeepAcrossLoads(kept);
    kept.AddComponent<Marker>(trace, "kept");
    Node& a = rt.CreateNode("a");
    rt.CreateNode("b", &a).AddComponent<Marker>(trace, "b");
    // b is now reachable both through the pending destroy and through the tree, so a teardown that
    // handled each separately would write its entry twice.
    rt.Destroy(a);  // still pending when the runtime goes
    trace.Take();
  }
  std::vector<std::string> lines = trace.Take();
  // Sorted because only the number of Destroy entries is checked here, not the order in which
  // teardown reaches the nodes.
  std::sort(lines.begin(), lines.end());
  EXPECT_THAT(lines, ElementsAre("b:Destroy@0", "kept:Destroy@0"));
}

}  // namespace
