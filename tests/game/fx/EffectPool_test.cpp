// The effect pool, as the bubbles use it.
#include "game/bubbles/BubbleTestSupport.h"

namespace bubble_tests {
namespace {

// Plays effects through the controller and follows their instances from creation, through the
// wait, into the idle queue of their template and out again. Time moves only through Step, at 60
// frames a second, so a delay can be checked to the exact frame. Idle counts show what the queue
// holds, while child lists show where an instance hangs and whether a new one was made. Some tests
// replace the controller's template arrays to control which indexes are valid.
class EffectPoolTest : public BubbleTest {
 protected:
  // The controller's children made from a template.
  std::vector<engine::Node*> Instances(engine::Node& parent, const std::string& name) {
    std::vector<engine::Node*> out;
    // Looks at direct children only and keeps their order, so the first result is the instance
    // added first.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      if (parent.Child(i).Name() == name) out.push_back(&parent.Child(i));
    }
    return out;
  }
  engine::Node& Controller() { return Fx().GetNode(); }
};

TEST_F(EffectPoolTest, TwoSweepsInOneFrameMakeTwoInstancesThatComeBackAndAreReused) {
  ASSERT_TRUE(Instances(Controller(), "SweepEffect").empty());
  Fx().Play_SweepEffect({1.0f, 0.0f, 0.0f});
  Fx().Play_SweepEffect({-1.0f, 0.5f, 0.0f});
  const auto made = Instances(Controller(), "SweepEffect");
  // Guards the indexing below.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], made[1]);
  for (engine::Node* n : made) EXPECT_TRUE(n->ActiveSelf());
  EXPECT_FLOAT_EQ(made[0]->Position().x, 1.0f);
  EXPECT_FLOAT_EQ(made[1]->Position().y, 0.5f);
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);

  // One frame short of the delay, so an early return would show here.
  Step(59);
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);
  Step();  // 1 s
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 2u);
  for (engine::Node* n : made) EXPECT_FALSE(n->ActiveSelf());

  Fx().Play_SweepEffect({2.0f, 2.0f, 0.0f});
  Fx().Play_SweepEffect({-2.0f, -2.0f, 0.0f});
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 0u);
  // Compares node pointers in order: the same two nodes, with no third beside them.
  EXPECT_EQ(Instances(Controller(), "SweepEffect"), made);  // nothing new
  for (engine::Node* n : made) EXPECT_TRUE(n->ActiveSelf());
  // Oldest first.
  EXPECT_FLOAT_EQ(made[0]->Position().x, 2.0f);
  EXPECT_FLOAT_EQ(made[1]->Position().x, -2.0f);
  // A reused instance waits its full second again before it goes back.
  Step(60);
  EXPECT_EQ(Fx().IdleCount("SweepEffect"), 2u);
}

struct DelayCase {
  const char* name;
  // A plain function pointer; the lambdas in the table capture nothing, so they convert to it.
  void (*play)(game::EffectsController&);
  const char* templateName;
  // Delay in frames: 90 is 1.5 s.
  int frames;
};

