#pragma once

#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 2D affine map: p' = [a b; c d] p + (tx, ty). Bones chain these from the
// skeleton's root outwards; the renderer takes the last one to place a picture.
struct Affine2 {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
  static constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

  // Translate, then rotate (degrees, counter-clockwise), then scale: the order
  // in which a bone's local pose reads.
  static Affine2 FromPose(float x, float y, float degrees, float scaleX, float scaleY) {
    const float r = degrees * kDegToRad;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs * scaleX, -sn * scaleY, sn * scaleX, cs * scaleY, x, y};
  }

  // this * local: local applied first.
  Affine2 operator*(const Affine2& l) const {
    return {a * l.a + b * l.c, a * l.b + b * l.d,        c * l.a + d * l.c,
            c * l.b + d * l.d, a * l.tx + b * l.ty + tx, c * l.tx + d * l.ty + ty};
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // A direction: the linear part only.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }

  float Determinant() const { return a * d - b * c; }
  // The identity when the map is singular (a bone scaled to zero), so callers
  // never divide by zero.
  Affine2 Inverse() const {
    const float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (b * ty - d * tx) * inv, (c * tx - a * ty) * inv};
  }

  Vec2 Translation() const { return {tx, ty}; }
  // Direction of the mapped x axis, in degrees.
  float Rotation() const { return std::atan2(c, a) * kRadToDeg; }
  float ScaleX() const { return std::sqrt(a * a + c * c); }
  // Negative when the map mirrors.
  float ScaleY() const {
    const float s = std::sqrt(b * b + d * d);
    return Determinant() < 0.0f ? -s : s;
  }
};

}  // namespace engine
