/*
 * Tests how a path is built from points and then read by distance along it. Build must come first,
 * as it measures the curve; PointAtDistance and DirectionAtDistance then take a distance, and
 * PointAt a fraction of the whole length. Straight paths are checked against values worked by
 * hand. Curved ones are checked by their properties: they meet their points, are slightly longer
 * than the chords, and advance evenly.
 */
#include "engine/tween/TweenPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::PathType;
using engine::TweenPath;
using engine::Vec3;

// A failure is reported at these lines rather than at the caller, so the label tells which check
// it was.
void ExpectNear(Vec3 a, Vec3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(TweenPath, LinearPathIsMeasuredExactly) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}};
  TweenPath path;
  path.Build(pts, PathType::Linear);
  // The legs are 5 (a 3-4-5 triangle) and 12 long.
  EXPECT_FLOAT_EQ(path.Length(), 17.0f);
  struct Row {
    float distance;
    Vec3 expected;
  };
  // Distance 11 is 6 into the second leg, hence z = 6. Distances of -1 and 99 are held to the
  // ends.
  const Row rows[] = {{0, {0, 0, 0}},   {2.5f, {1.5f, 2, 0}}, {5, {3, 4, 0}},  {11, {3, 4, 6}},
                      {17, {3, 4, 12}}, {-1, {0, 0, 0}},      {99, {3, 4, 12}}};
  for (const Row& r : rows) ExpectNear(path.PointAtDistance(r.distance), r.expected, 1e-5f, "linear");
  // Directions have unit length: (3, 4) / 5.
  ExpectNear(path.DirectionAtDistance(1), {0.6f, 0.8f, 0}, 1e-5f, "direction on the first leg");
  ExpectNear(path.DirectionAtDistance(12), {0, 0, 1}, 1e-5f, "direction on the second leg");
}

TEST(TweenPath, StraightCatmullRomThroughEvenPointsHitsTheMiddleAtHalfLength) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
  TweenPath path;
  path.Build(pts, PathType::CatmullRom, 10);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    ExpectNear(path.PointAt(f), {10 * f, 0, 0}, 1e-4f, "on the line");
  }
}

TEST(TweenPath, BentCatmullRomPassesThroughEveryPoint) {
  // Unevenly spaced, sharply bent: the case a uniform Catmull-Rom loops on.
  const std::vector<Vec3> pts = {{0, 0, 0}, {1, 3, 0}, {1.2f, 3.1f, 0}, {6, -2, 1}, {8, 0, 0}};
  TweenPath path;
  path.Build(pts, PathType::CatmullRom, 10);
  ASSERT_EQ(path.PointCount(), pts.size());
  // Starts below zero so that the first point, at distance 0, passes the strict comparison.
  float previous = -1.0f;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const float d = path.DistanceAtPoint(i);
    EXPECT_GT(d, previous);
    previous = d;
    ExpectNear(path.PointAtDistance(d), pts[i], 1e-4f, "control point");
  }
  EXPECT_FLOAT_EQ(path.DistanceAtPoint(pts.size() - 1), path.Length());
  // Longer than the polyline through the same points, as a curve must be,
  // yet not by much.
  float chords = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) chords += Vec3::Distance(pts[i - 1], pts[i]);
  EXPECT_GE(path.Length(), chords - 1e-4f);
  // A curve that looped or swung wide between the points would exceed this bound.
  EXPECT_LT(path.Length(), chords * 1.2f);
}

TEST(TweenPath, EvenArcLengthMeansEvenSteps) {
  // A gentle curve, an uneven one, and a hairpin whose apex turns very tightly.
  const std::vector<std::vector<Vec3>> paths = {
      {{0, 0, 0}, {2, 6, 0}, {9, 7, 0}, {10, 0, 0}},
      {{0, 0, 0}, {1, 3, 0}, {1.2f, 3.1f, 0}, {6, -2, 1}, {8, 0, 0}},
      {{0, 0, 0}, {0.3f, 5, 0}, {0.6f, 0, 0}},
  };
  for (const auto& pts : paths) {
    TweenPath path;
    path.Build(pts, PathType::CatmullRom, 10);
    const int steps = 300;
    const float step = path.Length() / steps;
    // Both extremes start beyond any real step, so the first arc replaces them.
    float shortest = 1e9f;
    float longest = 0;
    for (int i = 0; i < steps; ++i) {
      // The arc of each step, by fine chords, so a tight turn does not count as slow.
      float arc = 0;
      for (int k = 0; k < 20; ++k) {
        // Steps are equal in distance, so the arcs must be equal too. One straight chord across
        // the hairpin would cut the corner and look too short; 20 small ones follow the bend.
        arc += Vec3::Distance(path.PointAtDistance(step * (i + k / 20.0f)),
                              path.PointAtDistance(step * (i + (k + 1) / 20.0f)));
      }
      shortest = std::min(shortest, arc);
      longest = std::max(longest, arc);
    }
    EXPECT_GT(shortest, step * 0.995f) << pts.size() << " points";
    EXPECT_LT(longest, step * 1.005f) << pts.size() << " points";
  }
}

TEST(TweenPath, RepeatedPointsMergeAndOnePointIsAStandingPath) {
  const std::vector<Vec3> pts = {{1, 1, 0}, {1, 1, 0}, {4, 5, 0}, {4, 5, 0}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    TweenPath path;
    // Neighbouring duplicates collapse, leaving (1, 1) to (4, 5): length 5, with its middle at
    // (2.5, 3).
    path.Build(pts, type);
    EXPECT_EQ(path.PointCount(), 2u);
    EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);
    ExpectNear(path.PointAt(0.5f), {2.5f, 3, 0}, 1e-4f, "middle");
  }
  // Both points merge into one, so there is no length to divide by and no direction to normalise.
  // The point itself and a zero direction are expected, with no tolerance, which NaN would fail.
  const std::vector<Vec3> one = {{2, 3, 4}, {2, 3, 4}};
  TweenPath still;
  still.Build(one, PathType::CatmullRom);
  EXPECT_EQ(still.Length(), 0.0f);
  ExpectNear(still.PointAt(0.7f), {2, 3, 4}, 0, "standing");
  ExpectNear(still.DirectionAtDistance(0), {}, 0, "no direction");
}

TEST(TweenPath, TranslateMovesEveryPoint) {
  const std::vector<Vec3> pts = {{0, 0, 0}, {1, 2, 0}, {3, 0, 0}};
  TweenPath a;
  TweenPath b;
  a.Build(pts, PathType::CatmullRom);
  b.Build(pts, PathType::CatmullRom);
  b.Translate({10, -1, 2});
  // Sampling by fraction also covers the curve between the points, not just the points that Build
  // was given.
  for (float f : {0.0f, 0.3f, 0.77f, 1.0f}) ExpectNear(b.PointAt(f), a.PointAt(f) + Vec3{10, -1, 2}, 1e-4f, "moved");
}

}  // namespace
