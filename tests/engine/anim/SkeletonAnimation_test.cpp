#include "engine/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "TestSkeleton.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/runtime/Runtime.h"
#include "support/LogCapture.h"

// Counts heap allocations while a test asks, to hold per-frame stepping to
// allocating nothing. Every plain form of new and delete is replaced, so each
// pair meets in malloc and free (sanitizer builds check that they match).
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* CountedAlloc(std::size_t size) noexcept {
  if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocOrThrow(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Out of line, so the compiler never sees free() meet a pointer from new.
__attribute__((noinline)) void* operator new(std::size_t size) { return CountedAllocOrThrow(size); }
__attribute__((noinline)) void* operator new[](std::size_t size) { return CountedAllocOrThrow(size); }
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using engine::AnimationEvent;
using engine::Runtime;
using engine::SkeletonAnimation;
using engine::SkeletonReader;
using engine::SlotDrawItem;
using engine::TrackEntry;
using engine::Vec2;
using testing_support::LogCapture;

engine::RuntimeConfig WithAssets() {
  engine::RuntimeConfig config;
  config.assetsDir = MORVELINTA_TEST_ASSETS;
  return config;
}

std::string HandRegion(const SkeletonAnimation& a) {
  const auto* att = a.GetSkeleton().Slots()[0].GetAttachment();
  return att != nullptr ? att->region : std::string();
}

TEST(SkeletonAnimationTest, StepsByTheScaledClockTimesItsOwnScale) {
  struct Case {
    float clockScale;
    float ownScale;
    int tickFrame;  // the 0.25 s event
  };
  const std::vector<Case> cases = {
      {1.0f, 1.0f, 15}, {0.5f, 1.0f, 30}, {1.0f, 0.5f, 30}, {0.5f, 2.0f, 15}, {2.0f, 1.0f, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.clockScale) + " x " + std::to_string(c.ownScale));
    Runtime runtime;
    runtime.GetClock().SetTimeScale(c.clockScale);
    auto& anim = runtime.CreateNode("figure").AddComponent<SkeletonAnimation>(anim_test::TestData());
    anim.SetTimeScale(c.ownScale);
    std::vector<std::uint64_t> frames;
    anim.GetState().AddEventListener([&](TrackEntry&, const AnimationEvent& ev) {
      if (ev.name == "tick") frames.push_back(runtime.GetClock().FrameCount());
    });
    anim.GetState().SetAnimation(0, "beat", false);
    runtime.RunFrames(40);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{static_cast<std::uint64_t>(c.tickFrame)}));
  }
}

TEST(SkeletonAnimationTest, AFrozenFigureShowsItsPoseAndStartsLater) {
  // As a bubble is set up: frozen, skinned, reset and applied; then started
  // after a delay.
  Runtime runtime(WithAssets());
  auto data = SkeletonReader::Load(runtime.Res(), "skeletons/bubble");
  ASSERT_NE(data, nullptr);
  auto& anim = runtime.CreateNode("bubble").AddComponent<SkeletonAnimation>(data);
  anim.SetTimeScale(0.0f);
  ASSERT_TRUE(anim.GetSkeleton().SetSkin(data->FindSkin("fire_ball")));
  anim.GetSkeleton().SetSlotsToSetupPose();
  anim.GetState().SetAnimation(0, "fire_ball", true);
  anim.GetState().Apply(anim.GetSkeleton());
  EXPECT_EQ(HandRegion(anim), "bubble/fire_ball");
  int loops = 0;
  anim.GetState().AddCompleteListener([&](TrackEntry&) { ++loops; });
  runtime.RunFrames(120);
  EXPECT_EQ(anim.GetState().GetCurrent(0)->TrackTime(), 0.0);
  EXPECT_EQ(loops, 0);
  anim.SetTimeScale(1.0f);
  runtime.RunFrames(60);  // fire_ball loops every second
  EXPECT_EQ(loops, 1);
}

