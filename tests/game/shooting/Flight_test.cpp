// The shot's flight and landing, fired through the input layer on real
// grids: the air bubbles it passes, what it does to the bubbles it lands
// next to, the boosters, the nudge of the neighbourhood and the end of the
// turn. The grid's resolver is live, so each case is laid out to make the
// shooting code's own choice visible on the grid.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "game/grid/BubbleGridExecutor.h"

namespace {

using game::Bubble;
using game::BubbleFound;
using game::EventID;
using shoot_test::AimWithSlope;
using shoot_test::B;
using shoot_test::Cannon;
using shoot_test::CellAt;
using shoot_test::EventCounter;
using shoot_test::Extra;
using shoot_test::GameFixture;
using shoot_test::kMuzzle;
using shoot_test::Near;
using shoot_test::Pointer;
using shoot_test::Session;
using shoot_test::Vec3;

game::ShootContainer& Container() { return *Cannon().shootContainer; }

// Presses, holds a frame so the line is built, and releases.
void Fire(Pointer& finger, Vec3 aim) {
  finger.Press(aim);
  ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
  finger.Release(aim);
}

// Frames until the bubble leaves the muzzle (the dog's shooting event).
bool WaitForTheShot(Pointer& finger, int shotsBefore) {
  return finger.WaitUntil([&] { return Session().BulletCount() < shotsBefore; }, 60);
}

game::LevelJSON RotatingLevel(const std::vector<Extra>& cells) {
  game::LevelJSON level = shoot_test::Level({}, cells);
  level.target_bubbles = {0, 1, 0, 0};
  return level;
}

// ---- air bubbles on the way -----------------------------------------------------

TEST(FlightAir, AirBubblesPopAsTheShotReachesThemInCutTimeOrder) {
  GameFixture game;
  // Up the right wall, off the top of a turning grid, then down through the
  // air at cell 9 and then the one at cell 30, and out at the bottom. The
  // caster lists 30 first (it walks the cells from the last).
  shoot_test::Start(game, RotatingLevel({{0, 0, 2}, {9, 0, B::TYPE_AIR}, {8, 2, B::TYPE_AIR}}));
  Pointer finger(game);
  finger.Press(AimWithSlope(0.35f));
  std::map<int, float> cutTime;
  std::vector<int> listed;
  for (const auto& f : Cannon().Aim().BubblesFoundFinal()) {
    cutTime[f->indexBubble] = f->timeToCut;
    listed.push_back(f->indexBubble);
  }
  ASSERT_EQ(listed, (std::vector<int>{30, 9}));
  ASSERT_LT(cutTime[9] + 2.0f / 60.0f, cutTime[30]) << "the case needs the two a few frames apart";
  Bubble* first = game.At(9);
  Bubble* second = game.At(30);
  const float flight = Cannon().Aim().LengthMoveBubbleTotal() / shoot_test::kSpeed;
  finger.Release(AimWithSlope(0.35f));
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  const double fired = game.Runtime().GetClock().Time();

  // Each goes in the first frame whose time since the launch reaches its cut.
  std::map<Bubble*, double> gone;
  for (int frame = 0; frame < 120 && gone.size() < 2; ++frame) {
    for (Bubble* air : {first, second}) {
      if (!air->IsActive() && gone.count(air) == 0) gone[air] = game.Runtime().GetClock().Time() - fired;
    }
    finger.Wait(1);
  }
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_LT(gone[first], gone[second]);
  for (auto [air, cell] : {std::pair{first, 9}, std::pair{second, 30}}) {
    EXPECT_GE(gone[air] + 1e-6, cutTime[cell]) << "cell " << cell << " went before the shot got there";
    EXPECT_LT(gone[air] - 1.0 / 60.0, cutTime[cell]) << "cell " << cell << " went a frame late";
    EXPECT_LT(gone[air], flight) << "popped in flight, not on landing";
    EXPECT_EQ(game.At(cell), nullptr);
  }
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
}

TEST(FlightAir, AnAirCutAfterTheFlightEndsIsPoppedOnLanding) {
  GameFixture game;
  // The line grazes cell 5 on its left and passes the air in cell 4 just
  // before, but the shot's flight ends sooner, in cell 15 below them.
  shoot_test::Start(game, shoot_test::Level({}, {{5, 0, 1}, {4, 0, B::TYPE_AIR}}));
  Pointer finger(game);
  const Vec3 aim = AimWithSlope(-0.3f / 7.1f);
  finger.Press(aim);
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 15);
  const auto& found = Cannon().Aim().BubblesFoundFinal();
  const auto air = std::find_if(found.begin(), found.end(), [](const auto& f) { return f->indexBubble == 4; });
  ASSERT_NE(air, found.end());
  const float flight = Cannon().Aim().LengthMoveBubbleTotal() / shoot_test::kSpeed;
  ASSERT_GT((*air)->timeToCut, flight) << "the case needs the air beyond the flight's end";
  Bubble* bubble = game.At(4);
  finger.Release(aim);
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  ASSERT_TRUE(Container().IsFlying());
  while (Container().IsFlying()) {
    EXPECT_TRUE(bubble->IsActive()) << "popped in flight";
    finger.Wait(1);
  }
  EXPECT_FALSE(bubble->IsActive());
  EXPECT_EQ(game.At(4), nullptr);
  EXPECT_EQ(game.At(15), Container().BubbleShot()) << "seated where the line ended";
}

