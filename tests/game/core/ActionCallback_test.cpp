/*
 * Checks that a callback built from an object and a method, or from a free function, calls just
 * that with the std::any it is given, and that equality depends on both the target and the method.
 * Target keeps what reached it in its own members, while the free function counts in a global
 * because it has no object to write to. Tests that need a Target build it on the stack and hand
 * over its address, so it has to outlive the calls made through the callback.
 */
#include "game/core/ActionCallback.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace game {
namespace {

struct Target {
  std::vector<std::any> received;
  int pings = 0;
  // Mutable so that OnPeek, a const method, can still count when the Target itself is const.
  mutable int peeks = 0;

  void OnEvent(const std::any& param) { received.push_back(param); }
  // Has the same signature as OnEvent, so the equality table cannot tell the two apart by type
  // alone.
  void OnOther(const std::any& param) { received.push_back(param); }
  void OnPing() { ++pings; }
  void OnPeek(const std::any&) const { ++peeks; }
};

// Lives as long as the process, so the test that reads it sets it to zero first.
int g_freeCalls = 0;
void FreeListener(const std::any&) { ++g_freeCalls; }
void OtherFreeListener(const std::any&) {}

TEST(ActionCallbackTest, MemberReceivesTheBoxedValue) {
  Target t;
  const ActionCallback cb = ActionCallback::Bind<&Target::OnEvent>(&t);
  cb(std::any(7));
  // Calling with no argument still reaches the method, with an std::any that holds nothing. That
  // makes two entries, and the size is asserted before they are indexed.
  cb();
  ASSERT_EQ(t.received.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(t.received[0]), 7);
  EXPECT_FALSE(t.received[1].has_value());
}

TEST(ActionCallbackTest, MethodWithoutParameterIgnoresTheValue) {
  Target t;
  ActionCallback::Bind<&Target::OnPing> (&t)(std::any(std::string("ignored")));
  EXPECT_EQ(t.pings, 1);
}

TEST(ActionCallbackTest, ConstMethodOnConstTarget) {
  const Target t;
  ActionCallback::Bind<&Target::OnPeek> (&t)();
  EXPECT_EQ(t.peeks, 1);
}

TEST(ActionCallbackTest, FreeFunctionIsCalled) {
  g_freeCalls = 0;
  ActionCallback::FromFunction (&FreeListener)(std::any(1));
  EXPECT_EQ(g_freeCalls, 1);
}

TEST(ActionCallbackTest, NullTargetsAndFunctionsGiveEmptyCallbacks) {
  Target* none = nullptr;
  const ActionCallback fromNullTarget = ActionCallback::Bind<&Target::OnEvent>(none);
  const ActionCallback fromNullFunction = ActionCallback::FromFunction(nullptr);
  for (const ActionCallback& cb : {ActionCallback{}, fromNullTarget, fromNullFunction}) {
    EXPECT_FALSE(static_cast<bool>(cb));
    EXPECT_EQ(cb, ActionCallback{});
    cb(std::any(3));  // does nothing, and must not crash
  }
  Target t;
  EXPECT_TRUE(static_cast<bool>(ActionCallback::Bind<&Target::OnEvent>(&t)));
}

TEST(ActionCallbackTest, EqualityIsTargetAndMethod) {
  Target a;
  Target b;
  struct Case {
    const char* name;
    ActionCallback left;
    ActionCallback right;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"same target, same method", ActionCallback::Bind<&Target::OnEvent>(&a),
       ActionCallback::Bind<&Target::OnEvent>(&a), true},
      {"other target, same method", ActionCallback::Bind<&Target::OnEvent>(&a),
       ActionCallback::Bind<&Target::OnEvent>(&b), false},
      {"same target, other method of the same signature", ActionCallback::Bind<&Target::OnEvent>(&a),
       ActionCallback::Bind<&Target::OnOther>(&a), false},
      {"same target, method without parameter", ActionCallback::Bind<&Target::OnEvent>(&a),
       ActionCallback::Bind<&Target::OnPing>(&a), false},
      {"same free function", ActionCallback::FromFunction(&FreeListener), ActionCallback::FromFunction(&FreeListener),
       true},
      {"other free function", ActionCallback::FromFunction(&FreeListener),
       ActionCallback::FromFunction(&OtherFreeListener), false},
      {"member and free function", ActionCallback::Bind<&Target::OnEvent>(&a),
       ActionCallback::FromFunction(&FreeListener), false},
      {"member and empty", ActionCallback::Bind<&Target::OnEvent>(&a), ActionCallback{}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.left == c.right, c.equal);
    // Both orders are compared, so a comparison that looks at only one side, say for a member
    // against an empty callback, is caught.
    EXPECT_EQ(c.right == c.left, c.equal);
    EXPECT_EQ(c.left != c.right, !c.equal);
  }
}

TEST(ActionCallbackTest, CopiesStayEqualAndCallTheSameTarget) {
  Target t;
  const ActionCallback original = ActionCallback::Bind<&Target::OnPing>(&t);
  ActionCallback copy = original;
  EXPECT_EQ(copy, original);
  copy();
  original();
  EXPECT_EQ(t.pings, 2);
}

}  // namespace
}  // namespace game
