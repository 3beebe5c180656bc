// Aiming, driven through the input layer as a player drives it: which
// presses aim, the bouncing preview and where it ends, the dots, the
// booster's markers and the dog's lean.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShootingTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/shooting/AimObject.h"

namespace {

using game::AnimationDogState;
using game::Bubble;
using game::BubbleFound;
using shoot_test::AimWithSlope;
using shoot_test::B;
using shoot_test::Cannon;
using shoot_test::CellAt;
using shoot_test::Extra;
using shoot_test::GameFixture;
using shoot_test::kMaxRight;
using shoot_test::kMaxTop;
using shoot_test::kMinBot;
using shoot_test::kMinLeft;
using shoot_test::kMuzzle;
using shoot_test::kSpeed;
using shoot_test::Near;
using shoot_test::Pointer;
using shoot_test::Session;
using shoot_test::Vec3;

// Only one bubble, in the top-right corner, away from every path below.
game::LevelJSON OpenField() { return shoot_test::Level({}, {{10, 0, 2}}); }

// The aim whose path, unfolded about the side walls, meets the top wall at x.
Vec3 AimToTopAt(float x) { return AimWithSlope(x / (kMaxTop - kMuzzle.y)); }

// The path from the muzzle to the top wall, folded at the side walls.
std::vector<Vec3> FoldedPathToTop(float xAtTop) {
  float s = xAtTop / (kMaxTop - kMuzzle.y);
  std::vector<Vec3> points{kMuzzle};
  Vec3 p = kMuzzle;
  for (;;) {
    const float wall = s < 0.0f ? kMinLeft : kMaxRight;
    const float y = p.y + (wall - p.x) / s;
    if (y > kMaxTop) {
      points.push_back({p.x + s * (kMaxTop - p.y), kMaxTop, 0.0f});
      return points;
    }
    p = {wall, y, 0.0f};
    points.push_back(p);
    s = -s;
  }
}

float PathLength(const std::vector<Vec3>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += Vec3::Distance(points[i - 1], points[i]);
  return length;
}

// Distance from p to the polyline through the points.
float DistanceToPath(Vec3 p, const std::vector<Vec3>& points) {
  float best = 1e9f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec3 a = points[i - 1];
    const Vec3 d = points[i] - a;
    const float t = std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0f, 1.0f);
    best = std::min(best, Vec3::Distance(p, a + d * t));
  }
  return best;
}

std::vector<game::AimObject*> ShownDots() {
  std::vector<game::AimObject*> shown;
  for (game::AimObject* dot : Cannon().Aim().aimObjects) {
    if (dot->GetNode().ActiveSelf()) shown.push_back(dot);
  }
  return shown;
}

// A button in the screen's top-right corner, over the play field.
bool OverTopRightButton(engine::Vec2 screen) { return screen.x > 440.0f && screen.y < 100.0f; }
const Vec3 kButton{2.3f, 4.5f, 0.0f};

// ---- which presses aim ----------------------------------------------------------

TEST(AimPress, APressThatBeginsOnAControlNeverAimsEvenOnTheField) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  game.Runtime().GetInput().SetOverUiTest(OverTopRightButton);
  Pointer finger(game);
  finger.Press(kButton);
  finger.Move({1.0f, 0.0f, 0.0f});
  finger.Wait(5);
  EXPECT_FALSE(Cannon().Aim().IsShowLineShot());
  EXPECT_EQ(Cannon().Aim().ShownAimObjects(), 0);
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
  EXPECT_EQ(Cannon().Aim().spawner->Rotation(), 0.0f) << "the muzzle does not follow that press";
  finger.Release({1.0f, 0.0f, 0.0f});
  finger.Wait(60);
  EXPECT_EQ(Session().BulletCount(), 30);
  EXPECT_TRUE(Cannon().IsCanShoot());
}

