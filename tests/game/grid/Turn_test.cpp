// The count of running clearings and effects, and whole turns played with the
// cannon: the landing waits for the count, then the sweep and the check run.
#include "ResolveTestSupport.h"
#include "engine/render/Camera.h"
#include "game/shooting/BubbleCannon.h"

namespace resolve_test {
namespace {

// ---- the count -----------------------------------------------------------------

class CountTest : public ResolveTest, public ::testing::WithParamInterface<int> {
 protected:
  // Each starting call, on a grid where it has something to do.
  void StartCall(int which) {
    switch (which) {
      case 0:
        Load({"111"});
        Exec().ClearGridFrom(*At(0, 0));
        break;
      case 1:
        Load({"1b1"});
        Exec().Explosion(Cell(1, 0), 1, -1);
        break;
      case 2:
        Load({"1m1"});
        Exec().Effect_Meteorite(*At(1, 0), B::TYPE_RED);
        break;
      case 3:
        Load({"1z1"});
        Exec().Effect_Bolt(*At(1, 0), -1);
        break;
      case 4:
        Load({"1", "1"});
        Exec().Effect_Shuriken(Cell(0, 2), -1);
        break;
      case 5: {
        Load({"1p.2", "", "..p.2"});
        game::Bubble& shot = Seat(B::TYPE_RED, 2, 0);
        Exec().Effect_PaintBubble(*At(1, 0), shot);
        break;
      }
      default:
        Load({"1h1", "11"});
        Exec().Effect_HiveBubble(*At(1, 0));
        break;
    }
  }
};

TEST_P(CountTest, IsRaisedInsideTheStartingCallAndTakenBackAtTheEnd) {
  StartCall(GetParam());
  EXPECT_EQ(Exec().displayEffectCount(), 1);
  EXPECT_TRUE(Exec().IsDisplayEffect());
  EXPECT_FALSE(Grid().IsReadyForNextShot());
  StepUntilIdle();
  EXPECT_EQ(Exec().displayEffectCount(), 0);
  EXPECT_TRUE(Grid().IsReadyForNextShot());
}

std::string StartName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"ClearGridFrom", "Explosion", "Meteorite", "Bolt", "Shuriken", "Paint", "Hive"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Starts, CountTest, ::testing::Range(0, 7), StartName);

TEST_F(ResolveTest, OverlappingRoutinesAreCountedApart) {
  Load({"111.b1"});
  Exec().ClearGridFrom(*At(0, 0));
  Exec().Explosion(Cell(4, 0), 1, -1);
  EXPECT_EQ(Exec().displayEffectCount(), 2);
  // The clearing ends after its three pauses, the blast 0.7 s in.
  Step(3 * Frames(0.075f));
  EXPECT_EQ(Exec().displayEffectCount(), 1);
  StepUntilIdle();
}

TEST_F(ResolveTest, AnEffectStoppedBeforeItsEndGivesItsCountBack) {
  Load({"1z1"});
  Exec().Effect_Bolt(*At(1, 0), -1);
  ASSERT_EQ(Exec().displayEffectCount(), 1);
  engine::Node* helper = Grid().GetNode().Find(game::BubbleGridExecutor::kHelperName);
  ASSERT_NE(helper, nullptr);
  helper->SetActive(false);
  Step();
  EXPECT_EQ(Exec().displayEffectCount(), 0) << "a turn would otherwise never end";
}

// ---- whole turns ---------------------------------------------------------------

class TurnTest : public ResolveTest {
 protected:
  game::BubbleCannon& Cannon() { return *game::BubbleCannon::Instance(); }

  // Aims at a world point, fires, and steps until the cannon can fire again
  // or the level has ended. Checks at every frame that the turn's end
  // (Shoot_Done) never comes while a clearing or an effect still runs.
  void Fire(engine::Vec3 worldPoint) {
    auto& input = Rt().GetInput();
    const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(worldPoint);
    ASSERT_TRUE(Cannon().IsCanShoot());
    const int shotsBefore = Session().BulletCount();
    input.BeginFrame();
    input.PressPointer(screen);
    Step();
    input.BeginFrame();
    input.ReleasePointer(screen);
    Step();
    input.BeginFrame();
    EventCounter done(game::EventID::Shoot_Done);
    int frames = 0;
    while (frames < 1200) {
      const int before = done.Count();
      Step();
      ++frames;
      if (done.Count() > before) {
        EXPECT_FALSE(Exec().IsDisplayEffect()) << "the turn ended while an effect ran";
      }
      if (Session().BulletCount() < shotsBefore &&
          ((Cannon().IsCanShoot() && Grid().IsReadyForNextShot()) || Session().IsEndGame())) {
        break;
      }
    }
    EXPECT_LT(frames, 1200) << "the turn did not end";
    EXPECT_EQ(done.Count(), 1) << "one turn's end per shot";
  }
};

TEST_F(TurnTest, AThreeGroupClearsAndWhatHungFromItFalls) {
  // Ten reds under a blue top row; a steel hangs from the first red only.
  Load({"00000000000", "1111111111", "t"});
  ASSERT_EQ(Cannon().BulletIds().front(), B::TYPE_RED);
  Fire({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(Session().BulletCount(), 29);
  EXPECT_EQ(Row(1), EmptyRow());
  EXPECT_EQ(Id(0, 2), -1) << "the steel lost its hold";
  EXPECT_EQ(Row(0), "0,0,0,0,0,0,0,0,0,0,0");
  // Ten reds and the shot at 20, the steel at 50 once it has landed.
  StepUntil([&] { return Session().Score() == 11 * 20 + 50; }, 600);
  EXPECT_FALSE(Session().IsEndGame());
}

TEST_F(TurnTest, AShotNextToABombWaitsForTheBlastBeforeTheTurnEnds) {
  game::LevelJSON level = Draw({"00000000000", "0000b00000"});
  Load(level);
  Fire({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(Id(4, 1), -1) << "the bomb went off";
  EXPECT_EQ(Id(4, 0), -1);
  EXPECT_EQ(Id(5, 0), -1);
  EXPECT_EQ(Id(0, 0), B::TYPE_BLUE);
}

TEST_F(TurnTest, ClearingTheLastColourWinsTheLevel) {
  EventCounter wins(game::EventID::Game_Win);
  Load({"1111111111"}, {1, 0, 0, 0}, 4);
  Fire({0.0f, 2.0f, 0.0f});
  EXPECT_EQ(wins.Count(), 1);
  EXPECT_TRUE(Session().IsEndGame());
  EXPECT_EQ(Session().BulletCount(), 3);
}

}  // namespace
}  // namespace resolve_test