// ---- what the shot lands next to ------------------------------------------------

TEST(FlightLanding, ALoneAirDogIsFreedAndTheShotGoesWithIt) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{0, 0, 2}, {5, 0, B::TYPE_AIR_DOG}}));
  Pointer finger(game);
  Bubble* dog = game.At(5);
  Fire(finger, AimWithSlope(0.1f / 3.6f));
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  Bubble* shot = Container().BubbleShot();
  ASSERT_TRUE(finger.WaitUntil([] { return !Container().IsFlying(); }, 60));
  EXPECT_FALSE(dog->IsActive());
  EXPECT_EQ(game.At(5), nullptr);
  EXPECT_FALSE(shot->IsActive());
  EXPECT_NE(shot->Index(), 16) << "the shot is not seated";
  EXPECT_EQ(game.At(16), nullptr);
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
}

TEST(FlightLanding, ABombBesideTheLandingGoesOffBeforeTheColourMatch) {
  GameFixture game;
  // The shot lands in cell 16 between a pair of its own colour (cells 5 and
  // 15, out of the bomb's reach) and a bomb (cell 17, hung from cell 7). In
  // cell order the pair comes first; by rank the bomb does.
  shoot_test::Start(game, shoot_test::Level({}, {{5, 0, 1}, {7, 0, 3}, {4, 1, 1}, {6, 1, B::TYPE_BOMB}}));
  ASSERT_EQ(Cannon().BulletIds().front(), 1);
  Pointer finger(game);
  Bubble* pair[] = {game.At(5), game.At(15)};
  Bubble* bomb = game.At(17);
  const Vec3 aim = AimWithSlope(0.25f / 7.17f);
  finger.Press(aim);
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 16);
  finger.Release(aim);
  ASSERT_TRUE(finger.WaitUntil([&] { return !bomb->IsActive(); }, 90)) << "the bomb did not go off";
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  for (Bubble* b : pair) {
    EXPECT_TRUE(b->IsActive()) << "the colour match was cleared";
    EXPECT_EQ(game.At(b->Index()), b);
  }
}

TEST(FlightLanding, ABigIceIsCrackedAndTheShotDropsOut) {
  GameFixture game;
  // The ice fills cells 5, 15 and 16; the line meets it in cell 16 and the
  // shot lands in 28, whose only neighbour is the ice.
  shoot_test::Start(game, shoot_test::Level({}, {{0, 0, 2}, {5, 0, B::TYPE_ICE_3}}));
  Pointer finger(game);
  Bubble* ice = game.At(5);
  const Vec3 aim = AimWithSlope(0.55f / 6.8f);
  finger.Press(aim);
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 28);
  ASSERT_EQ(Cannon().Aim().BubblesFoundFinal().back()->indexBubble, 16);
  finger.Release(aim);
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  Bubble* shot = Container().BubbleShot();
  ASSERT_TRUE(finger.WaitUntil([] { return !Container().IsFlying(); }, 60));
  EXPECT_EQ(ice->BehaviourId(), B::TYPE_ICE_3_BREAK);
  for (int cell : {5, 15, 16}) EXPECT_EQ(game.At(cell), ice) << "cell " << cell;
  EXPECT_FALSE(shot->IsActive());
  EXPECT_EQ(game.At(28), nullptr);
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
}

// ---- boosters -------------------------------------------------------------------

struct BoosterCase {
  std::string name;
  int booster;
  bool seated;
  bool nudges;
  std::vector<int> gone;  // cells its effect empties
  std::vector<int> kept;
};

class FlightBooster : public testing::TestWithParam<BoosterCase> {};