TEST(AimPress, APressThatBeginsOnTheFieldKeepsAimingOverAControlAndFiresThere) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  game.Runtime().GetInput().SetOverUiTest(OverTopRightButton);
  Pointer finger(game);
  finger.Press({-1.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
  finger.Move(kButton);
  EXPECT_TRUE(Cannon().Aim().IsShowLineShot());
  // The muzzle now points at the button.
  const Vec3 wanted = kButton - kMuzzle;
  EXPECT_NEAR(Cannon().Aim().spawner->Rotation(), std::atan2(wanted.y, wanted.x) * 57.29578f - 90.0f, 1e-2f);
  finger.Release(kButton);
  EXPECT_FALSE(Cannon().IsCanShoot());
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Shoot);
  ASSERT_TRUE(finger.WaitUntil([] { return Session().BulletCount() == 29; }, 60));
}

struct BelowCase {
  std::string name;
  std::vector<Vec3> pointer;  // the press, then one move per frame; the release is at the last point
};

class AimBelowTheMarker : public testing::TestWithParam<BelowCase> {};

TEST_P(AimBelowTheMarker, ShowsNoLineAndReleasingFiresNothing) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  const auto& points = GetParam().pointer;
  finger.Press(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) finger.Move(points[i]);
  finger.Wait(3);
  EXPECT_FALSE(Cannon().Aim().IsShowLineShot());
  EXPECT_EQ(Cannon().Aim().ShownAimObjects(), 0);
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
  finger.Release(points.back());
  finger.Wait(60);
  EXPECT_EQ(Session().BulletCount(), 30);
  EXPECT_TRUE(Cannon().IsCanShoot());
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Idle);
}

// The marker is at y -3.3, the muzzle at -3.6.
INSTANTIATE_TEST_SUITE_P(Presses, AimBelowTheMarker,
                         testing::Values(BelowCase{"HeldBelow", {{1.0f, -3.4f, 0.0f}}},
                                         BelowCase{"SlidBelow", {{1.0f, 0.0f, 0.0f}, {1.0f, -3.4f, 0.0f}}},
                                         BelowCase{"SlidBelowAndBack",
                                                   {{1.0f, 0.0f, 0.0f}, {0.5f, -3.4f, 0.0f}, {-2.0f, -3.35f, 0.0f}}}),
                         [](const testing::TestParamInfo<BelowCase>& p) { return p.param.name; });

// ---- the path -------------------------------------------------------------------

struct TopCase {
  std::string name;
  float xAtTop;  // unfolded
  int bounces;
  int cell;  // the top-row cell nearest the folded x
};

class AimToTheTop : public testing::TestWithParam<TopCase> {};

TEST_P(AimToTheTop, EndsInTheNearestTopRowCellAndTheShotLandsThere) {
  const TopCase& k = GetParam();
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  finger.Press(AimToTopAt(k.xAtTop));
  ASSERT_TRUE(Cannon().Aim().IsShowLineShot());

  std::vector<Vec3> expected = FoldedPathToTop(k.xAtTop);
  ASSERT_EQ(static_cast<int>(expected.size()), k.bounces + 2) << "the case's own arithmetic";
  expected.back() = CellAt(k.cell);
  const auto& points = Cannon().Aim().PointsMoveBubble();
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Near(points[i], expected[i], 2e-3f)) << "point " << i;
  EXPECT_EQ(Cannon().Aim().IndexOnGrid(), k.cell);
  EXPECT_NEAR(Cannon().Aim().LengthMoveBubbleTotal(), PathLength(expected), 2e-3f);
  EXPECT_TRUE(Cannon().Aim().BubblesFoundFinal().empty());

  finger.Release(AimToTopAt(k.xAtTop));
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  game::Bubble* landed = game.At(k.cell);
  ASSERT_NE(landed, nullptr) << "the shot did not land where the line ended";
  EXPECT_EQ(landed->BehaviourId(), 2);
  EXPECT_EQ(landed->Index(), k.cell);
  EXPECT_TRUE(Near(landed->GetNode().Position(), CellAt(k.cell)));
  EXPECT_EQ(Session().BulletCount(), 29);
}

