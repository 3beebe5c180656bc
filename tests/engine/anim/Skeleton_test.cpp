/*
 * Checks a skeleton from pose to display: bone transforms down the parent chain, skins deciding
 * what slots show, an animation writing bones and slots, and the return to the setup pose. Apart
 * from one default-constructed skeleton, those under test are built on the data from TestData(),
 * so the expected numbers derive from the same bones, skins and animation. World values are read
 * only after UpdateWorldTransform, which turns local poses into world ones; local values, colours
 * and attachments need no such pass.
 */
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonReader.h"
#include "support/LogCapture.h"

namespace {

using engine::Bone;
using engine::Rgba;
using engine::Skeleton;
using engine::Vec2;
using testing_support::LogCapture;

constexpr float kEps = 1e-4f;

// Tells a slot that shows nothing, which gives an empty string, from a slot that isn't there,
// which gives a marker. A test that expects "" therefore fails on a misspelt slot name instead of
// passing by accident.
std::string RegionOf(const Skeleton& s, const char* slot) {
  for (const auto& sl : s.Slots()) {
    if (sl.Name() == slot) return sl.GetAttachment() != nullptr ? sl.GetAttachment()->region : std::string();
  }
  return "<no slot>";
}

// Angles compare modulo a full turn: 180 and -180 are one direction.
void ExpectAngle(float got, float want) { EXPECT_NEAR(std::remainder(got - want, 360.0f), 0.0f, 1e-3f) << got; }

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
}

TEST(SkeletonTest, BoneWorldTransformsFollowTheParentChain) {
  struct Case {
    const char* name;
    std::function<void(Skeleton&)> pose;
    // hand: world position, world rotation, and where its local (1, 0) lands
    Vec2 arm;
    float armRotation;
    Vec2 hand;
    float handRotation;
    Vec2 handPoint;
  };
  // Setup row worked out: the arm sits at (1, 0) and turns 90 degrees, so the hand, 2 units along
  // it, lands at (1, 2). The hand's x scale of 2 stretches its local (1, 0) to length 2, which
  // ends at (1, 4).
  const std::vector<Case> cases = {
      {"setup pose", [](Skeleton&) {}, {1, 0}, 90, {1, 2}, 90, {1, 4}},
      {"root turned a quarter",
       [](Skeleton& s) { s.FindBone("root")->SetRotation(90); },
       {0, 1},
       180,
       {-2, 1},
       180,
       {-4, 1}},
      {"root moved and scaled",
       [](Skeleton& s) {
         // The root's scale stretches the offsets below it but leaves rotations alone: the arm is
         // at x = 3 + 2 * 1 = 5, the hand at y = -1 + 2 * 2 = 3, and the hand's point, scaled by
         // root and hand, at y = 3 + 2 * 2 = 7.
         s.FindBone("root")->SetPosition(3, -1);
         s.FindBone("root")->SetScale(2, 2);
       },
       {5, -1},
       90,
       {5, 3},
       90,
       {5, 7}},
      {"arm straightened", [](Skeleton& s) { s.FindBone("arm")->SetRotation(0); }, {1, 0}, 0, {3, 0}, 0, {5, 0}},
      {"hand turned back against the arm",
       [](Skeleton& s) { s.FindBone("hand")->SetRotation(-90); },
       {1, 0},
       90,
       {1, 2},
       0,
       {3, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Skeleton s(anim_test::TestData());
    c.pose(s);
    s.UpdateWorldTransform();
    const Bone* arm = s.FindBone("arm");
    const Bone* hand = s.FindBone("hand");
    ExpectNear(arm->WorldPosition(), c.arm);
    ExpectAngle(arm->WorldRotation(), c.armRotation);
    ExpectNear(hand->WorldPosition(), c.hand);
    ExpectAngle(hand->WorldRotation(), c.handRotation);
    ExpectNear(hand->LocalToWorld({1, 0}), c.handPoint);
    // And back again.
    ExpectNear(hand->WorldToLocal(c.handPoint), {1, 0});
  }
}

TEST(SkeletonTest, WorldToLocalRotationPointsABoneWhereTheGameWants) {
  Skeleton s(anim_test::TestData());
  s.FindBone("root")->SetRotation(30);
  s.UpdateWorldTransform();
  Bone* hand = s.FindBone("hand");
  for (const float target : {0.0f, 45.0f, 90.0f, -120.0f}) {
    SCOPED_TRACE(target);
    // Root and arm add up to 30 + 90 = 120 degrees, so a world target of 45 needs a local rotation
    // of 45 - 120 = -75. The hand still has the turn from the previous target, which must not
    // affect the answer.
    hand->SetRotation(hand->WorldToLocalRotation(target));
    s.UpdateWorldTransform();
    ExpectAngle(hand->WorldRotation(), target);
  }
}

TEST(SkeletonTest, FindSkinGivesAHandleOrNothing) {
  const auto data = anim_test::TestData();
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* name;
    bool present;
  };
  const std::vector<Case> cases = {{"red", true},    {"blue", true}, {"default", true},
                                   {"green", false}, {"", false},    {"RED", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const engine::Skin* skin = data->FindSkin(c.name);
    EXPECT_EQ(skin != nullptr, c.present);
    if (skin != nullptr) {
      EXPECT_EQ(skin->Name(), c.name);
    }
    EXPECT_TRUE(log.Lines().empty());  // a missing skin is an answer, not a fault
  }
}

TEST(SkeletonTest, SkinsSwapWhatSlotsShowAndTheDefaultSkinFillsIn) {
  const auto data = anim_test::TestData();
  Skeleton s(data);
  struct Step {
    const engine::Skin* skin;
    const char* body;
    const char* hand;
  };
  // Under red the body shows the same t/body as with no skin set, while blue puts its own region
  // there. Going back to red proves that nothing of blue is left behind. The null step clears the
  // skin, which empties the hand because the default skin has nothing for it.
  const std::vector<Step> steps = {
      {data->FindSkin("red"), "t/body", "t/hand_red"},
      {data->FindSkin("blue"), "t/body_blue", "t/hand_blue"},
      {data->FindSkin("red"), "t/body", "t/hand_red"},
      {nullptr, "t/body", ""},
  };
  EXPECT_EQ(RegionOf(s, "body"), "t/body");  // before any skin
  EXPECT_EQ(RegionOf(s, "hand"), "");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.skin != nullptr ? step.skin->Name() : "none");
    EXPECT_TRUE(s.SetSkin(step.skin));
    EXPECT_EQ(s.GetSkin(), step.skin);
    EXPECT_EQ(RegionOf(s, "body"), step.body);
    EXPECT_EQ(RegionOf(s, "hand"), step.hand);
  }
  EXPECT_TRUE(s.SetSkin("blue"));
  EXPECT_EQ(s.GetSkin(), data->FindSkin("blue"));
}