TEST(SkeletonAnimationTest, ReinitialisingWithOtherDataSwapsTheFigure) {
  Runtime runtime(WithAssets());
  auto dog0 = SkeletonReader::Load(runtime.Res(), "skeletons/dog_0");
  auto dog1 = SkeletonReader::Load(runtime.Res(), "skeletons/dog_1");
  ASSERT_NE(dog0, nullptr);
  ASSERT_NE(dog1, nullptr);
  auto& anim = runtime.CreateNode("dog").AddComponent<SkeletonAnimation>(dog0);
  std::vector<std::string> ended;
  anim.GetState().AddEndListener([&](TrackEntry& e) { ended.push_back(e.AnimationName()); });
  anim.GetSkeleton().SetSkin("red_dog");
  anim.GetSkeleton().SetSlotsToSetupPose();
  anim.GetState().SetAnimation(0, "idle", true);
  runtime.RunFrames(3);
  EXPECT_EQ(HandRegion(anim), "dog0/red_dog");

  // The same data without overwrite: nothing changes.
  anim.Initialize(false);
  EXPECT_EQ(HandRegion(anim), "dog0/red_dog");
  ASSERT_NE(anim.GetState().GetCurrent(0), nullptr);
  EXPECT_TRUE(ended.empty());

  anim.SetSkeletonData(dog1);
  anim.Initialize(true);
  EXPECT_EQ(anim.GetSkeleton().Data(), dog1.get());
  EXPECT_EQ(anim.GetState().Data(), dog1.get());
  EXPECT_EQ(anim.GetSkeleton().GetSkin(), nullptr);
  EXPECT_EQ(anim.GetState().GetCurrent(0), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"idle"}));
  // A skin handle found in the dog set's data, as the bubble registry keeps them.
  EXPECT_TRUE(anim.GetSkeleton().SetSkin(dog1->FindSkin("red_dog")));
  anim.GetSkeleton().SetSlotsToSetupPose();
  EXPECT_EQ(HandRegion(anim), "dog1/red_dog");
  // Listeners stayed with the state.
  EXPECT_NE(anim.GetState().SetAnimation(0, "idle", true), nullptr);
  anim.GetState().ClearTracks();
  EXPECT_EQ(ended.size(), 2u);
}

TEST(SkeletonAnimationTest, InitialSkinAndAnimationAreSetUpByInitialize) {
  Runtime runtime;
  auto& anim = runtime.CreateNode("figure").AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(anim.IsValid());
  {
    LogCapture log;
    anim.Initialize(true);
    EXPECT_EQ(log.Count("no skeleton data"), 1);
    EXPECT_FALSE(anim.IsValid());
  }
  anim.SetSkeletonData(anim_test::TestData());
  anim.SetInitialSkin("red");
  anim.SetInitialAnimation("beat", true);
  anim.Initialize(false);
  ASSERT_TRUE(anim.IsValid());
  EXPECT_EQ(anim.GetSkeleton().GetSkin()->Name(), "red");
  ASSERT_NE(anim.GetState().GetCurrent(0), nullptr);
  EXPECT_EQ(anim.GetState().GetCurrent(0)->AnimationName(), "beat");
  EXPECT_TRUE(anim.GetState().GetCurrent(0)->Loop());
  runtime.RunFrames(30);
  EXPECT_NEAR(anim.GetSkeleton().FindBone("root")->Rotation(), 45.0f, 1e-3f);
}