class EffectDelayTest : public EffectPoolTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EffectDelayTest, BackInItsQueueAfterItsDelay) {
  GetParam().play(Fx());
  // Checks both sides of the deadline: for 90 frames, none idle after 89 and one after the 90th.
  Step(GetParam().frames - 1);
  EXPECT_EQ(Fx().IdleCount(GetParam().templateName), 0u);
  Step();
  EXPECT_EQ(Fx().IdleCount(GetParam().templateName), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Part91, EffectDelayTest,
    ::testing::Values(
        DelayCase{"Spine", [](game::EffectsController& fx) { fx.Play_SpineExplosionEffect({}); }, "SpineEffect", 120},
        DelayCase{"Fire", [](game::EffectsController& fx) { fx.Play_FireEffect(nullptr, {}); }, "FireEffect", 90},
        DelayCase{"Air", [](game::EffectsController& fx) { fx.Play_AirBubbleEffect({}); }, "AirBubbleEffect", 90},
        DelayCase{"Steel", [](game::EffectsController& fx) { fx.Play_SteelEffect({}); }, "SteelEffect", 90},
        DelayCase{"Hive", [](game::EffectsController& fx) { fx.Play_HiveExplosionEffect({}); }, "HiveExplosionEffect",
                  60},
        DelayCase{"Plaster", [](game::EffectsController& fx) { fx.Play_PlasterBubbleExplosion({}); },
                  "PlasterBubbleExplosion", 120},
        DelayCase{"Rope", [](game::EffectsController& fx) { fx.Play_RopeEffect({}); }, "RopeEffect", 60}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(EffectPoolTest, ImpactOutsideItsArrayDoesNothing) {
  Load(GameFixture::Level({"01"}));
  game::Bubble& b = *At(0, 0);
  // Both parents are counted, so a stray instance is noticed whether it lands on the bubble or on
  // the controller.
  const std::size_t children = b.GetNode().ChildCount();
  const std::size_t controllerChildren = Controller().ChildCount();
  Fx().ballImpactsEffect.clear();  // the scene's own impacts set aside
  // With the array empty even index 0 is outside it.
  Fx().Play_BallImpactEffect(b.GetNode(), 0);
  Fx().Play_BallImpactEffect(b.GetNode(), -1);
  Fx().Play_BallImpactEffect(b.GetNode(), 1000);

  // Two entries make 2 the first index outside. Index 0 is inside but holds an empty template,
  // which must be skipped as well.
  Fx().ballImpactsEffect = {engine::Prefab(), engine::Prefab("ImpactRed")};
  Fx().Play_BallImpactEffect(b.GetNode(), 2);
  Fx().Play_BallImpactEffect(b.GetNode(), 0);  // an empty template: none either
  EXPECT_EQ(b.GetNode().ChildCount(), children);
  EXPECT_EQ(Controller().ChildCount(), controllerChildren);

  // The one usable entry shows that the calls above did nothing because of their index or
  // template, not because impacts never play here.
  Fx().Play_BallImpactEffect(b.GetNode(), 1);
  const auto impacts = Instances(b.GetNode(), "ImpactRed");
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_TRUE(impacts[0]->ActiveSelf());
  Step(60);
  EXPECT_EQ(Fx().IdleCount("ImpactRed"), 1u);
}

TEST_F(EffectPoolTest, TrailOutsideItsArrayIsNull) {
  Load(GameFixture::Level({"01"}));
  engine::Node& bubble = At(1, 0)->GetNode();
  Fx().trailsBubbleShot.clear();  // the scene's own trails set aside
  EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(bubble, 0), nullptr);
  Fx().trailsBubbleShot = {engine::Prefab("TrailBlue"), engine::Prefab("TrailRed")};
  // 2 is the size of the array, so it is the first index past the end.
  EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(bubble, 2), nullptr);
  EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(bubble, -1), nullptr);
  EXPECT_EQ(Fx().Play_TrailBubbleShotEffect(bubble, 1000), nullptr);
  engine::Node* trail = Fx().Play_TrailBubbleShotEffect(bubble, 1);
  // Stops before the null pointer could be used below.
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->Name(), "TrailRed");
  EXPECT_EQ(trail->Parent(), &bubble);
}

TEST_F(EffectPoolTest, EffectOnABubbleDisabledBeforeItsDelayStillComesBack) {
  Load(GameFixture::Level({"01"}));
  game::Bubble& b = *At(1, 0);
  // Two effects on one bubble, each returning to the queue of its own template.
  Fx().Play_PolluteEffect(b);
  Fx().Play_PlasterEffect(b);
  const auto pollution = Instances(b.GetNode(), "PolluteEffect");
  ASSERT_EQ(pollution.size(), 1u);
  Step(10);
  // Leaves the bubble inactive with 50 of the 60 frames still to run, so the return must not
  // depend on the host being active.
  b.Sweep(game::SweepEffect::None);
  ASSERT_FALSE(b.IsActive());
  Step(50);  // 1 s after it started
  EXPECT_EQ(Fx().IdleCount("PolluteEffect"), 1u);
  EXPECT_EQ(Fx().IdleCount("PlasterEffect"), 1u);
  EXPECT_FALSE(pollution[0]->ActiveSelf());
  EXPECT_EQ(pollution[0]->Parent(), &b.GetNode());  // where it played

  // Taken again for another bubble, it moves there.
  game::Bubble& other = *At(0, 0);
  Fx().Play_PolluteEffect(other);
  // The instance was left under the first bubble, so playing it again has to change its parent.
  EXPECT_EQ(pollution[0]->Parent(), &other.GetNode());
  // Checks the whole chain of parents: still under the inactive first bubble, it would be active
  // itself yet not shown.
  EXPECT_TRUE(pollution[0]->ActiveInHierarchy());
  EXPECT_EQ(Fx().IdleCount("PolluteEffect"), 0u);
}

}  // namespace
}  // namespace bubble_tests
