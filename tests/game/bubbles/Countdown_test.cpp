// The plaster and time bubbles counting down at the end of each shot,
// once they have been in view (y + radius at most the top of the play area).
#include "BubbleTestSupport.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridMover.h"
#include "support/LogCapture.h"

namespace bubble_tests {
namespace {

class CountdownTest : public BubbleTest {
 protected:
  // Row 0 hangs at the top of the play area, half out of view; row 1 and
  // lower are in view.
  void ExpectRowsAsDocumented() {
    const float top = Matrix().MaxTopPosition();
    const float r = Matrix().BubbleRadius();
    ASSERT_GT(At(0, 0)->GetNode().Position().y + r, top);
    ASSERT_LE(At(0, 1)->GetNode().Position().y + r, top);
  }
  // Whether the executor's ShowGameOver was called: while it is a
  // placeholder it says so in the log; once written it ends the session.
  bool GameOverShown(const testing_support::LogCapture& log) {
    return log.Count("ShowGameOver") == 1 || Session().IsEndGame();
  }
  // Moves the whole grid up by dy (out of view for dy > ~0.5).
  void Lift(float dy) {
    engine::Node& root = Grid().GetNode();
    const engine::Vec3 p = root.LocalPosition();
    root.SetLocalPosition({p.x, p.y + dy, p.z});
  }
};

// ---- plaster -------------------------------------------------------------------

TEST_F(CountdownTest, PlasterCountsDownOnceInViewAndSpreadsBelow) {
  auto level = GameFixture::Level({"11111", "1.111", "12222"});
  GameFixture::Cell(level, 1, 1, B::TYPE_PLASTER_LEVEL_5);  // in view
  GameFixture::Cell(level, 4, 0, B::TYPE_PLASTER_LEVEL_5);  // out of view
  Load(level);
  ExpectRowsAsDocumented();
  game::Bubble& plaster = *At(1, 1);
  game::Bubble& high = *At(4, 0);
  game::Bubble& below = *At(1, 2);  // first of GetAllBubblesBelow for an odd row
  ASSERT_TRUE(plaster.IsListeningShootDone());

  PostShootDone();  // only marks it as shown
  EXPECT_EQ(plaster.BehaviourId(), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_TRUE(plaster.IsShowOnScreen());

  const int stages[] = {1301, 1302, 1303, 1304};
  for (int stage : stages) {
    PostShootDone();
    EXPECT_EQ(plaster.BehaviourId(), stage);
    EXPECT_EQ(plaster.Behaviour(), B::GetBehaviour(stage, false));
    EXPECT_EQ(below.BehaviourId(), 2);
  }
  PostShootDone();  // the fifth: spent, and spread
  EXPECT_EQ(plaster.BehaviourId(), B::TYPE_PLASTER_LEVEL_0);
  EXPECT_FALSE(plaster.IsListeningShootDone());
  EXPECT_EQ(below.BehaviourId(), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_EQ(At(2, 2)->BehaviourId(), 2);
  EXPECT_TRUE(below.IsListeningShootDone());
  EXPECT_FALSE(below.IsShowOnScreen());

  PostShootDone();  // the new plaster is only marked
  EXPECT_EQ(below.BehaviourId(), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_EQ(plaster.BehaviourId(), B::TYPE_PLASTER_LEVEL_0);
  PostShootDone();
  EXPECT_EQ(below.BehaviourId(), B::TYPE_PLASTER_LEVEL_4);

  // Out of view the whole time: never counted.
  EXPECT_EQ(high.BehaviourId(), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_FALSE(high.IsShowOnScreen());

  Step(61);
  EXPECT_EQ(Fx().IdleCount("PlasterEffect"), 1u);
}

TEST_F(CountdownTest, PlasterSpreadingOntoADogLosesTheLevel) {
  auto level = GameFixture::Level({"11111", "1.111", "1A222"}, {0, 0, 1, 0});
  GameFixture::Cell(level, 1, 1, B::TYPE_PLASTER_LEVEL_5);
  Load(level);
  game::Bubble& plaster = *At(1, 1);
  game::Bubble& dog = *At(1, 2);
  for (int shot = 0; shot < 5; ++shot) PostShootDone();
  ASSERT_EQ(plaster.BehaviourId(), 1304);
  testing_support::LogCapture log;
  PostShootDone();
  EXPECT_EQ(plaster.BehaviourId(), B::TYPE_PLASTER_LEVEL_0);
  EXPECT_EQ(dog.BehaviourId(), B::TYPE_PLASTER_LEVEL_5);
  EXPECT_FALSE(dog.Behaviour()->IsSpecial());
  EXPECT_TRUE(GameOverShown(log));
}

TEST_F(CountdownTest, PlasterWithNothingBelowJustEnds) {
  auto level = GameFixture::Level({"11111"});
  GameFixture::Cell(level, 1, 1, B::TYPE_PLASTER_LEVEL_5);
  Load(level);
  game::Bubble& plaster = *At(1, 1);
  testing_support::LogCapture log;
  for (int shot = 0; shot < 6; ++shot) PostShootDone();
  EXPECT_EQ(plaster.BehaviourId(), B::TYPE_PLASTER_LEVEL_0);
  EXPECT_FALSE(GameOverShown(log));
}

TEST_F(CountdownTest, DisabledPlasterStopsListening) {
  auto level = GameFixture::Level({"11111"});
  GameFixture::Cell(level, 1, 1, B::TYPE_PLASTER_LEVEL_5);
  Load(level);
  game::Bubble& plaster = *At(1, 1);
  PostShootDone();
  PostShootDone();
  ASSERT_EQ(plaster.BehaviourId(), 1301);
  plaster.GetNode().SetActive(false);
  EXPECT_FALSE(plaster.IsListeningShootDone());
  PostShootDone();
  EXPECT_EQ(plaster.BehaviourId(), 1301);
}

// ---- time ----------------------------------------------------------------------

TEST_F(CountdownTest, TimeBubbleCountsShotsInViewAndCostsThree) {
  auto level = GameFixture::Level({"11111", "1.111"});
  GameFixture::Cell(level, 1, 1, B::TYPE_TIME_3);  // in view
  GameFixture::Cell(level, 0, 0, B::TYPE_TIME_3);  // out of view
  Load(level);
  ExpectRowsAsDocumented();
  game::Bubble& time = *At(1, 1);
  game::Bubble& high = *At(0, 0);
  ASSERT_EQ(Session().BulletCount(), 30);

  PostShootDone();  // only marks it
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_3);
  EXPECT_TRUE(time.IsShowOnScreen());
  PostShootDone();
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_2);

  Lift(1.0f);  // a shot that ends with it out of view does not count
  PostShootDone();
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_2);
  Lift(-1.0f);

  PostShootDone();
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_1);
  EXPECT_EQ(Session().BulletCount(), 30);
  EXPECT_TRUE(Grid().IsReadyForNextShot());

  PostShootDone();
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_0);
  EXPECT_EQ(Session().BulletCount(), 30);  // the -3 flies to the cannon first
  EXPECT_FALSE(time.IsListeningShootDone());
  EXPECT_TRUE(Grid().Mover()->IsMoving());  // MarkAsShot(true)
  EXPECT_FALSE(Grid().IsReadyForNextShot());

