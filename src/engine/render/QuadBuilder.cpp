/*
 * Works out where a shape's corners land in pixels and which texels they show. A quad is an origin
 * and two edge vectors, with texel coordinates and a clip rectangle beside them, so turned and
 * mirrored shapes need no special case. Circles and rounded rectangles take their texels from the
 * shared disc, while sprites use their atlas region. The remaining functions inspect a finished
 * quad or adjust it for sampling.
 */
#include "engine/render/QuadBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kDiscSize = 256;

Image MakeDisc() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kDiscSize) * kDiscSize * 4);
  const float c = kDiscSize * 0.5f;
  const float r = c - 1.0f;  // a clear ring of one texel for bilinear edges
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      const float dx = x + 0.5f - c;
      const float dy = y + 0.5f - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Coverage falls from 1 to 0 across one texel centred on the edge: with r = 127, a distance
      // of 126.5 gives 1, 127 gives 0.5 and 127.5 gives 0.
      const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kDiscSize + x) * 4];
      const auto v = static_cast<std::uint8_t>(std::lround(a * 255.0f));
      p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
    }
  }
  Image disc = Image::FromPremultiplied(px.data(), kDiscSize, kDiscSize);
  disc.BuildMips();
  return disc;
}

TexturedQuad FullClip(TexturedQuad q, float w, float h) {
  q.clipX0 = 0.0f;
  q.clipY0 = 0.0f;
  q.clipX1 = w;
  q.clipY1 = h;
  return q;
}

}  // namespace

const Image& QuadBuilder::Disc() {
  // Built on the first call and kept for the rest of the program, so references to it stay good.
  static const Image disc = MakeDisc();
  return disc;
}

TexturedQuad QuadBuilder::Sprite(const RenderView& view, const AtlasRegion& region, const Affine2& world, Vec2 size) {
  const float hw = size.x * 0.5f;
  const float hh = size.y * 0.5f;
  // Local y points up and pixel y down, so the top edge is at +hh. Three corners are enough, since
  // an affine placement always gives a parallelogram.
  const Vec2 topLeft = view.ToPixels(world.Apply({-hw, hh}));
  const Vec2 topRight = view.ToPixels(world.Apply({hw, hh}));
  const Vec2 bottomLeft = view.ToPixels(world.Apply({-hw, -hh}));
  TexturedQuad q;
  q.origin = topLeft;
  q.axisX = topRight - topLeft;
  q.axisY = bottomLeft - topLeft;
  q.u0 = static_cast<float>(region.x);
  q.v0 = static_cast<float>(region.y);
  q.u1 = static_cast<float>(region.x + region.width);
  q.v1 = static_cast<float>(region.y + region.height);
  q.clipX0 = q.u0;
  q.clipY0 = q.v0;
  q.clipX1 = q.u1;
  q.clipY1 = q.v1;
  return q;
}

TexturedQuad QuadBuilder::Circle(const RenderView& view, Vec2 centre, float radius) {
  // The disc's edge sits one texel in from the picture's border.
  const float scale = kDiscSize / (kDiscSize - 2.0f);
  // The quad is enlarged by 256/254 so that the visible edge lands on the radius asked for: 127
  // pixels gives a half-width of 128, matching the disc's 127 texels plus its border.
  const float r = radius * scale * view.PixelsPerUnit();
  const Vec2 c = view.ToPixels(centre);
  TexturedQuad q;
  q.origin = {c.x - r, c.y - r};
  q.axisX = {2.0f * r, 0.0f};
  q.axisY = {0.0f, 2.0f * r};
  q.u1 = q.v1 = static_cast<float>(kDiscSize);
  return FullClip(q, kDiscSize, kDiscSize);
}

