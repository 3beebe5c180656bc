/*
 * Checks where scene nodes end up in the world, how they change parents, and how they are found by
 * path or ancestry. The transform cases are table rows: BuildChain turns a list of local
 * transforms into a root-to-leaf chain inside a fresh Runtime, and the test compares what the leaf
 * reports with the world values in the row. Re-parenting rows give a chain to start under and one
 * to move under, so one fixture serves both the move that keeps world values and the one that
 * keeps local values. Refused moves are checked twice, by the unchanged tree and by the captured
 * log.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

// Tolerance for values computed through a chain of rotations and scales. Values that are only
// stored and read back are compared with EXPECT_EQ instead.
constexpr float kEps = 1e-4f;

// Each argument is copied once, so a call passed in is not repeated per component. The
// preprocessor splits arguments at commas inside braces but not inside parentheses, which is why
// callers write Vec2(3, -2) and not a bare {3, -2}.
#define EXPECT_VEC2_NEAR(a, b)       \
  do {                               \
    const Vec2 va_ = (a);            \
    const Vec2 vb_ = (b);            \
    EXPECT_NEAR(va_.x, vb_.x, kEps); \
    EXPECT_NEAR(va_.y, vb_.y, kEps); \
  } while (0)

#define EXPECT_VEC3_NEAR(a, b)       \
  do {                               \
    const Vec3 va_ = (a);            \
    const Vec3 vb_ = (b);            \
    EXPECT_NEAR(va_.x, vb_.x, kEps); \
    EXPECT_NEAR(va_.y, vb_.y, kEps); \
    EXPECT_NEAR(va_.z, vb_.z, kEps); \
  } while (0)

struct Local {
  Vec3 position;
  float rotation = 0.0f;
  // One and not zero, so a level that lists only a position, such as {{1, 0}}, leaves the offsets
  // and sizes below it unscaled.
  Vec3 scale = Vec3::One();
};

// Builds root -> ... -> leaf with the given local transforms; returns the leaf.
Node& BuildChain(engine::Runtime& rt, const std::vector<Local>& levels, const std::string& prefix) {
  // levels must not be empty, because parent would still be null at the return. MakeMover and
  // Target test for an empty chain before they call this.
  Node* parent = nullptr;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // The first node gets a null parent and so becomes a root; each later one hangs under the node
    // before it. Names are the prefix plus the index: n0, n1 and so on.
    Node& n = rt.CreateNode(prefix + std::to_string(i), parent);
    n.SetLocalPosition(levels[i].position);
    n.SetLocalRotation(levels[i].rotation);
    n.SetLocalScale(levels[i].scale);
    parent = &n;
  }
  return *parent;
}

// The levels are local values, while position, rotation and scale are the world values expected of
// the last level.
struct ChainCase {
  const char* name;
  std::vector<Local> levels;
  Vec3 position;
  float rotation;
  Vec3 scale;
};

// GoogleTest finds this overload through the namespace of ChainCase and prints the row's name when
// a test fails, instead of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ChainCase>& Chains() {
  // Built on first call, so the suite registration below does not depend on the order in which
  // globals are set up. RotatedScaledGrandparent, traced: n0 at (1, 1) is turned by 90 and
  // doubled, so n1's offset (1, 0) becomes (0, 2) and n1 lands at (1, 3). Its -90 and 0.5 cancel
  // the turn and the scale, so the leaf's (3, 0) is added unchanged, giving (4, 3).
  static const std::vector<ChainCase> cases = {
      {"RotatedParent", {{{2, 0}, 90}, {{1, 0}}}, {2, 1}, 90, {1, 1, 1}},
      {"ScaledParent", {{{0, 0}, 0, {2, 2, 1}}, {{1, 1}}}, {2, 2}, 0, {2, 2, 1}},
      {"RotatedScaledGrandparent",
       {{{1, 1}, 90, {2, 2, 1}}, {{1, 0}, -90, {0.5f, 0.5f, 1}}, {{3, 0}}},
       {4, 3},
       0,
       {1, 1, 1}},
      {"RotationsAddUp", {{{0, 0}, 30}, {{0, 0}, 60}, {{1, 0}}}, {0, 1}, 90, {1, 1, 1}},
      {"MirroredParent", {{{0, 0}, 0, {-1, 1, 1}}, {{1, 2}}}, {-1, 2}, 0, {-1, 1, 1}},
      {"NonUniformParentScalesChildOffset", {{{1, 0}, 0, {2, 3, 1}}, {{1, 1}, 45}}, {3, 3}, 45, {2, 3, 1}},
      {"ChildOwnScaleDoesNotMoveIt", {{{5, 5}}, {{1, 0}, 0, {4, 4, 1}}}, {6, 5}, 0, {4, 4, 1}},
      {"DepthAddsUp", {{{0, 0, 1}}, {{0, 0, 2}, 0, {3, 3, 1}}}, {0, 0, 3}, 0, {3, 3, 1}},
  };
  return cases;
}

class WorldTransform : public ::testing::TestWithParam<ChainCase> {
 protected:
  engine::Runtime rt;
};

TEST_P(WorldTransform, ComposesThroughTheChain) {
  const ChainCase& c = GetParam();
  const Node& leaf = BuildChain(rt, c.levels, "n");
  EXPECT_VEC3_NEAR(leaf.Position(), c.position);
  EXPECT_NEAR(leaf.Rotation(), c.rotation, kEps);
  EXPECT_VEC3_NEAR(leaf.LossyScale(), c.scale);
  EXPECT_VEC2_NEAR(leaf.TransformPoint({0, 0}), c.position.XY());
  EXPECT_VEC2_NEAR(leaf.InverseTransformPoint(c.position.XY()), Vec2(0, 0));
  // A point away from the origin is needed here, since rotation and scale have no effect on (0,
  // 0).
  EXPECT_VEC2_NEAR(leaf.InverseTransformPoint(leaf.TransformPoint({3, -2})), Vec2(3, -2));
}

TEST_P(WorldTransform, SetPositionAndRotationAreInWorldSpace) {
  const ChainCase& c = GetParam();
  Node& leaf = BuildChain(rt, c.levels, "n");
  // Not null, because each row of Chains() has at least two levels. A new row with a single level
  // would break this test.
  const Node* parent = leaf.Parent();
  const Vec3 parentBefore = parent->Position();

  leaf.SetPosition({5, -3, 7});
  leaf.SetRotation(123);
  EXPECT_VEC3_NEAR(leaf.Position(), Vec3(5, -3, 7));
  EXPECT_NEAR(leaf.Rotation(), 123, kEps);
  EXPECT_VEC3_NEAR(parent->Position(), parentBefore);
  EXPECT_EQ(leaf.LocalScale(), c.levels.back().scale) << "moving does not rescale";
}

INSTANTIATE_TEST_SUITE_P(Chains, WorldTransform, ::testing::ValuesIn(Chains()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NodeTransform, SetPositionUnderRotatedScaledParentGivesLocalInParentUnits) {
  engine::Runtime rt;
  Node& parent = rt.CreateNode("parent");
  parent.SetLocalPosition({1, 1});
  parent.SetLocalRotation(90);
  parent.SetLocalScale({2, 2, 1});
  Node& child = rt.CreateNode("child", &parent);
  // The local value undoes the parent step by step: (5, 5) - (1, 1) = (4, 4), turned back by 90
  // gives (4, -4), and halved gives (2, -2).
  child.SetPosition({5, 5});
  EXPECT_VEC3_NEAR(child.LocalPosition(), Vec3(2, -2));
  child.SetRotation(100);
  EXPECT_NEAR(child.LocalRotation(), 10, kEps);
}

TEST(NodeTransform, RootLocalIsWorld) {
  engine::Runtime rt;
  Node& n = rt.CreateNode("n");
  n.SetPosition({3, 4, 1});
  n.SetRotation(-30);
  // Without a parent there is nothing to convert, so the numbers must come back exactly.
  EXPECT_EQ(n.LocalPosition(), Vec3(3, 4, 1));
  EXPECT_EQ(n.LocalRotation(), -30);
}

// ---- re-parenting ----------------------------------------------------------------

struct MoveCase {
  const char* name;
  std::vector<Local> from;  // chain the node starts under (empty: a root)
  std::vector<Local> to;    // chain it moves under (empty: to the root level)
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

// Each scale here is equal in x and y. Under a rotated parent with unequal scales, a position, one
// angle and a scale cannot in general reproduce the old world shape, so the keep-world test would
// have no exact answer.
const std::vector<MoveCase>& Moves() {
  static const std::vector<MoveCase> cases = {
      {"RootUnderRotatedParent", {}, {{{2, 0}, 90}}},
      {"RootUnderScaledRotatedChain", {}, {{{1, 1}, 90, {2, 2, 1}}, {{1, 0}, 45, {0.5f, 0.5f, 1}}}},
      {"ChildToRootLevel", {{{-3, 2}, 30, {3, 3, 1}}}, {}},
      {"ChainToChain", {{{4, 4, 2}, -60, {2, 2, 1}}}, {{{-1, 0, 1}, 135, {0.25f, 0.25f, 1}}, {{2, 2}, 10}}},
  };
  return cases;
}

class Reparent : public ::testing::TestWithParam<MoveCase> {
 protected:
  // Each call creates new nodes, so a test calls it once. WithoutKeepWorldKeepsLocalValues repeats
  // the three local values set here; change them together.
  Node& MakeMover() {
    Node& n = GetParam().from.empty() ? rt.CreateNode("mover")
                                      : rt.CreateNode("mover", &BuildChain(rt, GetParam().from, "a"));
    n.SetLocalPosition({1.5f, -0.5f, 0.5f});
    n.SetLocalRotation(20);
    n.SetLocalScale({1.5f, 1.5f, 1});
    return n;
  }
  // Null stands for the root level, in the form SetParent takes it. The chain is built in the same
  // runtime as the mover's own, under a different name prefix.
  Node* Target() { return GetParam().to.empty() ? nullptr : &BuildChain(rt, GetParam().to, "b"); }

  engine::Runtime rt;
};

TEST_P(Reparent, KeepWorldKeepsWorldPositionRotationAndScale) {
  Node& mover = MakeMover();
  Node* target = Target();
  const Vec3 position = mover.Position();
  const float rotation = mover.Rotation();
  const Vec3 scale = mover.LossyScale();

  mover.SetParent(target, true);
  ASSERT_EQ(mover.Parent(), target);
  EXPECT_VEC3_NEAR(mover.Position(), position);
  // Angles are compared as plain degrees, so a result off by a full turn fails. In ChainToChain
  // the mover starts at -60 + 20 = -40 and goes under 135 + 10 = 145, so its local angle has to
  // make up a difference of -185.
  EXPECT_NEAR(mover.Rotation(), rotation, kEps);
  EXPECT_VEC3_NEAR(mover.LossyScale(), scale);
}

TEST_P(Reparent, WithoutKeepWorldKeepsLocalValues) {
  Node& mover = MakeMover();
  Node* target = Target();
  mover.SetParent(target, false);
  ASSERT_EQ(mover.Parent(), target);
  EXPECT_EQ(mover.LocalPosition(), Vec3(1.5f, -0.5f, 0.5f));
  EXPECT_EQ(mover.LocalRotation(), 20);
  EXPECT_EQ(mover.LocalScale(), Vec3(1.5f, 1.5f, 1));
}

INSTANTIATE_TEST_SUITE_P(Moves, Reparent, ::testing::ValuesIn(Moves()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NodeTransform, ReparentMovesTheNodeBetweenChildLists) {
  engine::Runtime rt;
  Node& a = rt.CreateNode("a");
  Node& b = rt.CreateNode("b");
  Node& n = rt.CreateNode("n", &a);
  n.SetParent(&b);
  EXPECT_EQ(a.ChildCount(), 0u);
  ASSERT_EQ(b.ChildCount(), 1u);
  EXPECT_EQ(&b.Child(0), &n);
  // Only a and b are roots at this point; n joins them after SetParent(nullptr), which makes
  // three.
  EXPECT_EQ(rt.RootCount(), 2u);
  n.SetParent(nullptr);
  EXPECT_EQ(b.ChildCount(), 0u);
  EXPECT_EQ(rt.RootCount(), 3u);
  EXPECT_EQ(rt.FindRoot("n"), &n);
}

struct CycleCase {
  const char* name;
  const char* node;
  const char* newParent;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class ParentCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ParentCycle, IsRefusedAndLogged) {
  testing_support::LogCapture log;
  engine::Runtime rt;
  Node& a = rt.CreateNode("a");
  a.SetLocalPosition({1, 0});
  Node& b = rt.CreateNode("b", &a);
  Node& c = rt.CreateNode("c", &b);
  Node* nodes[] = {&a, &b, &c};
  // The first letter is the index, 'a' being 0, so CycleCase may name only a, b or c.
  auto pick = [&](const char* name) { return nodes[name[0] - 'a']; };
  Node* n = pick(GetParam().node);
  Node* oldParent = n->Parent();
  const Vec3 before = n->Position();

  n->SetParent(pick(GetParam().newParent));
  EXPECT_EQ(n->Parent(), oldParent);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_EQ(c.Parent(), &b);
  EXPECT_EQ(rt.RootCount(), 1u);
  EXPECT_EQ(n->Position(), before);
  // The row UnderItself expects this message too: a node counts as its own descendant here,
  // although IsChildOf(a, a) is false.
  EXPECT_EQ(log.Count("descendant"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cycles, ParentCycle,
                         ::testing::Values(CycleCase{"RootUnderGrandchild", "a", "c"},
                                           CycleCase{"RootUnderChild", "a", "b"},
                                           CycleCase{"ChildUnderItsChild", "b", "c"},
                                           CycleCase{"UnderItself", "b", "b"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(NodeTransform, NodesOnTheirWayOutDoNotMove) {
  testing_support::LogCapture log;
  engine::Runtime rt;
  Node& live = rt.CreateNode("live");
  Node& doomed = rt.CreateNode("doomed");
  Node& doomedChild = rt.CreateNode("child", &doomed);
  // Outside a frame this only marks the tree. The nodes stay in memory until the flush, so both
  // references can still be used below.
  rt.Destroy(doomed);

  live.SetParent(&doomed);  // would be freed with it
  EXPECT_EQ(live.Parent(), nullptr);
  doomedChild.SetParent(&live);  // would escape its destruction
  EXPECT_EQ(doomedChild.Parent(), &doomed);
  EXPECT_EQ(log.Count("being destroyed"), 2);

  // From here on doomed and doomedChild refer to freed nodes; only live may be touched.
  rt.FlushPendingDestroys();
  EXPECT_EQ(rt.RootCount(), 1u);
  EXPECT_EQ(live.ChildCount(), 0u);
}

// ---- finding -------------------------------------------------------------------

struct FindCase {
  const char* path;
  const char* expected;  // key of the node found, "" for none
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class FindByPath : public ::testing::TestWithParam<FindCase> {
 protected:
  FindByPath() {
    Node& a = rt.CreateNode("a", &root);
    Node& b = rt.CreateNode("b", &a);
    Node& c = rt.CreateNode("c", &b);
    // It comes before the dup that has the leaf, so "dup/leaf" is found only if the search goes on
    // after the first matching name leads nowhere.
    rt.CreateNode("dup", &root);  // same name, no children
    Node& dup2 = rt.CreateNode("dup", &root);
    Node& leaf = rt.CreateNode("leaf", &dup2);
    Node& hidden = rt.CreateNode("hidden", &root);
    hidden.SetActive(false);
    Node& inHidden = rt.CreateNode("in", &hidden);
    Node& gone = rt.CreateNode("gone", &root);
    rt.Destroy(gone);
    // The two dup nodes and gone have no key, so no row can expect them as a result.
    keys = {{"a", &a}, {"b", &b}, {"c", &c}, {"leaf", &leaf}, {"hidden", &hidden}, {"in", &inHidden}};
  }

  engine::Runtime rt;
  // Its initializer uses rt, so it must be declared after rt. The constructor body then finds both
  // ready.
  Node& root = rt.CreateNode("root");
  std::vector<std::pair<std::string, Node*>> keys;
};

TEST_P(FindByPath, FindsDirectChildrenAndPaths) {
  Node* expected = nullptr;
  for (const auto& [key, n] : keys) {
    if (key == GetParam().expected) expected = n;
  }
  // Catches a row whose expected key is misspelt; otherwise it would pass as a row that expects
  // nothing.
  ASSERT_EQ(expected == nullptr, std::string(GetParam().expected).empty());
  EXPECT_EQ(root.Find(GetParam().path), expected);
}

// No name generator is given, since slashes and empty strings cannot be test names; PrintTo shows
// the quoted path instead. The last three rows hold an empty path or an empty part, which must
// match no node.
INSTANTIATE_TEST_SUITE_P(Paths, FindByPath,
                         ::testing::Values(FindCase{"a", "a"}, FindCase{"a/b", "b"}, FindCase{"a/b/c", "c"},
                                           FindCase{"b", ""},  // not a direct child
                                           FindCase{"x", ""}, FindCase{"a/x", ""}, FindCase{"a/b/c/d", ""},
                                           FindCase{"dup/leaf", "leaf"},  // the second of two names
                                           FindCase{"hidden", "hidden"},  // inactive nodes are found
                                           FindCase{"hidden/in", "in"}, FindCase{"gone", ""},  // asked to be destroyed
                                           FindCase{"", ""}, FindCase{"a/", ""}, FindCase{"/a", ""}));

TEST(NodeHierarchy, IsChildOfMeansAnyAncestor) {
  engine::Runtime rt;
  Node& a = rt.CreateNode("a");
  Node& b = rt.CreateNode("b", &a);
  Node& c = rt.CreateNode("c", &b);
  Node& other = rt.CreateNode("other");
  EXPECT_TRUE(c.IsChildOf(a));
  EXPECT_TRUE(c.IsChildOf(b));
  EXPECT_TRUE(b.IsChildOf(a));
  EXPECT_FALSE(a.IsChildOf(c));
  EXPECT_FALSE(a.IsChildOf(a));
  EXPECT_FALSE(c.IsChildOf(other));
}

}  // namespace