  PostShootDone();  // run out: deaf until it is back
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_0);
  EXPECT_EQ(Session().BulletCount(), 30);

  Step(59);
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_0);
  Step();  // 1 s (60 frames) after
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_3);
  EXPECT_TRUE(time.IsListeningShootDone());
  EXPECT_FALSE(Grid().Mover()->IsMoving());  // MarkAsShot(false)
  Step(60);
  EXPECT_EQ(Session().BulletCount(), 27);  // once, however long it took

  // It has been shown: the next shot in view counts at once.
  PostShootDone();
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_2);

  EXPECT_EQ(high.BehaviourId(), B::TYPE_TIME_3);
  EXPECT_FALSE(high.IsShowOnScreen());
}

TEST_F(CountdownTest, TimeBubbleDisabledWhileRunOutStaysRunOut) {
  auto level = GameFixture::Level({"11111"});
  GameFixture::Cell(level, 1, 1, B::TYPE_TIME_3);
  Load(level);
  game::Bubble& time = *At(1, 1);
  for (int shot = 0; shot < 4; ++shot) PostShootDone();
  ASSERT_EQ(time.BehaviourId(), B::TYPE_TIME_0);
  time.GetNode().SetActive(false);  // its pending ChangeTimeBubble is cancelled
  Step(120);
  EXPECT_EQ(time.BehaviourId(), B::TYPE_TIME_0);
}

}  // namespace
}  // namespace bubble_tests
