/*
 * Checks which lifecycle hooks the runtime calls on components, in what order and on which frame,
 * as nodes are switched on and off, moved, created and destroyed. Hooks writes each call as a text
 * line to a shared Trace; a test acts on the node tree, takes the lines and compares them. Changes
 * of activity call their hooks at once, Start and Update wait for a frame, and Destroy only marks
 * nodes until a frame or a flush carries it out. Small helper components repeat these actions from
 * inside a hook.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"

namespace {

using engine::Node;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hook calls as "name:Hook@frame".
class Trace {
 public:
  void Add(const std::string& name, const char* hook) {
    lines_.push_back(name + ":" + hook + "@" + std::to_string(engine::Runtime::Current().GetClock().FrameCount()));
  }
  // Empties the trace, so each check covers only what has happened since the one before; a bare
  // call throws away the hooks of the setup.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }
  int Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  std::vector<std::string> lines_;
};

class Hooks : public engine::Component {
 public:
  Hooks(Trace& t, std::string name) : trace_(t), name_(std::move(name)) {}

 protected:
  void OnCreate() override { trace_.Add(name_, "Create"); }
  void OnEnable() override { trace_.Add(name_, "Enable"); }
  void OnStart() override { trace_.Add(name_, "Start"); }
  void OnUpdate() override { trace_.Add(name_, "Update"); }
  void OnDisable() override { trace_.Add(name_, "Disable"); }
  void OnDestroy() override { trace_.Add(name_, "Destroy"); }

  Trace& trace_;
  std::string name_;
};

class NodeActivity : public ::testing::Test {
 protected:
  // Declared before the runtime so that it is destroyed after it; components hold a reference to
  // it.
  Trace trace;
  engine::Runtime rt;
};

TEST_F(NodeActivity, ComponentOfAnActiveNodeIsCreatedAndEnabledAtOnce) {
  Node& n = rt.CreateNode("n");
  auto& h = n.AddComponent<Hooks>(trace, "h");
  EXPECT_THAT(trace.Take(), ElementsAre("h:Create@0", "h:Enable@0"));
  EXPECT_TRUE(h.IsActiveAndEnabled());
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), ElementsAre("h:Start@1", "h:Update@1", "h:Update@2"));
}

TEST_F(NodeActivity, NodeCreatedInactiveDefersCreationUntilActive) {
  Node& n = rt.CreateNode("n");
  // Must come before AddComponent: on an active node the component would be created and enabled at
  // once.
  n.SetActive(false);
  auto& h = n.AddComponent<Hooks>(trace, "h");
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), IsEmpty());
  EXPECT_FALSE(h.IsActiveAndEnabled());

  n.SetActive(true);
  // The hooks run inside SetActive, still on frame 2, without waiting for the next frame. Start
  // and the first Update follow on frame 3.
  EXPECT_THAT(trace.Take(), ElementsAre("h:Create@2", "h:Enable@2"));
  n.SetActive(false);
  n.SetActive(false);  // no change, no hook
  EXPECT_THAT(trace.Take(), ElementsAre("h:Disable@2"));
  n.SetActive(true);
  n.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("h:Enable@2")) << "created once only";
  rt.RunFrames(1);
  EXPECT_THAT(trace.Take(), ElementsAre("h:Start@3", "h:Update@3"));
}

TEST_F(NodeActivity, ChildUnderInactiveParentIsCreatedWhenTheParentActivates) {
  Node& parent = rt.CreateNode("parent");
  parent.SetActive(false);
  Node& child = rt.CreateNode("child", &parent);
  child.AddComponent<Hooks>(trace, "c");
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_THAT(trace.Take(), IsEmpty());
  parent.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("c:Create@0", "c:Enable@0"));
}

class ThreeLevels : public NodeActivity {
 protected:
  // The nodes below are built by their member initializers and so exist before this body runs. The
  // closing Take drops the six Create and Enable lines.
  ThreeLevels() {
    root.AddComponent<Hooks>(trace, "r");
    mid.AddComponent<Hooks>(trace, "m");
    leaf.AddComponent<Hooks>(trace, "l");
    trace.Take();
  }
  std::vector<bool> InHierarchy() const {
    return {root.ActiveInHierarchy(), mid.ActiveInHierarchy(), leaf.ActiveInHierarchy()};
  }
  std::vector<bool> Self() const { return {root.ActiveSelf(), mid.ActiveSelf(), leaf.ActiveSelf()}; }

  Node& root = rt.CreateNode("root");
  Node& mid = rt.CreateNode("mid", &root);
  Node& leaf = rt.CreateNode("leaf", &mid);
};

TEST_F(ThreeLevels, DeactivatingAnAncestorDisablesTheWholeSubtree) {
  root.SetActive(false);
  // The walk goes from parent to child, both when switching off and when switching on. Only the
  // root's own flag changes.
  EXPECT_THAT(trace.Take(), ElementsAre("r:Disable@0", "m:Disable@0", "l:Disable@0"));
  EXPECT_EQ(Self(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(InHierarchy(), (std::vector<bool>{false, false, false}));
  root.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("r:Enable@0", "m:Enable@0", "l:Enable@0"));
  EXPECT_EQ(InHierarchy(), (std::vector<bool>{true, true, true}));
}

TEST_F(ThreeLevels, InactiveChildSubtreeIsUntouchedWhenItsParentToggles) {
  mid.SetActive(false);
  EXPECT_THAT(trace.Take(), ElementsAre("m:Disable@0", "l:Disable@0"));
  root.SetActive(false);
  // mid is off by its own flag, so nothing changes for it or leaf when root goes. A hook comes
  // only with a change in whether a node is active in the hierarchy.
  EXPECT_THAT(trace.Take(), ElementsAre("r:Disable@0"));
  root.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("r:Enable@0"));
  EXPECT_EQ(InHierarchy(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Self(), (std::vector<bool>{true, false, true}));

  // Activating the child under an inactive root changes only its own flag.
  root.SetActive(false);
  trace.Take();
  // The flag is stored now and takes effect when root comes back; only then do m and l get Enable.
  mid.SetActive(true);
  EXPECT_THAT(trace.Take(), IsEmpty());
  EXPECT_EQ(InHierarchy(), (std::vector<bool>{false, false, false}));
  root.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("r:Enable@0", "m:Enable@0", "l:Enable@0"));
}

TEST_F(ThreeLevels, ReparentingUnderAnInactiveNodeDisablesAndBack) {
  Node& off = rt.CreateNode("off");
  off.SetActive(false);
  // The own flag of mid stays on; it is the new ancestor that makes it inactive, so the hooks
  // follow from the move itself.
  mid.SetParent(&off);
  EXPECT_THAT(trace.Take(), ElementsAre("m:Disable@0", "l:Disable@0"));
  mid.SetParent(&root);
  EXPECT_THAT(trace.Take(), ElementsAre("m:Enable@0", "l:Enable@0"));
}

TEST_F(NodeActivity, SetEnabledTogglesOnlyThatComponent) {
  Node& n = rt.CreateNode("n");
  auto& a = n.AddComponent<Hooks>(trace, "a");
  n.AddComponent<Hooks>(trace, "b");
  trace.Take();
  a.SetEnabled(false);
  a.SetEnabled(false);
  EXPECT_FALSE(a.Enabled());
  EXPECT_FALSE(a.IsActiveAndEnabled());
  EXPECT_TRUE(n.ActiveInHierarchy());
  rt.RunFrames(1);
  EXPECT_THAT(trace.Take(), ElementsAre("a:Disable@0", "b:Start@1", "b:Update@1"));
  a.SetEnabled(true);
  rt.RunFrames(1);
  // Disabled before its first frame, a is still owed its Start and gets it on frame 2. It updates
  // ahead of b, having been added first.
  EXPECT_THAT(trace.Take(), ElementsAre("a:Enable@1", "a:Start@2", "a:Update@2", "b:Update@2"));
}

TEST_F(NodeActivity, EnabledFlagOfAnInactiveNodeAppliesWhenItActivates) {
  Node& n = rt.CreateNode("n");
  auto& a = n.AddComponent<Hooks>(trace, "a");
  auto& b = n.AddComponent<Hooks>(trace, "b");
  n.SetActive(false);
  trace.Take();
  a.SetEnabled(false);
  b.SetEnabled(false);
  b.SetEnabled(true);
  EXPECT_THAT(trace.Take(), IsEmpty());
  n.SetActive(true);
  // With the node off, the toggling changed only the flags. Activation reads them: a stays off, b
  // is enabled, and neither is created again.
  EXPECT_THAT(trace.Take(), ElementsAre("b:Enable@0"));
}

// Turns its node off again the first time it is enabled.
class SwitchesBackOff : public Hooks {
 public:
  using Hooks::Hooks;

 protected:
  // Re-enters SetActive while the outer activation is still going through the node's components
  // and children.
  void OnEnable() override {
    Hooks::OnEnable();
    if (!done_) {
      // Makes the second activation stay on.
      done_ = true;
      GetNode().SetActive(false);
    }
  }

 private:
  bool done_ = false;
};

TEST_F(NodeActivity, HookTurningTheNodeBackOffEndsTheActivation) {
  Node& n = rt.CreateNode("n");
  n.SetActive(false);
  n.AddComponent<SwitchesBackOff>(trace, "a");
  n.AddComponent<Hooks>(trace, "b");
  rt.CreateNode("child", &n).AddComponent<Hooks>(trace, "c");
  n.SetActive(true);
  // The outer activation stops after a, so b and c are not even created. On the next try a needs
  // only Enable, while b and then c get both hooks, each component being enabled before the next
  // is created.
  EXPECT_THAT(trace.Take(), ElementsAre("a:Create@0", "a:Enable@0", "a:Disable@0"));
  EXPECT_FALSE(n.ActiveSelf());
  n.SetActive(true);
  EXPECT_THAT(trace.Take(), ElementsAre("a:Enable@0", "b:Create@0", "b:Enable@0", "c:Create@0", "c:Enable@0"));
}

TEST_F(NodeActivity, DisabledComponentIsCreatedButNotEnabled) {
  Node& n = rt.CreateNode("n");
  n.SetActive(false);
  auto& a = n.AddComponent<Hooks>(trace, "a");
  a.SetEnabled(false);
  n.SetActive(true);
  rt.RunFrames(2);
  // Creation depends on the node alone; Enable, Start and Update need the component's own flag as
  // well.
  EXPECT_THAT(trace.Take(), ElementsAre("a:Create@0"));
}

TEST_F(NodeActivity, StartRunsOnceOnTheFrameAfterFirstBecomingLive) {
  Node& n = rt.CreateNode("n");
  auto& a = n.AddComponent<Hooks>(trace, "a");
  a.SetEnabled(false);
  rt.RunFrames(3);
  trace.Take();
  a.SetEnabled(true);
  rt.RunFrames(1);
  // The three frames spent disabled do not use up Start: the first live frame is 4. Switching the
  // node off and on afterwards brings another Enable but no second Start.
  EXPECT_THAT(trace.Take(), ElementsAre("a:Enable@3", "a:Start@4", "a:Update@4"));
  n.SetActive(false);
  n.SetActive(true);
  rt.RunFrames(1);
  EXPECT_THAT(trace.Take(), ElementsAre("a:Disable@4", "a:Enable@4", "a:Update@5"));
}

TEST_F(NodeActivity, UpdatesRunInCreationOrderNotTreeOrder) {
  Node& first = rt.CreateNode("first");
  first.AddComponent<Hooks>(trace, "a");
  Node& second = rt.CreateNode("second");
  second.AddComponent<Hooks>(trace, "b");
  // Added to the first node, but after b. Tree order would be a, c, d, b; the expected order is a,
  // b, c, d.
  first.AddComponent<Hooks>(trace, "c");
  rt.CreateNode("child", &first).AddComponent<Hooks>(trace, "d");
  rt.RunFrames(1);
  trace.Take();
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), ElementsAre("a:Update@2", "b:Update@2", "c:Update@2", "d:Update@2", "a:Update@3",
                                        "b:Update@3", "c:Update@3", "d:Update@3"));
}

// Adds a traced component to a new node on a given frame.
class Spawner : public engine::Component {
 public:
  Spawner(Trace& t, std::uint64_t frame) : trace_(t), frame_(frame) {}

 protected:
  void OnUpdate() override {
    if (GetRuntime().GetClock().FrameCount() != frame_) return;
    // Create and Enable run inside AddComponent, so their lines come before "Spawned". The new
    // component gets no Update on this frame, although it comes after the spawner in creation
    // order.
    GetRuntime().CreateNode("spawned").AddComponent<Hooks>(trace_, "s");
    trace_.Add("spawner", "Spawned");
  }

 private:
  Trace& trace_;
  std::uint64_t frame_;
};

TEST_F(NodeActivity, ComponentAddedDuringAFrameStartsOnTheNext) {
  rt.CreateNode("spawner").AddComponent<Spawner>(trace, 2);
  rt.RunFrames(4);
  EXPECT_THAT(trace.Take(),
              ElementsAre("s:Create@2", "s:Enable@2", "spawner:Spawned@2", "s:Start@3", "s:Update@3", "s:Update@4"));
}

// ---- destruction -----------------------------------------------------------------

TEST_F(NodeActivity, DestroyIsDeferredUntilFlushedOutsideAFrame) {
  Node& parent = rt.CreateNode("parent");
  parent.AddComponent<Hooks>(trace, "p");
  Node& child = rt.CreateNode("child", &parent);
  child.AddComponent<Hooks>(trace, "c");
  trace.Take();

  rt.Destroy(parent);
  // Marking takes in the whole subtree and hides it from lookups at once, while the hooks wait for
  // the flush. The references stay usable until then.
  EXPECT_TRUE(parent.IsDestroyed());
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_EQ(rt.FindRoot("parent"), nullptr);
  EXPECT_THAT(trace.Take(), IsEmpty());
  EXPECT_EQ(parent.Find("child"), nullptr);

  rt.FlushPendingDestroys();
  EXPECT_EQ(rt.RootCount(), 0u);
  // The order between parent and child is left open: only the number of lines and the presence of
  // each are checked.
  const std::vector<std::string> hooks = trace.Take();
  EXPECT_EQ(hooks.size(), 4u);
  for (const char* h : {"p:Disable@0", "p:Destroy@0", "c:Disable@0", "c:Destroy@0"}) {
    EXPECT_THAT(hooks, ::testing::Contains(h));
  }
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), IsEmpty());
}

struct DestroyOrder {
  const char* name;
  std::vector<const char*> order;  // nodes handed to Destroy, in turn
};

void PrintTo(const DestroyOrder& c, std::ostream* os) { *os << c.name; }

class DestroyTwice : public NodeActivity, public ::testing::WithParamInterface<DestroyOrder> {};

TEST_P(DestroyTwice, EachComponentIsDestroyedOnce) {
  Node& parent = rt.CreateNode("parent");
  parent.AddComponent<Hooks>(trace, "p");
  Node& child = rt.CreateNode("child", &parent);
  child.AddComponent<Hooks>(trace, "c");
  // No frame runs between the two calls, so the second meets a subtree that is already wholly or
  // partly marked but not yet removed.
  for (const char* which : GetParam().order) rt.Destroy(std::string(which) == "parent" ? parent : child);
  rt.RunFrames(2);
  EXPECT_EQ(trace.Count("p:Destroy"), 1);
  EXPECT_EQ(trace.Count("c:Destroy"), 1);
  EXPECT_EQ(trace.Count("p:Disable"), 1);
  EXPECT_EQ(trace.Count("c:Disable"), 1);
  EXPECT_EQ(rt.RootCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Orders, DestroyTwice,
                         ::testing::Values(DestroyOrder{"ParentTwice", {"parent", "parent"}},
                                           DestroyOrder{"ParentThenChild", {"parent", "child"}},
                                           DestroyOrder{"ChildThenParent", {"child", "parent"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(NodeActivity, NeverCreatedComponentGetsNoDestroyHook) {
  Node& n = rt.CreateNode("n");
  n.SetActive(false);
  n.AddComponent<Hooks>(trace, "a");
  rt.Destroy(n);
  rt.FlushPendingDestroys();
  // Hooks come in pairs: without Create there is no Destroy, and without Enable no Disable.
  EXPECT_THAT(trace.Take(), IsEmpty());
}

// Destroys a node on a given frame from its update.
class Destroyer : public engine::Component {
 public:
  Destroyer(Trace& t, Node& target, std::uint64_t frame) : trace_(t), target_(target), frame_(frame) {}

 protected:
  void OnUpdate() override {
    if (GetRuntime().GetClock().FrameCount() != frame_) return;
    // The reference is used on this frame only, because the node is removed at the end of it.
    GetRuntime().Destroy(target_);
    trace_.Add("destroyer", target_.IsDestroyed() ? "Asked" : "NotMarked");
  }

 private:
  Trace& trace_;
  Node& target_;
  std::uint64_t frame_;
};

TEST_F(NodeActivity, DestroyInsideAFrameHappensAtItsEndAndSkipsTheVictimsUpdate) {
  Node& victim = rt.CreateNode("victim");
  rt.CreateNode("destroyer").AddComponent<Destroyer>(trace, victim, 2);
  // Added after the destroyer, so the destroyer updates first and the victim's own update on frame
  // 2 is still to come when it is marked.
  victim.AddComponent<Hooks>(trace, "v");
  rt.RunFrames(1);
  trace.Take();
  // Looks in between the updates and the removal: the victim can no longer be found, yet its
  // Disable and Destroy are still ahead.
  rt.AddFrameHook(engine::Runtime::Phase::AfterUpdate, [&] {
    if (rt.GetClock().FrameCount() == 2) trace.Add(rt.FindRoot("victim") ? "victim" : "no-victim", "AfterUpdate");
  });
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), ElementsAre("destroyer:Asked@2", "no-victim:AfterUpdate@2", "v:Disable@2", "v:Destroy@2"));
  EXPECT_EQ(rt.RootCount(), 1u);
}

// The duplicate of a kept singleton removes itself as soon as it is created.
class Single : public engine::Component {
 public:
  // Static, so it outlasts a runtime and a test; the tests set it to null before use.
  static Single* Instance;
  Single(Trace& t, std::string name) : trace_(t), name_(std::move(name)) {}

 protected:
  void OnCreate() override {
    trace_.Add(name_, "Create");
    if (Instance != nullptr && Instance != this) {
      // Asks for the whole node to go, and returns so that the kept instance is not replaced.
      GetRuntime().Destroy(GetNode());
      return;
    }
    Instance = this;
  }
  void OnEnable() override { trace_.Add(name_, "Enable"); }
  void OnStart() override { trace_.Add(name_, "Start"); }
  void OnDestroy() override {
    trace_.Add(name_, "Destroy");
    // The duplicate's own removal must leave the kept instance in place.
    if (Instance == this) Instance = nullptr;
  }

 private:
  Trace& trace_;
  std::string name_;
};
Single* Single::Instance = nullptr;

class SingleSpawner : public engine::Component {
 public:
  SingleSpawner(Trace& t, std::uint64_t frame) : trace_(t), frame_(frame) {}

 protected:
  void OnUpdate() override {
    if (GetRuntime().GetClock().FrameCount() == frame_)
      GetRuntime().CreateNode("dup").AddComponent<Single>(trace_, "dup");
  }

 private:
  Trace& trace_;
  std::uint64_t frame_;
};

TEST_F(NodeActivity, DuplicateSingletonDestroysItselfInOnCreate) {
  Single::Instance = nullptr;
  Single& first = rt.CreateNode("first").AddComponent<Single>(trace, "first");
  Node& dupNode = rt.CreateNode("dup");
  dupNode.AddComponent<Single>(trace, "dup");
  EXPECT_TRUE(dupNode.IsDestroyed());
  EXPECT_EQ(Single::Instance, &first);
  rt.FlushPendingDestroys();
  rt.RunFrames(1);
  // The duplicate gets Destroy because its OnCreate ran, but no Enable, since it was already
  // marked by then.
  EXPECT_THAT(trace.Take(),
              ElementsAre("first:Create@0", "first:Enable@0", "dup:Create@0", "dup:Destroy@0", "first:Start@1"));
  EXPECT_EQ(rt.RootCount(), 1u);
  EXPECT_EQ(Single::Instance, &first);
}

TEST_F(NodeActivity, DuplicateSingletonMadeInsideAFrameDestroysItself) {
  Single::Instance = nullptr;
  Single& first = rt.CreateNode("first").AddComponent<Single>(trace, "first");
  rt.CreateNode("spawner").AddComponent<SingleSpawner>(trace, 2);
  rt.RunFrames(4);
  EXPECT_THAT(trace.Take(),
              ElementsAre("first:Create@0", "first:Enable@0", "first:Start@1", "dup:Create@2", "dup:Destroy@2"));
  EXPECT_EQ(rt.FindRoot("dup"), nullptr);
  EXPECT_EQ(Single::Instance, &first);
}

TEST_F(NodeActivity, ComponentAddedToADestroyedNodeIsNeverCreated) {
  Node& n = rt.CreateNode("n");
  rt.Destroy(n);
  // The node is marked but not yet removed, so it still takes components and children. These are
  // never created and so get no hooks, and a child made under it is marked from birth.
  n.AddComponent<Hooks>(trace, "late");
  Node& child = rt.CreateNode("child", &n);
  EXPECT_TRUE(child.IsDestroyed());
  child.AddComponent<Hooks>(trace, "orphan");
  rt.RunFrames(2);
  EXPECT_THAT(trace.Take(), IsEmpty());
  EXPECT_EQ(rt.RootCount(), 0u);
}

// Makes new nodes from its destruction hook, as a popping effect might.
class LeavesSomethingBehind : public engine::Component {
 public:
  explicit LeavesSomethingBehind(Trace& t) : trace_(t) {}

 protected:
  // Covers three cases: a root of its own lives on, while a child and a component given to the
  // dying node join something already marked and go with it without a single hook.
  void OnDestroy() override {
    GetRuntime().CreateNode("remains").AddComponent<Hooks>(trace_, "remains");
    GetRuntime().CreateNode("inside", &GetNode()).AddComponent<Hooks>(trace_, "inside");
    GetNode().AddComponent<Hooks>(trace_, "added");
  }

 private:
  Trace& trace_;
};

TEST_F(NodeActivity, NodesMadeInADestroyHookAreSafe) {
  Node& n = rt.CreateNode("n");
  n.AddComponent<LeavesSomethingBehind>(trace);
  rt.Destroy(n);
  rt.RunFrames(2);
  // The destruction is carried out on frame 1, so "remains" is created there and starts on frame
  // 2.
  EXPECT_THAT(trace.Take(), ElementsAre("remains:Create@1", "remains:Enable@1", "remains:Start@2", "remains:Update@2"));
  EXPECT_EQ(rt.RootCount(), 1u);
  EXPECT_NE(rt.FindRoot("remains"), nullptr);
}

}  // namespace