TEST(SkeletonTest, AHandleFromAnotherCopyOfTheDataIsTakenByName) {
  const auto mine = anim_test::TestData();
  const auto other = anim_test::TestData();
  ASSERT_NE(mine, other);
  Skeleton s(mine);
  EXPECT_TRUE(s.SetSkin(other->FindSkin("blue")));
  // The skeleton ends up holding the skin of its own data, not the pointer it was given.
  EXPECT_EQ(s.GetSkin(), mine->FindSkin("blue"));
  EXPECT_EQ(RegionOf(s, "hand"), "t/hand_blue");
}

TEST(SkeletonTest, UnknownSkinOrAttachmentLogsOneLineAndChangesNothing) {
  // Well-formed data with a skin name the test skeleton lacks: its handle must fail on the name,
  // unlike the blue handle from a second copy above.
  const auto stranger =
      engine::SkeletonReader::Read(R"({"name": "other", "bones": [{"name": "root"}], "skins": {"gold": {}}})", "other");
  ASSERT_NE(stranger, nullptr);
  struct Case {
    const char* name;
    std::function<bool(Skeleton&)> call;
    const char* fragment;
  };
  const std::vector<Case> cases = {
      {"skin by name", [](Skeleton& s) { return s.SetSkin("green"); }, "no skin \"green\" in skeleton \"test\""},
      {"skin by a handle of other data", [&](Skeleton& s) { return s.SetSkin(stranger->FindSkin("gold")); },
       "no skin \"gold\" in skeleton \"test\""},
      {"slot", [](Skeleton& s) { return s.SetAttachment("tail", "hand"); }, "no slot \"tail\""},
      {"attachment", [](Skeleton& s) { return s.SetAttachment("hand", "claw"); }, "no attachment \"claw\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Skeleton s(anim_test::TestData());
    ASSERT_TRUE(s.SetSkin("red"));
    const engine::Skin* before = s.GetSkin();
    LogCapture log;
    EXPECT_FALSE(c.call(s));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.fragment), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(s.GetSkin(), before);
    EXPECT_EQ(RegionOf(s, "hand"), "t/hand_red");
  }
}

TEST(SkeletonTest, SetAttachmentShowsOrHides) {
  Skeleton s(anim_test::TestData());
  s.SetSkin("red");
  EXPECT_TRUE(s.SetAttachment("hand", "fist"));
  EXPECT_EQ(RegionOf(s, "hand"), "t/fist_red");
  EXPECT_EQ(s.FindSlot("hand")->AttachmentName(), "fist");
  // An empty name is a valid request to hide, so it succeeds where an unknown name such as "claw"
  // is refused.
  EXPECT_TRUE(s.SetAttachment("hand", ""));
  EXPECT_EQ(RegionOf(s, "hand"), "");
  // A skin without a fist: the slot keeps the name and shows nothing.
  EXPECT_TRUE(s.SetAttachment("hand", "fist"));
  EXPECT_TRUE(s.SetSkin("blue"));
  EXPECT_EQ(RegionOf(s, "hand"), "");
  EXPECT_EQ(s.FindSlot("hand")->AttachmentName(), "fist");
}