TEST(SkeletonAnimationTest, PoseHookOverridesABoneAfterTheAnimations) {
  Runtime runtime;
  auto& anim = runtime.CreateNode("figure").AddComponent<SkeletonAnimation>(anim_test::TestData());
  anim.GetState().SetAnimation(0, "beat", true);  // keys the root's rotation
  anim.SetPoseHook([](engine::Skeleton& s) { s.FindBone("root")->SetRotation(-90.0f); });
  runtime.RunFrames(20);
  const engine::Bone* arm = anim.GetSkeleton().FindBone("arm");
  EXPECT_NEAR(arm->WorldRotation(), 0.0f, 1e-3f);
  EXPECT_NEAR(arm->WorldPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(arm->WorldPosition().y, -1.0f, 1e-4f);
}

TEST(SkeletonAnimationTest, ABoneTurnedToAWorldDirectionInThePoseHookHoldsItWhileItsParentTurns) {
  // The root turns 1.5 degrees a frame; the hand is held at 45 degrees in
  // the world, worked out as the frame poses, not from the frame before.
  Runtime runtime;
  auto& anim = runtime.CreateNode("figure").AddComponent<SkeletonAnimation>(anim_test::TestData());
  anim.GetState().SetAnimation(0, "beat", true);
  anim.SetPoseHook([](engine::Skeleton& s) {
    engine::Bone* hand = s.FindBone("hand");
    hand->SetRotation(hand->WorldToLocalRotation(45.0f));
  });
  const engine::Bone* root = anim.GetSkeleton().FindBone("root");
  const engine::Bone* hand = anim.GetSkeleton().FindBone("hand");
  float lastRoot = root->WorldRotation();
  for (int frame = 1; frame <= 30; ++frame) {
    runtime.RunFrames(1);
    SCOPED_TRACE(frame);
    ASSERT_GT(std::fabs(root->WorldRotation() - lastRoot), 1.0f) << "the parent moves every frame";
    lastRoot = root->WorldRotation();
    EXPECT_NEAR(hand->WorldRotation(), 45.0f, 1e-3f);
  }
}

TEST(SkeletonAnimationTest, DrawItemsPlaceEachPictureInTheWorld) {
  Runtime runtime;
  engine::Node& parent = runtime.CreateNode("parent");
  parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
  engine::Node& node = runtime.CreateNode("figure", &parent);
  node.SetLocalRotation(90.0f);
  node.SetLocalScale({2.0f, 2.0f, 1.0f});
  auto& anim = node.AddComponent<SkeletonAnimation>(anim_test::TestData());
  anim.GetSkeleton().SetSkin("red");
  anim.GetSkeleton().SetColor({1.0f, 1.0f, 1.0f, 0.5f});
  anim.Advance(0.0f);

  std::vector<SlotDrawItem> items;
  anim.DrawItems(items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].region, "t/body");
  EXPECT_EQ(items[0].order, 0);
  EXPECT_EQ(items[1].region, "t/hand_red");
  EXPECT_EQ(items[1].order, 1);
  // The hand picture: centre 0.5 along the hand bone, which sits at (1, 2) in
  // the skeleton, turned 90 and doubled along x; then the node turns it 90 more,
  // doubles it and moves it by (10, 0).
  // Skeleton space: centre (1, 2) + R90 (2 * 0.5, 0) = (1, 3).
  // World: (10, 0) + 2 * R90 (1, 3) = (4, 2).
  Vec2 corners[4];
  items[1].Corners(corners);
  const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(centre.x, 4.0f, 1e-4f);
  EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
  // 2 wide along a bone doubled twice over: 8 long in the world, and turned
  // 90 + 90 degrees, so its width runs toward -x.
  EXPECT_NEAR(Vec2::Distance(corners[0], corners[1]), 8.0f, 1e-4f);
  EXPECT_NEAR((corners[1] - corners[0]).Normalized().x, -1.0f, 1e-4f);
  EXPECT_NEAR(Vec2::Distance(corners[1], corners[2]), 2.0f, 1e-4f);  // 1 high, doubled by the node
  // Colour: slot colour times the skeleton tint.
  EXPECT_NEAR(items[1].color.r, 128.0f / 255.0f, 1e-5f);
  EXPECT_NEAR(items[1].color.a, 0.5f * 128.0f / 255.0f, 1e-5f);

  // A hidden slot draws nothing; the vector is refilled, not appended to.
  anim.GetSkeleton().SetAttachment("hand", "");
  anim.DrawItems(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].region, "t/body");
  EXPECT_TRUE(anim.Visible());
  anim.SetVisible(false);
  EXPECT_FALSE(anim.Visible());
}

TEST(SkeletonAnimationTest, SteppingAllocatesNothing) {
  Runtime runtime;
  auto& anim = runtime.CreateNode("figure").AddComponent<SkeletonAnimation>(anim_test::TestData());
  int notices = 0;
  auto& state = anim.GetState();
  state.AddEventListener([&](TrackEntry&, const AnimationEvent&) { ++notices; });
  state.AddCompleteListener([&](TrackEntry&) { ++notices; });
  state.AddStartListener([&](TrackEntry&) { ++notices; });
  state.AddEndListener([&](TrackEntry&) { ++notices; });
  // Loops, events, slot switches and queued entries taking over, all while counting.
  state.SetAnimation(0, "wave", true);
  state.SetAnimation(1, "flicker", true);
  state.SetAnimation(2, "once", false);
  state.AddAnimation(2, "beat", false, 0.1f);
  state.AddAnimation(2, "edges", true, 0.0f);
  anim.GetSkeleton().SetSkin("red");
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 240; ++i) anim.Advance(1.0f / 60.0f);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(notices, 100);
  EXPECT_EQ(state.GetCurrent(2)->AnimationName(), "edges");
}

}  // namespace