TEST_P(FlightBooster, LandsAsItsKindDoes) {
  const BoosterCase& k = GetParam();
  GameFixture game;
  // A top row of one colour, but for the last cell: a level that does not
  // end when the row is cleared.
  shoot_test::Start(game, shoot_test::Level({"22222222223"}));
  Pointer finger(game);
  Cannon().WaitingSupportCharacter();
  Cannon().EquipItemSupport(k.booster, {2.0f, -3.0f, 0.0f});
  ASSERT_TRUE(finger.WaitUntil([] { return Cannon().IsCanShoot(); }, 60));
  const Vec3 aim = AimWithSlope(0.1f / 3.6f);
  finger.Press(aim);
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 16);
  finger.Release(aim);
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  Bubble* shot = Container().BubbleShot();
  ASSERT_EQ(shot->BehaviourId(), k.booster);
  ASSERT_TRUE(finger.WaitUntil([] { return !Container().IsFlying(); }, 60));

  EXPECT_EQ(shot->Index() == 16, k.seated) << "the shot's cell is " << shot->Index();
  if (k.seated) {
    EXPECT_TRUE(Near(shot->GetNode().Position(), CellAt(16), 2e-2f));
  } else {
    EXPECT_FALSE(shot->IsActive());
  }
  // Cells 5 and 6 touch the landing cell.
  auto& tweens = game.Runtime().Tweens();
  for (int cell : {5, 6}) {
    Bubble* b = game.Matrix().bubbleList()[static_cast<std::size_t>(cell)];
    if (b != nullptr) {
      EXPECT_EQ(tweens.IsTweening(&b->GetNode()), k.nudges) << "cell " << cell;
    }
  }
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  for (int cell : k.gone) EXPECT_EQ(game.At(cell), nullptr) << "cell " << cell;
  for (int cell : k.kept) EXPECT_NE(game.At(cell), nullptr) << "cell " << cell;
  EXPECT_EQ(game.At(16), nullptr) << "the booster is not left on the grid";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FlightBooster,
                         testing::Values(
                             // Seated, nudges around, and clears from its cell: the whole group it touches.
                             BoosterCase{"Rainbow", B::TYPE_RAINBOW, true, true, {0, 5, 6, 9}, {10}},
                             // Never seated: it cuts upward from the landing cell only.
                             BoosterCase{"Shuriken", B::TYPE_SHURIKEN, false, false, {5}, {0, 4, 6, 9, 10}},
                             // Seated, and explodes two rings wide from there.
                             BoosterCase{"Fire", B::TYPE_FIRE, true, false, {4, 5, 6, 7}, {0, 3, 8, 10}}),
                         [](const testing::TestParamInfo<BoosterCase>& p) { return p.param.name; });

// ---- the nudge ------------------------------------------------------------------

// Three colours over the grid so that no two neighbours match.
int ColourOf(int col, int row) {
  const int q = col - (row - (row & 1)) / 2;
  return std::array<int, 3>{1, 2, 3}[static_cast<std::size_t>(((q - row) % 3 + 3) % 3)];
}