INSTANTIATE_TEST_SUITE_P(Paths, AimToTheTop,
                         testing::Values(TopCase{"Straight", 1.2f, 0, 7}, TopCase{"OneBounce", 5.0f, 1, 5},
                                         TopCase{"TwoBounces", 9.3f, 2, 3}, TopCase{"LeftTwoBounces", -10.3f, 2, 5}),
                         [](const testing::TestParamInfo<TopCase>& p) { return p.param.name; });

// A steep path off the right wall meets the top wall at x = 0.115, above
// cell 5, but crosses the top row 0.55 to the side of cell 5's centre.
struct TakenTopCase {
  std::string name;
  int idInCell5;
  int landing;
  bool cell5Stays;
};

class AimToATakenTopCell : public testing::TestWithParam<TakenTopCase> {};

TEST_P(AimToATakenTopCell, TheShotTakesAFreeTopCellAndLeavesNoBubbleOffTheGrid) {
  const TakenTopCase& k = GetParam();
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, {{5, 0, k.idInCell5}, {10, 0, 3}}));
  Bubble* before = game.At(5);
  Pointer finger(game);
  finger.Press(AimWithSlope(0.6f));
  ASSERT_EQ(Cannon().Aim().PointsMoveBubble().size(), 3u);
  ASSERT_NEAR(Cannon().Aim().PointsMoveBubble()[1].x, kMaxRight, 1e-4f);
  ASSERT_TRUE(Cannon().Aim().BubblesFoundFinal().empty()) << "the path passes cell 5 by";
  EXPECT_EQ(Cannon().Aim().IndexOnGrid(), k.landing);
  EXPECT_TRUE(Near(Cannon().Aim().PointsMoveBubble().back(), CellAt(k.landing)));
  finger.Release(AimWithSlope(0.6f));
  ASSERT_TRUE(finger.WaitUntil([&] { return shoot_test::TurnOver(game); }));
  Bubble* shot = Cannon().shootContainer->BubbleShot();
  EXPECT_EQ(game.At(k.landing), shot);
  EXPECT_EQ(before->IsActive(), k.cell5Stays);
  EXPECT_EQ(game.At(5) == before, k.cell5Stays);
}

INSTANTIATE_TEST_SUITE_P(Cells, AimToATakenTopCell,
                         testing::Values(TakenTopCase{"ByAColourBubble", 2, 6, true},
                                         TakenTopCase{"ByAnAirBubble", B::TYPE_AIR, 5, false}),
                         [](const testing::TestParamInfo<TakenTopCase>& p) { return p.param.name; });

TEST(AimPath, ANearlyLevelAimBouncesManyTimesAndTheDotsStopAtThePoolSize) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  // Just above the marker, at the screen's edge.
  finger.Press({2.8f, -3.28f, 0.0f});
  ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
  const auto& points = Cannon().Aim().PointsMoveBubble();
  ASSERT_GE(points.size(), 12u);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, i % 2 == 1 ? kMaxRight : kMinLeft, 1e-4f) << "bounce " << i;
    EXPECT_GT(points[i].y, points[i - 1].y) << "bounce " << i;
  }
  ASSERT_EQ(Cannon().Aim().aimObjects.size(), 48u);
  EXPECT_EQ(Cannon().Aim().ShownAimObjects(), 48);
  // Every dot lies on the folded path, half a unit after the one before.
  const std::vector<Vec3> path(points.begin(), points.end() - 1);
  for (game::AimObject* dot : ShownDots()) {
    EXPECT_LT(DistanceToPath(dot->GetNode().Position(), path), 1e-3f);
    EXPECT_EQ(dot->position, dot->GetNode().Position());
  }
}

