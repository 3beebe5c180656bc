#include "engine/render/TriangleFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

constexpr std::int64_t kSub = 256;  // steps a pixel
constexpr std::int64_t kHalf = kSub / 2;

struct Point {
  std::int64_t x;
  std::int64_t y;
};

// Far beyond any screen, and small enough that edge values fit 64 bits.
constexpr float kReach = 1048576.0f;

Point Snap(Vec2 p) {
  return {std::llround(std::clamp(p.x, -kReach, kReach) * kSub), std::llround(std::clamp(p.y, -kReach, kReach) * kSub)};
}

// Twice the signed area of (a, b, p): which side of a -> b the point lies on.
std::int64_t Edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Of the two triangles that run along an edge in opposite directions, the
// one that owns the pixel centres on it.
bool OwnsEdge(Point a, Point b) {
  const std::int64_t dx = b.x - a.x;
  const std::int64_t dy = b.y - a.y;
  return dy > 0 || (dy == 0 && dx > 0);
}

bool Inside(std::int64_t w, bool owner) { return w > 0 || (w == 0 && owner); }

std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Source over, premultiplied, one pixel.
void Blend(std::uint8_t* d, const Rgba& c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  const std::uint32_t sa = Byte(a);
  if (sa == 0) return;
  const std::uint32_t src[4] = {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), sa};
  const std::uint32_t keep = 255 - sa;
  for (int k = 0; k < 4; ++k) {
    d[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, src[k] + (d[k] * keep + 127) / 255));
  }
}

}  // namespace

void TriangleFill::Fill(Image& frame, const Vec2 (&pixels)[3], const Rgba (&colours)[3]) {
  if (frame.Empty()) return;
  for (const Vec2& p : pixels) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  }
  Point v[3] = {Snap(pixels[0]), Snap(pixels[1]), Snap(pixels[2])};
  Rgba col[3] = {colours[0], colours[1], colours[2]};
  std::int64_t area = Edge(v[0], v[1], v[2]);
  if (area == 0) return;
  // One winding for all, so shared edges run opposite ways.
  if (area < 0) {
    std::swap(v[1], v[2]);
    std::swap(col[1], col[2]);
    area = -area;
  }
  const bool flat = col[0] == col[1] && col[1] == col[2];
  if (flat && col[0].a <= 0.0f) return;

  const int W = frame.Width();
  const int H = frame.Height();
  const std::int64_t minX = std::min({v[0].x, v[1].x, v[2].x});
  const std::int64_t maxX = std::max({v[0].x, v[1].x, v[2].x});
  const std::int64_t minY = std::min({v[0].y, v[1].y, v[2].y});
  const std::int64_t maxY = std::max({v[0].y, v[1].y, v[2].y});
  // Pixels whose centres (x * kSub + kHalf) lie in the box.
  const auto firstCentre = [](std::int64_t lo) {
    const std::int64_t n = lo - kHalf;
    return n >= 0 ? (n + kSub - 1) / kSub : -((-n) / kSub);
  };
  const auto lastCentre = [](std::int64_t hi) {
    const std::int64_t n = hi - kHalf;
    return n >= 0 ? n / kSub : -((-n + kSub - 1) / kSub);
  };
  const int x0 = static_cast<int>(std::max<std::int64_t>(0, firstCentre(minX)));
  const int x1 = static_cast<int>(std::min<std::int64_t>(W - 1, lastCentre(maxX)));
  const int y0 = static_cast<int>(std::max<std::int64_t>(0, firstCentre(minY)));
  const int y1 = static_cast<int>(std::min<std::int64_t>(H - 1, lastCentre(maxY)));
  if (x0 > x1 || y0 > y1) return;

  // Edge i is the one opposite vertex i; its value weighs that vertex.
  const Point from[3] = {v[1], v[2], v[0]};
  const Point to[3] = {v[2], v[0], v[1]};
  bool owner[3];
  std::int64_t stepX[3];
  for (int i = 0; i < 3; ++i) {
    owner[i] = OwnsEdge(from[i], to[i]);
    stepX[i] = -(to[i].y - from[i].y) * kSub;
  }
  const float inverseArea = 1.0f / static_cast<float>(area);
  std::uint8_t* out = frame.Pixels();
  for (int y = y0; y <= y1; ++y) {
    const Point start{x0 * kSub + kHalf, y * kSub + kHalf};
    std::int64_t w[3];
    for (int i = 0; i < 3; ++i) w[i] = Edge(from[i], to[i], start);
    std::uint8_t* d = out + (static_cast<std::size_t>(y) * W + x0) * 4;
    for (int x = x0; x <= x1; ++x, d += 4) {
      if (Inside(w[0], owner[0]) && Inside(w[1], owner[1]) && Inside(w[2], owner[2])) {
        if (flat) {
          Blend(d, col[0]);
        } else {
          const float l0 = static_cast<float>(w[0]) * inverseArea;
          const float l1 = static_cast<float>(w[1]) * inverseArea;
          const float l2 = 1.0f - l0 - l1;
          Blend(d, Rgba{col[0].r * l0 + col[1].r * l1 + col[2].r * l2, col[0].g * l0 + col[1].g * l1 + col[2].g * l2,
                        col[0].b * l0 + col[1].b * l1 + col[2].b * l2, col[0].a * l0 + col[1].a * l1 + col[2].a * l2});
        }
      }
      for (int i = 0; i < 3; ++i) w[i] += stepX[i];
    }
  }
}

}  // namespace engine