TEST(FlightNudge, RingsOneToFourAreNudgedWithFallingStrengthAndTheFifthIsNot) {
  GameFixture game;
  std::vector<std::string> rows;
  for (int row = 0; row < 6; ++row) {
    std::string line;
    for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) line += static_cast<char>('0' + ColourOf(col, row));
    rows.push_back(line);
  }
  shoot_test::Start(game, shoot_test::Level(rows));
  // Cell 71 (row 6) takes colour 3 in the same pattern, so nothing matches.
  ASSERT_EQ(ColourOf(5, 6), 3);
  ASSERT_EQ(Cannon().BulletIds().front(), 3);
  Pointer finger(game);
  const Vec3 aim = AimWithSlope(0.02f);
  finger.Press(aim);
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 71);

  // Rings by distance over the bubbles, walked on the cell layout.
  std::map<Bubble*, int> ring;
  std::map<Bubble*, Vec3> rest;
  std::vector<Bubble*> all;
  for (Bubble* b : game.Matrix().bubbleList()) {
    if (b != nullptr) {
      all.push_back(b);
      rest[b] = b->GetNode().LocalPosition();
    }
  }
  std::vector<Vec3> frontier{CellAt(71)};
  for (int k = 1; k <= 6; ++k) {
    std::vector<Vec3> next;
    for (Bubble* b : all) {
      if (ring.count(b) != 0) continue;
      const Vec3 p = CellAt(b->Index());
      for (const Vec3& f : frontier) {
        if (Vec3::Distance(p, f) < 0.51f) {
          ring[b] = k;
          next.push_back(p);
          break;
        }
      }
    }
    frontier = next;
  }
  ASSERT_GT(std::count_if(ring.begin(), ring.end(), [](const auto& e) { return e.second == 5; }), 0);

  finger.Release(aim);
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  Bubble* shot = Container().BubbleShot();
  const Vec3 dir = Vec3{0.02f, 1.0f, 0.0f} * (1.0f / std::sqrt(1.0f + 0.02f * 0.02f));
  ASSERT_TRUE(finger.WaitUntil([] { return !Container().IsFlying(); }, 60));
  ASSERT_EQ(game.At(71), shot);
  const Vec3 seat = shot->GetNode().LocalPosition();
  finger.Wait(5);

  // The shot's own nudge tells how far along its nudge every bubble is.
  const float speed = 0.55f;
  const Vec3 shotOffset = shot->GetNode().LocalPosition() - seat;
  const float g = (shotOffset.x * dir.x + shotOffset.y * dir.y) / speed;
  ASSERT_GT(g, 0.01f);
  EXPECT_TRUE(Near(shotOffset, dir * (speed * g), 1e-4f));
  const Vec3 from = CellAt(71) - dir * (1.0f / 60.0f);
  auto& tweens = game.Runtime().Tweens();
  for (Bubble* b : all) {
    const int k = ring.count(b) != 0 ? ring[b] : 99;
    const Vec3 offset = b->GetNode().LocalPosition() - rest[b];
    if (k <= 4) {
      const float strength = 1.0f - 0.25f * static_cast<float>(k);
      const Vec3 away = b->GetNode().Position() - offset - from;
      const Vec3 wanted = away * (speed * strength * g / away.Length());
      EXPECT_TRUE(Near(offset, wanted, 1e-4f)) << "cell " << b->Index() << " in ring " << k;
      EXPECT_TRUE(tweens.IsTweening(&b->GetNode())) << "cell " << b->Index() << " in ring " << k;
    } else {
      EXPECT_EQ(offset, Vec3(0.0f, 0.0f, 0.0f)) << "cell " << b->Index() << " in ring " << k;
      EXPECT_FALSE(tweens.IsTweening(&b->GetNode())) << "cell " << b->Index() << " in ring " << k;
    }
  }
  // Back at rest once the nudge's time is over.
  finger.Wait(36);
  for (Bubble* b : all) EXPECT_TRUE(Near(b->GetNode().LocalPosition(), rest[b])) << "cell " << b->Index();
}

// ---- the turn -------------------------------------------------------------------

TEST(FlightTurn, OneShotPostsShootOnceAndShootDoneOnceAfterItSettles) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{10, 0, 2}}));
  EventCounter<EventID::Shoot> shots;
  EventCounter<EventID::Shoot_Done> done;
  Pointer finger(game);
  Fire(finger, AimWithSlope(0.1f));
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  EXPECT_EQ(shots.Count(), 1);
  EXPECT_EQ(done.Count(), 0);
  EXPECT_FALSE(game.Grid().IsReadyForNextShot()) << "the grid waits for the shot";
  ASSERT_TRUE(finger.WaitUntil([] { return !Container().IsFlying(); }, 60));
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  EXPECT_FALSE(Container().IsLanding());
  finger.Wait(120);
  EXPECT_EQ(shots.Count(), 1);
  EXPECT_EQ(done.Count(), 1);
  EXPECT_EQ(Session().BulletCount(), 29);
}

TEST(FlightTurn, AShotCutShortByDisablingTheContainerNeitherLandsNorEndsTheTurn) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{10, 0, 2}}));
  EventCounter<EventID::Shoot_Done> done;
  Pointer finger(game);
  Fire(finger, AimWithSlope(0.1f));
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  const int cell = Cannon().Aim().IndexOnGrid();
  finger.Wait(5);
  ASSERT_TRUE(Container().IsFlying());
  Container().GetNode().SetActive(false);
  EXPECT_FALSE(Container().IsFlying());
  finger.Wait(120);
  EXPECT_EQ(game.At(cell), nullptr);
  EXPECT_EQ(done.Count(), 0);
  EXPECT_FALSE(game.Grid().IsReadyForNextShot());
}

TEST(FlightTurn, AShotWithNoLandingCellIsLostButCounts) {
  GameFixture game;
  shoot_test::Start(game, RotatingLevel({{0, 0, 2}, {9, 0, 1}}));
  EventCounter<EventID::Shoot_Done> done;
  Pointer finger(game);
  finger.Press(AimWithSlope(0.35f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), -1);
  finger.Release(AimWithSlope(0.35f));
  ASSERT_TRUE(WaitForTheShot(finger, 30));
  Bubble* shot = Container().BubbleShot();
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  EXPECT_FALSE(shot->IsActive());
  EXPECT_EQ(std::count(game.Matrix().bubbleList().begin(), game.Matrix().bubbleList().end(), shot), 0);
  EXPECT_EQ(Session().BulletCount(), 29);
  EXPECT_EQ(done.Count(), 1);
}

}  // namespace