TEST(SkeletonTest, TimelinesInterpolateBetweenKeys) {
  const auto data = anim_test::TestData();
  const engine::Animation* wave = data->FindAnimation("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->Duration(), 2.0f);
  struct Case {
    float time;
    float rotation;
    Vec2 position;
    Vec2 handScale;  // setup (2, 1) times the keyed factors
    Rgba color;
    const char* attachment;
  };
  // At 0.25 the rotation is a quarter of the way from 0 to 30, so 7.5. The scale factors run from
  // (1, 1) to (2, 3) over the first second, giving (1.25, 1.5) here and (2.5, 1.5) after the setup
  // scale. Attachments switch without blending.
  const std::vector<Case> cases = {
      {0.0f, 0.0f, {0.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, "t/hand_red"},
      {0.25f, 7.5f, {0.25f, 0.5f}, {2.5f, 1.5f}, {0.75f, 0.0f, 0.25f, 1.0f}, "t/hand_red"},
      {0.5f, 15.0f, {0.5f, 1.0f}, {3.0f, 2.0f}, {0.5f, 0.0f, 0.5f, 1.0f}, ""},
      {1.0f, 30.0f, {1.0f, 2.0f}, {4.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, ""},
      {1.5f, 30.0f, {1.5f, 3.0f}, {4.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, "t/fist_red"},  // stepped: holds
      {1.99f, 30.0f, {1.99f, 3.98f}, {4.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, "t/fist_red"},
      {2.0f, 60.0f, {2.0f, 4.0f}, {4.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, "t/fist_red"},
      {5.0f, 60.0f, {2.0f, 4.0f}, {4.0f, 3.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, "t/fist_red"},  // past the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    // A new skeleton per time, so a row can't pass on what an earlier Apply left in bones or
    // slots.
    Skeleton s(data);
    s.SetSkin("red");
    wave->Apply(s, c.time);
    const Bone* root = s.FindBone("root");
    const Bone* hand = s.FindBone("hand");
    EXPECT_NEAR(root->Rotation(), c.rotation, kEps);
    EXPECT_NEAR(root->X(), c.position.x, kEps);
    EXPECT_NEAR(root->Y(), c.position.y, kEps);
    EXPECT_NEAR(hand->ScaleX(), c.handScale.x, kEps);
    EXPECT_NEAR(hand->ScaleY(), c.handScale.y, kEps);
    const Rgba col = s.FindSlot("hand")->Color();
    EXPECT_NEAR(col.r, c.color.r, kEps);
    EXPECT_NEAR(col.g, c.color.g, kEps);
    EXPECT_NEAR(col.b, c.color.b, kEps);
    EXPECT_NEAR(col.a, c.color.a, kEps);
    EXPECT_EQ(RegionOf(s, "hand"), c.attachment);
    // Bones no timeline keys keep their pose.
    EXPECT_FLOAT_EQ(s.FindBone("arm")->Rotation(), 90.0f);
  }
}

TEST(SkeletonTest, SetupPoseResetsSlotsAndBonesSeparately) {
  const auto data = anim_test::TestData();
  Skeleton s(data);
  s.SetSkin("red");
  // At 1.5 the animation has changed both kinds of state: root rotation 30, hand scale 4 and the
  // fist in the slot. That gives each reset below something to undo.
  data->FindAnimation("wave")->Apply(s, 1.5f);
  ASSERT_EQ(RegionOf(s, "hand"), "t/fist_red");

  s.SetSlotsToSetupPose();
  EXPECT_EQ(RegionOf(s, "hand"), "t/hand_red");
  const Rgba col = s.FindSlot("hand")->Color();
  EXPECT_NEAR(col.r, 128.0f / 255.0f, kEps);
  EXPECT_NEAR(col.a, 128.0f / 255.0f, kEps);
  EXPECT_NEAR(s.FindBone("root")->Rotation(), 30.0f, kEps);  // bones untouched

  s.SetToSetupPose();
  EXPECT_FLOAT_EQ(s.FindBone("root")->Rotation(), 0.0f);
  EXPECT_FLOAT_EQ(s.FindBone("root")->X(), 0.0f);
  EXPECT_FLOAT_EQ(s.FindBone("hand")->ScaleX(), 2.0f);
  EXPECT_EQ(s.GetSkin(), data->FindSkin("red"));  // the skin stays
}

// With no data behind it, lookups give null and the pose calls do nothing. The log is counted over
// the whole test, so those quiet calls must not add a second "has no data" line.
TEST(SkeletonTest, AnEmptySkeletonIgnoresCalls) {
  Skeleton s;
  LogCapture log;
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(s.Bones().empty());
  EXPECT_EQ(s.FindBone("root"), nullptr);
  EXPECT_EQ(s.RootBone(), nullptr);
  s.SetToSetupPose();
  s.UpdateWorldTransform();
  EXPECT_FALSE(s.SetSkin("red"));
  EXPECT_EQ(log.Count("has no data"), 1);
}

}  // namespace