TEST(AimPath, AnAimFlatterThanTheLeastAngleIsRaisedToItAndThePathReachesTheTop) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side);
    // Far off the screen's side, a hair above the muzzle: all but level.
    finger.Press({side * 1e9f, kMuzzle.y + 5.6f, 0.0f});
    ASSERT_TRUE(Cannon().Aim().IsShowLineShot());
    const auto& points = Cannon().Aim().PointsMoveBubble();
    ASSERT_GE(points.size(), 3u);
    const Vec3 first = points[1] - points[0];
    const float degrees = std::atan2(first.y, std::fabs(first.x)) * 57.29578f;
    EXPECT_NEAR(degrees, game::CannonAim::kMinAimDegrees, 1e-3f);
    EXPECT_LE(points.size(), static_cast<std::size_t>(game::CannonAim::kMaxBounces) + 2);
    // It climbs wall to wall and ends at the top: in a top-row cell, or
    // beside the one bubble up there.
    EXPECT_GE(points.back().y, CellAt(11).y - 1e-3f);
    EXPECT_GE(Cannon().Aim().IndexOnGrid(), 0);
    EXPECT_LT(Cannon().Aim().IndexOnGrid(), 22);
    // Below the marker the line goes, and letting go there fires nothing.
    finger.Move({0.0f, kMuzzle.y - 1.0f, 0.0f});
    finger.Release({0.0f, kMuzzle.y - 1.0f, 0.0f});
  }
}

TEST(AimPath, DotsAreLaidHalfAUnitApartAndCreepForwardWithTheMarch) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  // Straight up: the top wall is reached at x = 0 and the end snaps into cell 5.
  finger.Press({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 5);
  const float length = Vec3::Distance(kMuzzle, CellAt(5));
  const int count = static_cast<int>((length + 0.3f) * 2.0f);
  EXPECT_EQ(Cannon().Aim().ShownAimObjects(), count);
  const float t = game::AimObject::t;
  ASSERT_GT(t, 0.0f);
  for (int i = 0; i < count; ++i) {
    const Vec3 at = Cannon().Aim().aimObjects[static_cast<std::size_t>(i)]->GetNode().Position();
    EXPECT_TRUE(Near(at, {0.0f, kMuzzle.y + 0.5f * static_cast<float>(i) + t, 0.0f})) << "dot " << i;
  }
  // The march cycles every half second, all dots in step.
  finger.Move({0.0f, 0.0f, 0.0f});
  const float later = game::AimObject::t;
  EXPECT_NEAR(later, t + 1.0f / 60.0f >= game::AimObject::maxT ? 0.0f : t + 1.0f / 60.0f, 1e-6f);
}

game::LevelJSON RotatingLevel(const std::vector<Extra>& cells) {
  game::LevelJSON level = shoot_test::Level({}, cells);
  level.target_bubbles = {0, 1, 0, 0};  // a dog level that turns
  return level;
}

TEST(AimPath, ARotatingLevelBouncesOffTheTopAndCanLeaveAtTheBottom) {
  GameFixture game;
  shoot_test::Start(game, RotatingLevel({{0, 0, 2}, {1, 0, 2}}));
  ASSERT_TRUE(game.Grid().IsGridRotation());
  Pointer finger(game);
  const float s = 0.2f / 3.6f;
  finger.Press(AimWithSlope(s));
  const auto& points = Cannon().Aim().PointsMoveBubble();
  ASSERT_EQ(points.size(), 3u);
  const float topX = s * (kMaxTop - kMuzzle.y);
  EXPECT_TRUE(Near(points[1], {topX, kMaxTop, 0.0f}, 1e-3f));
  EXPECT_TRUE(Near(points[2], {topX + s * (kMaxTop - kMinBot), kMinBot, 0.0f}, 1e-3f));
  EXPECT_EQ(Cannon().Aim().IndexOnGrid(), 0) << "left as the preview began";
  // The dots fold at the top wall of a turning grid.
  for (game::AimObject* dot : ShownDots()) EXPECT_LE(dot->GetNode().Position().y, kMaxTop + 1e-4f);
}