std::array<TexturedQuad, 9> QuadBuilder::RoundedRect(const RenderView& view, Vec2 centre, Vec2 size, float cornerRadius,
                                                     float rotation) {
  const float w = std::fabs(size.x);
  const float h = std::fabs(size.y);
  // A radius over half the shorter side would make the corners overlap. For a 10 by 4 rectangle, 5
  // becomes 2 and the short ends turn into half circles.
  const float r = std::clamp(cornerRadius, 0.0f, std::min(w, h) * 0.5f);
  // The corner pieces show the disc out to its picture border, one texel
  // past its edge, so they reach a little beyond r.
  const float rp = r * kDiscSize / (kDiscSize - 2.0f);
  const float pad = rp - r;
  const float xs[4] = {-w * 0.5f - pad, -w * 0.5f + r, w * 0.5f - r, w * 0.5f + pad};
  const float ys[4] = {h * 0.5f + pad, h * 0.5f - r, -h * 0.5f + r, -h * 0.5f - pad};
  const float half = kDiscSize * 0.5f;
  // The middle column and row have no texel span: both ends sit at 128, the disc's centre line.
  // Stretching them therefore repeats one line of texels, and the centre piece is solid. With r =
  // 0 the outer pieces have no thickness and the centre covers the whole rectangle.
  const float us[4] = {0.0f, half, half, static_cast<float>(kDiscSize)};
  const Affine2 place = Affine2::FromPose(centre.x, centre.y, rotation, 1.0f, 1.0f);
  std::array<TexturedQuad, 9> out{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Vec2 tl = view.ToPixels(place.Apply({xs[col], ys[row]}));
      const Vec2 tr = view.ToPixels(place.Apply({xs[col + 1], ys[row]}));
      const Vec2 bl = view.ToPixels(place.Apply({xs[col], ys[row + 1]}));
      TexturedQuad q;
      q.origin = tl;
      q.axisX = tr - tl;
      q.axisY = bl - tl;
      q.u0 = us[col];
      q.u1 = us[col + 1];
      q.v0 = us[row];
      q.v1 = us[row + 1];
      out[static_cast<std::size_t>(row * 3 + col)] = FullClip(q, kDiscSize, kDiscSize);
    }
  }
  return out;
}

TexturedQuad QuadBuilder::Upright(Vec2 topLeft, int width, int height) {
  TexturedQuad q;
  q.origin = topLeft;
  q.axisX = {static_cast<float>(width), 0.0f};
  q.axisY = {0.0f, static_cast<float>(height)};
  q.u1 = static_cast<float>(width);
  q.v1 = static_cast<float>(height);
  return FullClip(q, static_cast<float>(width), static_cast<float>(height));
}

// The texel spans must be positive too, so a mirrored picture fails, and so does a rounded
// rectangle's stretched piece.
bool QuadBuilder::IsUpright(const TexturedQuad& q) {
  constexpr float kTilt = 1e-3f;
  return std::abs(q.axisX.y) <= kTilt && std::abs(q.axisY.x) <= kTilt && q.axisX.x > 0.0f && q.axisY.y > 0.0f &&
         q.u1 > q.u0 && q.v1 > q.v0;
}

int QuadBuilder::MipLevel(const TexturedQuad& q, int levelCount) {
  if (levelCount <= 1) return 0;
  const float lx = q.axisX.Length();
  const float ly = q.axisY.Length();
  // An edge of almost no length would make the divisions below blow up.
  if (lx < 1e-6f || ly < 1e-6f) return 0;
  // Texels per pixel along each edge; a stretched piece with no texel span
  // (a rounded rectangle's edge) counts only the other way.
  const float rx = std::fabs(q.u1 - q.u0) / lx;
  const float ry = std::fabs(q.v1 - q.v0) / ly;
  const float rho = std::max(rx, ry);
  if (rho <= 1.0f) return 0;
  // Rounding down prefers the sharper level: 3 texels a pixel gives level 1, and 4 gives level 2.
  const int level = static_cast<int>(std::floor(std::log2(rho)));
  return std::clamp(level, 0, levelCount - 1);
}

TexturedQuad QuadBuilder::KeptInsideClip(TexturedQuad q, float texel) {
  if (texel <= 1.0f) return q;
  const float half = 0.5f * texel;
  const auto keep = [half](float& a, float& b, float lo, float hi) {
    if (hi < lo) return;
    // A clip narrower than a texel keeps its middle.
    const float margin = std::min(half, 0.5f * (hi - lo));
    // For texel = 4 and a clip from 10 to 30, coordinates are held within 12 to 28. With a clip
    // only 2 wide the margin drops to 1 and both ends meet in the middle.
    a = std::clamp(a, lo + margin, hi - margin);
    b = std::clamp(b, lo + margin, hi - margin);
  };
  keep(q.u0, q.u1, q.clipX0, q.clipX1);
  keep(q.v0, q.v1, q.clipY0, q.clipY1);
  return q;
}

}  // namespace engine
