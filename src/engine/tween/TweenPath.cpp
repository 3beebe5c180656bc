/*
 * Turns a list of points into one cubic per gap between them, plus a table of pieces with running
 * distances, and answers queries by distance. Build fills the points, then the segments, then has
 * AddSamples measure the segments in order, which keeps the table sorted. A query goes through
 * Sample: Locate finds the piece and curve parameter for the distance, then the cubic and, if
 * asked, its derivative are evaluated there. Locate stores its last piece in hint_ even in const
 * calls, so simultaneous queries on one path need outside locking.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Points closer than this are one point.
constexpr float kMergeDistance = 1e-5f;

}  // namespace

void TweenPath::Clear() {
  points_.clear();
  segments_.clear();
  samples_.clear();
  firstSample_.clear();
  hint_ = 0;
}

void TweenPath::Build(std::span<const Vec3> points, PathType type, int resolution) {
  Clear();
  type_ = type;
  const int perSegment = type == PathType::Linear ? 1 : std::clamp(resolution, 1, 1000);
  for (const Vec3& p : points) {
    // The test is against the last point kept, so a path may still return to an earlier point, and
    // a run of tiny steps counts once it adds up.
    if (points_.empty() || Vec3::Distance(p, points_.back()) > kMergeDistance) points_.push_back(p);
  }
  if (points_.size() < 2) return;

  const std::size_t n = points_.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec3 p1 = points_[i];
    const Vec3 p2 = points_[i + 1];
    if (type == PathType::Linear) {
      segments_.push_back({Vec3{}, Vec3{}, p2 - p1, p1});
      continue;
    }
    // Mirroring makes t01 equal t12, which reduces m1 to the plain chord: p1 = 0 and p2 = 2 on one
    // axis give p0 = -2 and m1 = 2.
    const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
    const Vec3 p3 = i + 2 < n ? points_[i + 2] : p2 * 2.0f - p1;
    // Centripetal knot spacing: the square root of each chord (all > 0 after merging).
    const float t01 = std::sqrt(Vec3::Distance(p0, p1));
    const float t12 = std::sqrt(Vec3::Distance(p1, p2));
    const float t23 = std::sqrt(Vec3::Distance(p2, p3));
    // Tangents of the Barry-Goldman curve, scaled to the segment's knot span.
    const Vec3 m1 = (p2 - p1) + ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12)) * t12;
    const Vec3 m2 = (p2 - p1) + ((p3 - p2) / t23 - (p3 - p1) / (t12 + t23)) * t12;
    // Hermite form: u = 0 gives p1 with slope m1, u = 1 gives p2 with slope m2.
    segments_.push_back({(p1 - p2) * 2.0f + m1 + m2, (p2 - p1) * 3.0f - m1 * 2.0f - m2, m1, p1});
  }

  for (std::uint32_t i = 0; i < segments_.size(); ++i) {
    firstSample_.push_back(static_cast<std::uint32_t>(samples_.size()));
    const float h = 1.0f / static_cast<float>(perSegment);
    for (int k = 0; k < perSegment; ++k) {
      // The last piece ends at exactly 1, not a rounded product, because Sample compares u with 1
      // to return the stored point.
      AddSamples(i, static_cast<float>(k) * h, k + 1 == perSegment ? 1.0f : static_cast<float>(k + 1) * h, 0);
    }
  }
  // This closing entry makes the table as long as points_, which DistanceAtPoint relies on.
  firstSample_.push_back(static_cast<std::uint32_t>(samples_.size()));
}

void TweenPath::AddSamples(std::uint32_t segment, float u0, float u1, int depth) {
  // Split where the speed changes by more than a fifth across the sample (a
  // tight turn): there one cubic would model the arc length badly.
  constexpr int kMaxDepth = 8;
  constexpr float kMaxSpeedRatio = 1.2f;
  const Segment& seg = segments_[segment];
  const float v0 = Derivative(seg, u0).Length();
  const float v1 = Derivative(seg, u1).Length();
  const float um = (u0 + u1) / 2.0f;
  const float vm = Derivative(seg, um).Length();
  const float lo = std::min({v0, v1, vm});
  const float hi = std::max({v0, v1, vm});
  // Speeds 10, 11 and 13 split, since 13 > 12. The left half goes first to keep distances
  // ascending, and the depth limit ends the recursion where the speed drops to zero.
  if (depth < kMaxDepth && hi > lo * kMaxSpeedRatio) {
    AddSamples(segment, u0, um, depth + 1);
    AddSamples(segment, um, u1, depth + 1);
    return;
  }
  // Three-point Gauss-Legendre: the speed is smooth over the sample.
  constexpr float kNode = 0.7745966692414834f;  // sqrt(3/5)
  constexpr float kOuter = 5.0f / 9.0f;
  constexpr float kInner = 8.0f / 9.0f;
  const float half = (u1 - u0) / 2.0f;
  // The weights sum to 2, so a constant speed of 6 over u from 0 to 0.5 gives 0.25 * 2 * 6 = 3.
  const float length = half * (kOuter * Derivative(seg, um - kNode * half).Length() + kInner * vm +
                               kOuter * Derivative(seg, um + kNode * half).Length());
  const float start = samples_.empty() ? 0.0f : samples_.back().s1;
  samples_.push_back({start, start + length, u0, u1, v0, v1, segment});
}

void TweenPath::Translate(Vec3 offset) {
  for (Vec3& p : points_) p += offset;
  // Only the constant term moves; derivatives, and so the measured lengths, stay valid.
  for (Segment& s : segments_) s.d += offset;
}

// Needs at least one sample, or last would wrap round; Sample returns early when there are no
// segments.
void TweenPath::Locate(float distance, std::size_t& segment, float& u) const {
  const float s = std::clamp(distance, 0.0f, Length());
  const std::size_t last = samples_.size() - 1;
  std::size_t j = std::min(hint_, last);
  if (!(samples_[j].s0 <= s && s < samples_[j].s1)) {
    if (j < last && samples_[j + 1].s0 <= s && s < samples_[j + 1].s1) {
      ++j;
    } else {
      // The first sample ending beyond s (the last one for s at the very end).
      const auto it =
          std::upper_bound(samples_.begin(), samples_.end(), s, [](float v, const Piece& p) { return v < p.s1; });
      j = std::min(static_cast<std::size_t>(it - samples_.begin()), last);
    }
  }
  hint_ = j;
  const Piece& sample = samples_[j];
  segment = sample.segment;
  const float s0 = sample.s0;
  const float s1 = sample.s1;
  const float span = s1 - s0;
  float w = span > 0.0f ? std::clamp((s - s0) / span, 0.0f, 1.0f) : 0.0f;
  if (w > 0.0f && w < 1.0f) {
    // Arc length over the sample as the cubic Hermite through its two lengths
    // and speeds (taken from the sample's start, for precision far along a
    // long path); a few Newton steps from the straight guess invert it.
    const float h = sample.u1 - sample.u0;
    const float m0 = sample.v0 * h;
    const float m1 = sample.v1 * h;
    const float target = s - s0;
    for (int iteration = 0; iteration < 4; ++iteration) {
      const float w2 = w * w;
      const float w3 = w2 * w;
      const float value = span * (-2 * w3 + 3 * w2) + m0 * (w3 - 2 * w2 + w) + m1 * (w3 - w2);
      const float slope = span * (-6 * w2 + 6 * w) + m0 * (3 * w2 - 4 * w + 1) + m1 * (3 * w2 - 2 * w);
      if (slope <= 1e-12f) break;
      // With span 10, m0 8, m1 12 and target 5, w = 0.5 gives value 4.5 and slope 10, so the next
      // w is 0.55.
      const float next = std::clamp(w - (value - target) / slope, 0.0f, 1.0f);
      const bool settled = std::fabs(next - w) < 1e-6f;
      w = next;
      if (settled) break;
    }
  }
  u = sample.u0 + w * (sample.u1 - sample.u0);
}

Vec3 TweenPath::PointAtDistance(float distance) const {
  Vec3 p;
  Sample(distance, p, nullptr);
  return p;
}

Vec3 TweenPath::DirectionAtDistance(float distance) const {
  Vec3 p;
  Vec3 d;
  Sample(distance, p, &d);
  return d;
}

void TweenPath::Sample(float distance, Vec3& point, Vec3* direction) const {
  if (segments_.empty()) {
    point = points_.empty() ? Vec3{} : points_.front();
    if (direction != nullptr) *direction = {};
    return;
  }
  std::size_t seg = 0;
  float u = 0.0f;
  Locate(distance, seg, u);
  if (u >= 1.0f) {
    // Stored points are returned at segment ends so that waypoints are hit without the cubic's
    // rounding.
    point = points_[seg + 1];
  } else if (u <= 0.0f) {
    point = points_[seg];
  } else {
    point = Evaluate(segments_[seg], u);
  }
  if (direction == nullptr) return;
  const Vec3 d = Derivative(segments_[seg], u);
  const float len = d.Length();
  if (len > 1e-6f) {
    *direction = d / len;
  } else {
    // Where the speed vanishes the chord supplies the direction; merging guarantees it has length.
    const Vec3 chord = points_[seg + 1] - points_[seg];
    *direction = chord / chord.Length();
  }
}

float TweenPath::DistanceAtPoint(std::size_t i) const {
  // Covers the last point, larger indices and a path without segments, whose length is 0.
  if (i + 1 >= firstSample_.size()) return Length();
  return samples_[firstSample_[i]].s0;
}

Vec3 TweenPath::Evaluate(const Segment& s, float u) { return ((s.a * u + s.b) * u + s.c) * u + s.d; }

Vec3 TweenPath::Derivative(const Segment& s, float u) { return (s.a * (3.0f * u) + s.b * 2.0f) * u + s.c; }

}  // namespace engine