TEST(AimPath, ABubbleWithNoFreeNeighbourNearTheCutEndsThePathAtTheCut) {
  GameFixture game;
  // In a turning grid the path comes down onto the top row from above, where
  // a top-row bubble has no cells.
  shoot_test::Start(game, RotatingLevel({{9, 0, 2}}));
  Pointer finger(game);
  finger.Press(AimWithSlope(0.35f));
  const auto& points = Cannon().Aim().PointsMoveBubble();
  ASSERT_EQ(points.size(), 4u) << "right wall, top wall, then the bubble";
  EXPECT_NEAR(points[1].x, kMaxRight, 1e-4f);
  EXPECT_NEAR(points[2].y, kMaxTop, 1e-4f);
  EXPECT_EQ(Cannon().Aim().IndexOnGrid(), -1);
  const auto& found = Cannon().Aim().BubblesFoundFinal();
  ASSERT_FALSE(found.empty());
  const BubbleFound& hit = *found.back();
  EXPECT_EQ(hit.bubble, game.At(9));
  EXPECT_TRUE(Near(points.back(), hit.positionCut));
  EXPECT_NEAR(Vec3::Distance(points.back(), CellAt(9)), 0.4f, 1e-4f);
  EXPECT_GT(points.back().y, CellAt(9).y);
}

struct AirCase {
  std::string name;
  std::vector<Extra> cells;
  float xAtTop;
  int air;
  int solid;
};

class AimThroughAir : public testing::TestWithParam<AirCase> {};

TEST_P(AimThroughAir, ListsTheAirWithTheTimeTheShotReachesIt) {
  const AirCase& k = GetParam();
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({}, k.cells));
  Pointer finger(game);
  finger.Press(AimToTopAt(k.xAtTop));
  const auto& found = Cannon().Aim().BubblesFoundFinal();
  const auto air = std::find_if(found.begin(), found.end(), [&](const auto& f) { return f->indexBubble == k.air; });
  ASSERT_NE(air, found.end());
  ASSERT_EQ(found.back()->indexBubble, k.solid) << "the air does not stop the line";

  // The segment the air lies on, and the distance flown before it.
  const std::vector<Vec3> path = FoldedPathToTop(k.xAtTop);
  const Vec3 start = path[path.size() - 2];
  const Vec3 dir = (path.back() - start) * (1.0f / Vec3::Distance(path.back(), start));
  const float before = PathLength(std::vector<Vec3>(path.begin(), path.end() - 1));
  const Vec3 c = CellAt(k.air);
  const float along = (c.x - start.x) * dir.x + (c.y - start.y) * dir.y;
  const float across = (c.x - start.x) * dir.y - (c.y - start.y) * dir.x;
  const float range = along - std::sqrt(0.16f - across * across);
  EXPECT_NEAR((*air)->rangeToOrigin, range, 2e-3f);
  EXPECT_NEAR((*air)->timeToCut, (before + range) / kSpeed, 2e-4f);
  EXPECT_GT(found.back()->timeToCut, (*air)->timeToCut);
}

constexpr int kAir = B::TYPE_AIR;

INSTANTIATE_TEST_SUITE_P(Paths, AimThroughAir,
                         testing::Values(AirCase{"FirstSegment", {{10, 0, 2}, {5, 0, 1}, {5, 2, kAir}}, 0.2f, 27, 5},
                                         AirCase{"AfterABounce", {{10, 0, 2}, {6, 0, 1}, {7, 2, kAir}}, 5.0f, 29, 6}),
                         [](const testing::TestParamInfo<AirCase>& p) { return p.param.name; });

// ---- the booster's markers ------------------------------------------------------

