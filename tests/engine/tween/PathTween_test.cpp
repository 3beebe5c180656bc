/*
 * Plays path tweens frame by frame and compares the node's position or rotation with values worked
 * out by hand. A test places a node, starts a Path or LocalPath on the fixture's tween manager,
 * advances time with Steps and then reads the node. Time runs at 60 frames a second, so a
 * one-second path is halfway at frame 30. Tests that play several paths in a loop share one node,
 * so the last path must be over or killed before the node is put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::PathOptions;
using engine::PathType;
using engine::Tween;
using engine::Vec3;
using tween_test::ExpectVec;
using tween_test::TweenFixture;

class PathTweenTest : public TweenFixture {
 protected:
  // With linear ease, progress equals elapsed time: frame 15 of a one-second path is a quarter of
  // its length. Another default would break the expected positions below.
  PathTweenTest() { tweens.SetDefaultEase(Ease::Linear); }
};

TEST_F(PathTweenTest, AStraightThreePointPathHitsTheMiddleAtHalfTime) {
  struct Row {
    PathType type;
    int frames;
    Vec3 expected;
  };
  const Row rows[] = {
      {PathType::Linear, 15, {2.5f, 0, 0}},   {PathType::Linear, 30, {5, 0, 0}},
      {PathType::Linear, 60, {10, 0, 0}},     {PathType::CatmullRom, 15, {2.5f, 0, 0}},
      {PathType::CatmullRom, 30, {5, 0, 0}},  {PathType::CatmullRom, 45, {7.5f, 0, 0}},
      {PathType::CatmullRom, 60, {10, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << (r.type == PathType::Linear ? "linear" : "catmull-rom") << " at " << r.frames);
    node.SetPosition({});
    // The path starts at the node; the waypoints follow.
    Tween t = tweens.Path(node, {{5, 0, 0}, {10, 0, 0}}, 1.0f, {.type = r.type});
    Steps(r.frames);
    ExpectVec(node.Position(), r.expected, 1e-3f);
    // Rows of 15, 30 or 45 frames leave the path unfinished; without the kill it would go on
    // moving the node during the next row.
    t.Kill();
  }
}

TEST_F(PathTweenTest, ASymmetricBendIsAtItsApexAtHalfTime) {
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    node.SetPosition({});
    tweens.Path(node, {{5, 5, 0}, {10, 0, 0}}, 1.0f, {.type = type});
    Steps(30);
    ExpectVec(node.Position(), {5, 5, 0}, 1e-3f);
    Steps(30);
    // Tolerance 0: the end must be the last waypoint itself, with no rounding left over from
    // walking the curve.
    ExpectVec(node.Position(), {10, 0, 0}, 0);
  }
}

TEST_F(PathTweenTest, ABentPathPassesThroughEveryControlPointInOrder) {
  const std::vector<Vec3> waypoints = {{1, 3, 0}, {1.5f, 3.2f, 0}, {6, -2, 1}, {8, 0, 0}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    SCOPED_TRACE(type == PathType::Linear ? "linear" : "catmull-rom");
    node.SetPosition({});
    // Slow, so one frame moves the node less than 0.02.
    tweens.Path(node, waypoints, 20.0f, {.type = type});
    std::vector<float> closest(waypoints.size(), 1e9f);
    std::vector<int> when(waypoints.size(), -1);
    for (int f = 1; f <= 1200; ++f) {
      Steps(1);
      for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const float d = Vec3::Distance(node.Position(), waypoints[i]);
        // The strict comparison keeps the first frame of closest approach, so the order check
        // below compares single, definite frames.
        if (d < closest[i]) {
          closest[i] = d;
          when[i] = f;
        }
      }
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
      // With steps under 0.02, some frame falls within half a step, 0.01, of any point the path
      // really passes through.
      EXPECT_LT(closest[i], 0.01f) << "point " << i;
      if (i > 0) {
        EXPECT_GT(when[i], when[i - 1]);
      }
    }
    ExpectVec(node.Position(), waypoints.back(), 0);
  }
}

TEST_F(PathTweenTest, SpeedAlongACurveIsEven) {
  tweens.Path(node, {{2, 6, 0}, {9, 7, 0}, {10, 0, 0}, {4, -3, 0}}, 1.0f, {.type = PathType::CatmullRom});
  std::vector<float> steps;
  Vec3 last = node.Position();
  for (int f = 0; f < 60; ++f) {
    Steps(1);
    steps.push_back(Vec3::Distance(last, node.Position()));
    last = node.Position();
  }
  const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
  // The waypoints are unevenly spaced, so giving each segment equal time would make the steps
  // differ widely. The longest may exceed the shortest by only 0.5%.
  EXPECT_LT(*hi / *lo, 1.005f);
}

TEST_F(PathTweenTest, LocalPathsMoveInTheParentsSpace) {
  Node& parent = rt.CreateNode("parent");
  parent.SetPosition({100, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  Node& child = rt.CreateNode("child", &parent);
  tweens.LocalPath(child, {{0, 10, 0}}, 1.0f);
  Steps(30);
  ExpectVec(child.LocalPosition(), {0, 5, 0});
  // The parent's scale and position apply on top of the local path: x is 100 + 2 * 0, y is 0 + 2 *
  // 5 = 10.
  ExpectVec(child.Position(), {100, 10, 0});
}

TEST_F(PathTweenTest, OrientTurnsTheNodeAlongTheWay) {
  struct Row {
    Vec3 to;
    float offset;
    float expectedDegrees;
  };
  // Headings are in degrees from the x axis, counter-clockwise, and the offset is added: straight
  // up is 90, and with -90 it becomes 0.
  const Row rows[] = {{{0, 10, 0}, 0, 90}, {{0, 10, 0}, -90, 0}, {{-5, 0, 0}, 0, 180}, {{3, 3, 0}, 0, 45}};
  for (const Row& r : rows) {
    node.SetPosition({});
    node.SetRotation(0);
    Tween t = tweens.Path(node, {r.to}, 1.0f, {.orient = true, .orientOffset = r.offset});
    Steps(10);
    EXPECT_NEAR(node.Rotation(), r.expectedDegrees, 1e-3f);
    t.Kill();
  }
  // Along a curve the heading turns with it: up the rise, down the fall.
  node.SetPosition({});
  tweens.Path(node, {{5, 5, 0}, {10, 0, 0}}, 1.0f, {.type = PathType::CatmullRom, .orient = true});
  // Frame 3 is on the rise, frame 30 at the level apex and frame 57 on the fall.
  Steps(3);
  EXPECT_GT(node.Rotation(), 20.0f);
  Steps(27);
  EXPECT_NEAR(node.Rotation(), 0.0f, 2.0f);
  Steps(27);
  EXPECT_LT(node.Rotation(), -20.0f);
}

TEST_F(PathTweenTest, RelativeWaypointsAreOffsetsFromTheStart) {
  node.SetPosition({3, 3, 0});
  // Both offsets count from the start at (3,3), giving (4,3) and (4,4). Chained one onto the other
  // they would end at (5,4).
  tweens.Path(node, {{1, 0, 0}, {1, 1, 0}}, 1.0f).SetRelative();
  Steps(30);
  ExpectVec(node.Position(), {4, 3, 0});
  Steps(30);
  ExpectVec(node.Position(), {4, 4, 0});
}

TEST_F(PathTweenTest, ThePathStartsWhereTheNodeIsWhenTheDelayEnds) {
  tweens.Path(node, {{10, 0, 0}}, 1.0f).SetDelay(0.5f);
  Steps(10);
  node.SetPosition({-10, 0, 0});
  Steps(50);
  // The delay ends at frame 30, after the node was moved to -10, so frame 60 is halfway from -10
  // to 10. A start taken at creation would give 5.
  ExpectVec(node.Position(), {0, 0, 0}, 1e-3f);
}

TEST_F(PathTweenTest, APushWobblesAndSettlesBackExactly) {
  // A bubble's nudge: p, p + 0.15 d, p - 0.1 d, p + 0.05 d, p + 0.025 d, p, linear, local.
  const Vec3 p{2, 3, 0};
  const Vec3 d{1, 0.5f, 0};
  node.SetLocalPosition(p);
  // The first point is the node's own position, so the path opens with a segment of zero length.
  const std::vector<Vec3> points = {p, p + d * 0.15f, p - d * 0.1f, p + d * 0.05f, p + d * 0.025f, p};
  tweens.LocalPath(node, points, 0.3f, {.type = PathType::Linear, .resolution = 10});
  float furthest = 0;
  for (int f = 0; f < 18; ++f) {
    Steps(1);
    furthest = std::max(furthest, engine::Vec2::Dot(node.LocalPosition().XY() - p.XY(), d.XY().Normalized()));
  }
  // The peak is 0.15 * 1.118 = 0.168, but falls at frame 4.5, between two samples. The path is
  // 0.67 long over 18 frames, so the nearest sample is about 0.019 short of it, just inside the
  // tolerance.
  EXPECT_NEAR(furthest, 0.15f * d.Length(), 0.02f);
  ExpectVec(node.LocalPosition(), p, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
