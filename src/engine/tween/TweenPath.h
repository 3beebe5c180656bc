#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine {

enum class PathType : std::uint8_t { Linear, CatmullRom };

// How a path tween runs. A node's path starts where the node is when the
// tween starts (after its delay) and goes through the waypoints in order.
struct PathOptions {
  PathType type = PathType::Linear;
  // Samples per segment of the arc-length table of a curve, at least (linear
  // segments are measured exactly; tight turns get finer samples by themselves).
  int resolution = 10;
  // Turn the node's z rotation to the direction of travel, plus orientOffset
  // degrees (art drawn facing up wants -90).
  bool orient = false;
  float orientOffset = 0.0f;
};

// A path through points, measured by arc length so a tween along it moves at
// an even speed: each sample's length is integrated (Gauss-Legendre), samples
// over which the curve's parametric speed changes much are split, and a
// distance is turned back into the curve parameter with the speed at both
// ends of its sample, not by straight interpolation. Catmull-Rom paths are centripetal (alpha = 0.5): they pass
// through every point and, unlike the uniform kind, never loop or cusp when
// the points are unevenly spaced; the ends take mirrored phantom points, so
// the curve leaves the first point heading for the second. Repeated points
// are merged (a zero-length stretch adds nothing). Rebuilding keeps the
// storage, so a pooled path allocates only when it grows.
class TweenPath {
 public:
  void Build(std::span<const Vec3> points, PathType type, int resolution = 10);
  void Clear();
  // Moves the whole path by offset (a relative path placed at its start).
  void Translate(Vec3 offset);

  PathType Type() const { return type_; }
  float Length() const { return samples_.empty() ? 0.0f : samples_.back().s1; }
  // The point at this distance from the start; clamped to the path.
  Vec3 PointAtDistance(float distance) const;
  Vec3 PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }
  // The unit direction of travel there; zero for a path of a single point.
  Vec3 DirectionAtDistance(float distance) const;
  // Both at once (direction only when asked for).
  void Sample(float distance, Vec3& point, Vec3* direction) const;

  // The points after merging repeats, and the distance at which the path
  // passes each.
  std::size_t PointCount() const { return points_.size(); }
  Vec3 Point(std::size_t i) const { return points_[i]; }
  float DistanceAtPoint(std::size_t i) const;

 private:
  // One segment as the cubic a u^3 + b u^2 + c u + d, u in [0, 1].
  struct Segment {
    Vec3 a, b, c, d;
  };

  // A stretch [u0, u1] of one segment: the distances along the path at its
  // ends and the parametric speed |dC/du| there.
  struct Piece {
    float s0, s1;
    float u0, u1;
    float v0, v1;
    std::uint32_t segment;
  };

  void AddSamples(std::uint32_t segment, float u0, float u1, int depth);
  void Locate(float distance, std::size_t& segment, float& u) const;
  static Vec3 Evaluate(const Segment& s, float u);
  static Vec3 Derivative(const Segment& s, float u);

  PathType type_ = PathType::Linear;
  std::vector<Vec3> points_;
  std::vector<Segment> segments_;
  std::vector<Piece> samples_;
  // The first sample of each segment, and the sample count after the last.
  std::vector<std::uint32_t> firstSample_;
  // The sample found last: a tween asks for the same one or the next nearly always.
  mutable std::size_t hint_ = 0;
};

}  // namespace engine