std::vector<engine::Node*> ShownMarkers() {
  std::vector<engine::Node*> shown;
  for (const auto* list : {&Cannon().Aim().EffectsFocus1(), &Cannon().Aim().EffectsFocus2()}) {
    for (engine::Node* m : *list) {
      if (m->ActiveSelf()) shown.push_back(m);
    }
  }
  return shown;
}

// Every shown marker stands on one of the previewed positions, one each.
void ExpectMarkersOnTheirPositions() {
  std::vector<Vec3> wanted = Cannon().Aim().PositionsEffectFocus1();
  wanted.insert(wanted.end(), Cannon().Aim().PositionsEffectFocus2().begin(),
                Cannon().Aim().PositionsEffectFocus2().end());
  const auto shown = ShownMarkers();
  ASSERT_EQ(shown.size(), wanted.size());
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(Near(shown[i]->Position(), wanted[i])) << "marker " << i;
}

TEST(AimBooster, MarkersMoveOnlyWhenTheLandingCellChanges) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222222222"}));
  Pointer finger(game);
  ASSERT_TRUE(Cannon().CanEquipItemSupport(B::TYPE_FIRE));
  Cannon().WaitingSupportCharacter();
  Cannon().EquipItemSupport(B::TYPE_FIRE, {2.0f, -3.0f, 0.0f});
  ASSERT_TRUE(finger.WaitUntil([] { return Cannon().IsCanShoot(); }, 60));
  ASSERT_EQ(Cannon().BulletIds().front(), B::TYPE_FIRE);

  // Just right of straight up the line meets cell 5 and lands in 16.
  finger.Press(AimWithSlope(0.1f / 3.6f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 16);
  EXPECT_EQ(Cannon().Aim().LastIndexOnGrid(), 16);
  ASSERT_FALSE(Cannon().Aim().PositionsEffectFocus2().empty());
  EXPECT_TRUE(Near(Cannon().Aim().PositionsEffectFocus2().front(), CellAt(16))) << "the first empty one is the landing";
  ExpectMarkersOnTheirPositions();

  // Moved aside by hand: a preview that lands in the same cell leaves them.
  const Vec3 aside{9.0f, 9.0f, 0.0f};
  for (engine::Node* m : ShownMarkers()) m->SetPosition(aside);
  finger.Move(AimWithSlope(0.08f / 3.6f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 16);
  for (engine::Node* m : ShownMarkers()) EXPECT_EQ(m->Position(), aside);

  // Another cell: they are placed again.
  finger.Move(AimWithSlope(-0.1f / 3.6f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 15);
  EXPECT_TRUE(Near(Cannon().Aim().PositionsEffectFocus2().front(), CellAt(15)));
  ExpectMarkersOnTheirPositions();

  // Taking the line away hides them and forgets the cell, so the same cell
  // places them again.
  for (engine::Node* m : ShownMarkers()) m->SetPosition(aside);
  finger.Move({0.0f, -3.4f, 0.0f});
  EXPECT_EQ(Cannon().Aim().LastIndexOnGrid(), -1000);
  EXPECT_TRUE(ShownMarkers().empty());
  finger.Move(AimWithSlope(-0.1f / 3.6f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 15);
  ExpectMarkersOnTheirPositions();
}

TEST(AimBooster, APlainBulletPlacesNoMarkers) {
  GameFixture game;
  shoot_test::Start(game, shoot_test::Level({"22222222222"}));
  Pointer finger(game);
  finger.Press(AimWithSlope(0.1f / 3.6f));
  ASSERT_EQ(Cannon().Aim().IndexOnGrid(), 16);
  EXPECT_TRUE(ShownMarkers().empty());
  EXPECT_EQ(Cannon().Aim().LastIndexOnGrid(), -1000);
}

// ---- the dog's lean -------------------------------------------------------------

float LeanOfBone() {
  const engine::Bone* bone = Cannon().Dog().figure->GetSkeleton().FindBone(Cannon().Dog().leanBone);
  return bone != nullptr ? bone->WorldRotation() : -1.0f;
}

float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

TEST(AimLean, TheDogLeansASixthOfTheSidewaysAim) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  const Vec3 w{2.0f, 0.0f, 0.0f};
  finger.Press(w);
  const engine::Bone* bone = Cannon().Dog().figure->GetSkeleton().FindBone(Cannon().Dog().leanBone);
  ASSERT_NE(bone, nullptr);
  const engine::Vec2 b = Cannon().Dog().figure->GetNode().TransformPoint(bone->WorldPosition());
  const float expected = std::atan2(w.y - b.y, (w.x - b.x) / 6.0f) * 57.29578f;
  EXPECT_NEAR(Cannon().Dog().LeanAngle(), expected, 1e-3f);
  EXPECT_LT(Cannon().Dog().LeanAngle(), 89.0f);
  EXPECT_EQ(Cannon().Dog().State(), AnimationDogState::Aim);
  // The skeleton poses at the start of the next frame with the lean of this one.
  finger.Wait(3);
  finger.Move(w);
  const float lean = Cannon().Dog().LeanAngle();
  finger.Move(w);
  EXPECT_NEAR(Wrap(LeanOfBone()), Wrap(lean), 1e-3f) << "the bone carries the lean";
}

enum class EndOfAim { SlideBelow, Shot };

class AimLeanReturn : public testing::TestWithParam<EndOfAim> {};

TEST_P(AimLeanReturn, TheBoneIsUprightAgainWithinAQuarterSecond) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  finger.Press({2.0f, 0.0f, 0.0f});
  const float leaning = Cannon().Dog().LeanAngle();
  ASSERT_LT(leaning, 89.0f);
  if (GetParam() == EndOfAim::SlideBelow) {
    finger.Move({2.0f, -3.4f, 0.0f});
  } else {
    finger.Release({2.0f, 0.0f, 0.0f});
    finger.Wait(10);
    EXPECT_EQ(Cannon().Dog().LeanAngle(), leaning) << "no return before the shooting animation ends";
    ASSERT_TRUE(finger.WaitUntil([] { return Cannon().Dog().State() != AnimationDogState::Shoot; }, 60));
  }
  // Started in that frame: after 14 more the quarter second is up.
  finger.Wait(6);
  EXPECT_GT(Cannon().Dog().LeanAngle(), leaning);
  EXPECT_LT(Cannon().Dog().LeanAngle(), 90.0f);
  finger.Wait(8);
  EXPECT_NEAR(Cannon().Dog().LeanAngle(), 90.0f, 1e-3f);
  finger.Wait(1);
  EXPECT_EQ(Cannon().Dog().LeanAngle(), 90.0f);
  finger.Wait(1);
  EXPECT_NEAR(Wrap(LeanOfBone()), 90.0f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Ends, AimLeanReturn, testing::Values(EndOfAim::SlideBelow, EndOfAim::Shot));

TEST(AimLean, ANewAimStopsTheReturn) {
  GameFixture game;
  shoot_test::Start(game, OpenField());
  Pointer finger(game);
  finger.Press({2.0f, 0.0f, 0.0f});
  const float leaning = Cannon().Dog().LeanAngle();
  finger.Move({2.0f, -3.4f, 0.0f});
  finger.Wait(3);
  ASSERT_GT(Cannon().Dog().LeanAngle(), leaning);
  finger.Move({2.0f, 0.0f, 0.0f});
  // The lean follows the dog's own sway a little; the return would take it to 90.
  EXPECT_NEAR(Cannon().Dog().LeanAngle(), leaning, 0.1f);
  finger.Wait(20);
  EXPECT_NEAR(Cannon().Dog().LeanAngle(), leaning, 0.1f) << "the old return went on";
}

}  // namespace
