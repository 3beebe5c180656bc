#include "engine/render/OffscreenRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadBuilder.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TriangleFill.h"

namespace engine {
namespace {

// Picks bytes 0 and 2 of a word and leaves eight free bits above each. Two channels can then be
// multiplied at once by up to 256, as 255 * 256 = 65280 still fits in 16 bits.
constexpr std::uint32_t kMask = 0x00FF00FFu;

// Clamps before the cast, since converting an out-of-range float to a byte is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A pixel as one word: red in the low byte, alpha in the high one (the byte
// order of every machine we run on).
std::uint32_t Load(const std::uint8_t* p) {
  std::uint32_t v;
  // Copying the bytes avoids the alignment and aliasing rules that a pointer cast would break.
  std::memcpy(&v, p, 4);
  return v;
}
void Store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

// Whether every texel of two rows' runs is fully opaque.
bool Opaque(const std::uint8_t* a, const std::uint8_t* b, std::size_t texels) {
  unsigned all = 255;
  for (std::size_t i = 0; i < texels * 4; i += 4) all &= static_cast<unsigned>(a[i + 3] & b[i + 3]);
  return all == 255;
}

// The same with a weight of its own for each byte.
void WeighRows(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* weights, std::uint8_t* out,
               std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto wb = static_cast<std::uint16_t>(weights[i]);
    const auto wa = static_cast<std::uint16_t>(256 - wb);
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb) >> 8);
  }
}

// Each byte of one run weighed against the other's, in 1/256 steps: per
// channel the sums lerp makes two channels at a time, written so the
// compiler can take many bytes at once.
void WeighRows(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t bytes, std::uint32_t w) {
  const auto wb = static_cast<std::uint16_t>(w);
  const auto wa = static_cast<std::uint16_t>(256 - w);
  for (std::size_t i = 0; i < bytes; ++i) {
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * wa + b[i] * wb) >> 8);
  }
}

}  // namespace

// At least one pixel each way, so the frame has pixels to clear and the saved copy has a size
// other than zero.
OffscreenRenderer::OffscreenRenderer(int width, int height) : frame_(std::max(1, width), std::max(1, height)) {}

void OffscreenRenderer::BeginFrame(const RenderView& view, Rgba clear) {
  SetView(view);
  clear_ = clear;
  quadsThisFrame_ = 0;
  const std::uint8_t a = ToByte(clear.a);
  // Stored premultiplied, as the blending expects: half-transparent red (1, 0, 0, 0.5) becomes
  // 128, 0, 0, 128.
  const std::uint8_t px[4] = {ToByte(clear.r * clear.a), ToByte(clear.g * clear.a), ToByte(clear.b * clear.a), a};
  std::uint8_t* p = frame_.Pixels();
  const std::size_t count = static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height());
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    p[0] = px[0];
    p[1] = px[1];
    p[2] = px[2];
    p[3] = px[3];
  }
}

void OffscreenRenderer::DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world,
                                   Vec2 size, Rgba tint) {
  // A region on no page of this atlas draws nothing and is not counted, so the next quad can still
  // be the frame's first.
  if (region.page < 0 || static_cast<std::size_t>(region.page) >= atlas.PageCount()) return;
  Fill(atlas.Page(static_cast<std::size_t>(region.page)), QuadBuilder::Sprite(View(), region, world, size), tint);
}

void OffscreenRenderer::DrawCircle(Vec2 centre, float radius, Rgba colour) {
  // A negative radius would flip both axes, which leaves the determinant positive and would still
  // paint a disc.
  if (radius <= 0.0f) return;
  Fill(QuadBuilder::Disc(), QuadBuilder::Circle(View(), centre, radius), colour);
}

void OffscreenRenderer::DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) {
  // Each piece counts as a quad of its own. Pieces without area, such as the corners at radius 0,
  // are dropped by the determinant test in FillQuad.
  for (const TexturedQuad& q : QuadBuilder::RoundedRect(View(), centre, size, cornerRadius, rotation)) {
    Fill(QuadBuilder::Disc(), q, colour);
  }
}

void OffscreenRenderer::DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) {
  // The line is asked for in whole pixels so that it can be drawn at 1:1: height 0.5 at 100 pixels
  // per unit asks for 50.
  const int px = static_cast<int>(std::lround(height * View().PixelsPerUnit()));
  const Image* line = fonts_.Line(text, px);
  if (line == nullptr) return;
  const Vec2 at = View().ToPixels(position);
  const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Centre ? 0.5f : 1.0f;
  const Vec2 topLeft{std::round(at.x - line->Width() * shift), std::round(at.y - line->Height() * 0.5f)};
  Fill(*line, QuadBuilder::Upright(topLeft, line->Width(), line->Height()), colour);
}

void OffscreenRenderer::DrawTriangles(std::span<const ColouredVertex> vertices,
                                      std::span<const std::uint16_t> indices) {
  // Counted as a draw: the first-quad shortcut must not copy over these.
  ++quadsThisFrame_;
  // One or two indices left over at the end are ignored. Writing i + 2 on the left keeps an empty
  // list from wrapping below zero. Each index has to be a valid position in vertices.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const ColouredVertex& a = vertices[indices[i]];
    const ColouredVertex& b = vertices[indices[i + 1]];
    const ColouredVertex& c = vertices[indices[i + 2]];
    const Vec2 pixels[3] = {View().ToPixels(a.position), View().ToPixels(b.position), View().ToPixels(c.position)};
    const Rgba colours[3] = {a.colour, b.colour, c.colour};
    TriangleFill::Fill(frame_, pixels, colours);
  }
}

void OffscreenRenderer::EndFrame() { fonts_.EndFrame(); }

bool OffscreenRenderer::SameFirst(const FirstQuad& a, const FirstQuad& b) const {
  return SameQuad(a, b) &&
         afterFirst_.size() == static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()) * 4;
}

bool OffscreenRenderer::SameQuad(const FirstQuad& a, const FirstQuad& b) {
  const TexturedQuad& p = a.quad;
  const TexturedQuad& q = b.quad;
  return a.image == b.image && a.tint == b.tint && a.clear == b.clear && p.origin == q.origin && p.axisX == q.axisX &&
         p.axisY == q.axisY && p.u0 == q.u0 && p.v0 == q.v0 && p.u1 == q.u1 && p.v1 == q.v1 && p.clipX0 == q.clipX0 &&
         p.clipY0 == q.clipY0 && p.clipX1 == q.clipX1 && p.clipY1 == q.clipY1;
}

void OffscreenRenderer::Fill(const Image& image, const TexturedQuad& q, Rgba tint) {
  if (image.Empty() || tint.a <= 0.0f) return;
  if (quadsThisFrame_++ == 0) {
    const FirstQuad key{image.Id(), q, tint, clear_};
    if (SameFirst(key, first_)) {
      std::memcpy(frame_.Pixels(), afterFirst_.data(), afterFirst_.size());
      return;
    }
    FillQuad(image, q, tint);
    // Kept once two frames in a row have started alike: a view on the move
    // starts differently every frame, and copying the frame would be waste.
    if (SameQuad(key, lastFirst_)) {
      first_ = key;
      afterFirst_.assign(frame_.Pixels(), frame_.Pixels() + static_cast<std::size_t>(Width()) * Height() * 4);
    }
    lastFirst_ = key;
    return;
  }
  FillQuad(image, q, tint);
}

void OffscreenRenderer::FillQuad(const Image& image, const TexturedQuad& q, Rgba tint) {
  const float det = q.axisX.x * q.axisY.y - q.axisY.x * q.axisX.y;
  if (std::fabs(det) < 1e-6f) return;
  const int level = QuadBuilder::MipLevel(q, image.LevelCount());
  const Image::Level& tex = image.GetLevel(level);
  const float texScale = 1.0f / static_cast<float>(1 << level);

  // Pixel -> (s, t) in the unit square of the quad.
  const float sdx = q.axisY.y / det;
  const float sdy = -q.axisY.x / det;
  const float tdx = -q.axisX.y / det;
  const float tdy = q.axisX.x / det;

  const Vec2 corners[4] = {q.origin, q.origin + q.axisX, q.origin + q.axisY, q.origin + q.axisX + q.axisY};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const int W = Width();
  const int H = Height();
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(H - 1, static_cast<int>(std::ceil(maxY)));
  const int xLo = std::max(0, static_cast<int>(std::floor(minX)));
  const int xHi = std::min(W - 1, static_cast<int>(std::ceil(maxX)));
  if (y0 > y1 || xLo > xHi) return;

  // Texel mapping at the chosen level, and the texels it may touch.
  const float du = (q.u1 - q.u0) * texScale;
  const float dv = (q.v1 - q.v0) * texScale;
  const float ub = q.u0 * texScale - 0.5f;
  const float vb = q.v0 * texScale - 0.5f;
  const int cx0 = std::clamp(static_cast<int>(std::floor(q.clipX0 * texScale)), 0, tex.width - 1);
  const int cy0 = std::clamp(static_cast<int>(std::floor(q.clipY0 * texScale)), 0, tex.height - 1);
  const int cx1 = std::clamp(static_cast<int>(std::ceil(q.clipX1 * texScale)) - 1, cx0, tex.width - 1);
  const int cy1 = std::clamp(static_cast<int>(std::ceil(q.clipY1 * texScale)) - 1, cy0, tex.height - 1);

  // The tint in 1/256 steps, premultiplied; plain white is the common case.
  const float ta = std::clamp(tint.a, 0.0f, 1.0f);
  const auto k256 = [&](float c) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * ta * 256.0f));
  };
  const std::uint32_t kr = k256(tint.r), kg = k256(tint.g), kb = k256(tint.b), ka = k256(1.0f);
  const bool plain = kr == 256 && kg == 256 && kb == 256 && ka == 256;

  const std::uint8_t* texels = tex.texels;
  std::uint8_t* out = frame_.Pixels();
  const std::size_t texStride = static_cast<std::size_t>(tex.width) * 4;

  // Two channels at a time: red and blue, then green and alpha.
  const auto lerp = [](std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = (((a & kMask) * (256 - w) + (b & kMask) * w) >> 8) & kMask;
    const std::uint32_t ag = ((((a >> 8) & kMask) * (256 - w) + ((b >> 8) & kMask) * w) >> 8) & kMask;
    return rb | (ag << 8);
  };
  // A sampled texel tinted and laid over what is there.
  const auto put = [&](std::uint8_t* d, std::uint32_t src) {
    if (!plain) {
      const std::uint32_t r = ((src & 0xFFu) * kr) >> 8;
      const std::uint32_t g = (((src >> 8) & 0xFFu) * kg) >> 8;
      const std::uint32_t b = (((src >> 16) & 0xFFu) * kb) >> 8;
      const std::uint32_t a = ((src >> 24) * ka) >> 8;
      src = r | (g << 8) | (b << 16) | (a << 24);
    }
    const std::uint32_t sa = src >> 24;
    if (sa == 0) return;
    if (sa == 255) {
      Store(d, src);
      return;
    }
    // Source over: dst * (255 - sa) / 255, rounded, plus the source.
    const std::uint32_t inv = 255 - sa;
    const std::uint32_t dst = Load(d);
    std::uint32_t rb = (dst & kMask) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kMask)) >> 8) & kMask;
    std::uint32_t ag = ((dst >> 8) & kMask) * inv + 0x00800080u;
    ag = ((ag + ((ag >> 8) & kMask)) >> 8) & kMask;
    Store(d, src + (rb | (ag << 8)));
  };
  // One pixel: the four texels around the sample, weighted in 1/256 steps.
  const auto shade = [&](std::uint8_t* d, const std::uint8_t* row0, const std::uint8_t* row1, int o0, int o1,
                         std::uint32_t wu, std::uint32_t wv) {
    put(d, lerp(lerp(Load(row0 + o0), Load(row0 + o1), wu), lerp(Load(row1 + o0), Load(row1 + o1), wu), wv));
  };
  // A texel coordinate (level texels, less half a texel) in 16.16 fixed point.
  const auto fixed = [](float texel) { return static_cast<std::int32_t>(texel * 65536.0f); };

  if (std::fabs(q.axisX.y) < 1e-3f && std::fabs(q.axisY.x) < 1e-3f) {
    // Upright (the background, bubbles at rest, text): columns and rows map
    // to texels on their own, so work each out once.
    columns_.clear();
    for (int x = xLo; x <= xHi; ++x) {
      const float s = (x + 0.5f - q.origin.x) / q.axisX.x;
      if (s < 0.0f || s >= 1.0f) continue;
      const std::int32_t uf = fixed(ub + s * du);
      const int iu = uf >> 16;
      columns_.push_back({x * 4, std::clamp(iu, cx0, cx1) * 4, std::clamp(iu + 1, cx0, cx1) * 4,
                          (static_cast<std::uint32_t>(uf) >> 8) & 0xFFu});
    }
    if (columns_.empty()) return;
    // A picture at its own width on whole pixels (a map page, say): pixel
    // and texel columns go one to one with no weight across, so a pixel
    // only weighs its two texel rows (the sums are those of shade with a
    // column weight of 0, which leaves the first texel as it is).
    const Column& lead = columns_.front();
    bool straight = true;
    for (std::size_t i = 0; i < columns_.size() && straight; ++i) {
      const int step = static_cast<int>(i) * 4;
      const Column& c = columns_[i];
      straight = c.weight == 0 && c.texel0 == lead.texel0 + step && c.out == lead.out + step;
    }
    const std::size_t count = columns_.size();
    // Texel rows weighed across the columns, kept while pixel rows read them.
    rowAbove_.resize(count);
    rowBelow_.resize(count);
    int aboveRow = -1;
    int belowRow = -1;
    // Each column's weight for each of its four bytes.
    columnWeights_.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
      const auto w = static_cast<std::uint8_t>(columns_[i].weight);
      for (std::size_t k = 0; k < 4; ++k) columnWeights_[i * 4 + k] = w;
    }
    texelsLeft_.resize(count);
    texelsRight_.resize(count);
    const auto across = [&](std::vector<std::uint32_t>& into, int row) {
      // The two texels of each column side by side, then weighed together
      // many bytes at a time.
      const std::uint8_t* r = texels + static_cast<std::size_t>(row) * texStride;
      for (std::size_t i = 0; i < count; ++i) {
        const Column& c = columns_[i];
        texelsLeft_[i] = Load(r + c.texel0);
        texelsRight_[i] = Load(r + c.texel1);
      }
      WeighRows(reinterpret_cast<const std::uint8_t*>(texelsLeft_.data()),
                reinterpret_cast<const std::uint8_t*>(texelsRight_.data()), columnWeights_.data(),
                reinterpret_cast<std::uint8_t*>(into.data()), count * 4);
    };
    for (int y = y0; y <= y1; ++y) {
      const float t = (y + 0.5f - q.origin.y) / q.axisY.y;
      if (t < 0.0f || t >= 1.0f) continue;
      const std::int32_t vf = fixed(vb + t * dv);
      const int iv = vf >> 16;
      const int above = std::clamp(iv, cy0, cy1);
      const int below = std::clamp(iv + 1, cy0, cy1);
      const std::uint8_t* row0 = texels + static_cast<std::size_t>(above) * texStride;
      const std::uint8_t* row1 = texels + static_cast<std::size_t>(below) * texStride;
      const std::uint32_t wv = (static_cast<std::uint32_t>(vf) >> 8) & 0xFFu;
      std::uint8_t* line = out + static_cast<std::size_t>(y) * W * 4;
      if (!straight) {
        // The same sums as shade's, each texel row's only once.
        if (above != aboveRow) {
          if (above == belowRow) {
            rowAbove_.swap(rowBelow_);
            belowRow = -1;
          } else {
            across(rowAbove_, above);
          }
          aboveRow = above;
        }
        if (below != belowRow) {
          if (below == aboveRow) {
            rowBelow_ = rowAbove_;
          } else {
            across(rowBelow_, below);
          }
          belowRow = below;
        }
        if (plain) {
          // The rows weighed together many bytes at a time, then laid over.
          rowBlend_.resize(count);
          WeighRows(reinterpret_cast<const std::uint8_t*>(rowAbove_.data()),
                    reinterpret_cast<const std::uint8_t*>(rowBelow_.data()),
                    reinterpret_cast<std::uint8_t*>(rowBlend_.data()), count * 4, wv);
          for (std::size_t i = 0; i < count; ++i) put(line + columns_[i].out, rowBlend_[i]);
        } else {
          for (std::size_t i = 0; i < count; ++i) put(line + columns_[i].out, lerp(rowAbove_[i], rowBelow_[i], wv));
        }
        continue;
      }
      {
        const std::uint8_t* a = row0 + lead.texel0;
        const std::uint8_t* b = row1 + lead.texel0;
        std::uint8_t* d = line + lead.out;
        if (plain && Opaque(a, b, count)) {
          // Nothing shows through: each byte is its two texels weighed.
          WeighRows(a, b, d, count * 4, wv);
          continue;
        }
        for (std::size_t i = 0; i < count; ++i, a += 4, b += 4, d += 4) put(d, lerp(Load(a), Load(b), wv));
      }
    }
    return;
  }

  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f - q.origin.y;
    const float px0 = xLo + 0.5f - q.origin.x;
    // s and t at the row's first pixel centre, then their steps along x.
    const float sRow = px0 * sdx + py * sdy;
    const float tRow = px0 * tdx + py * tdy;
    // Columns where 0 <= s < 1 and 0 <= t < 1.
    float lo = 0.0f;
    float hi = static_cast<float>(xHi - xLo);
    auto clip = [&](float start, float step) {
      if (std::fabs(step) < 1e-12f) {
        if (start < 0.0f || start >= 1.0f) hi = -1.0f;
        return;
      }
      float a = (0.0f - start) / step;
      float b = (1.0f - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, a);
      hi = std::min(hi, b);
    };
    clip(sRow, sdx);
    clip(tRow, tdx);
    if (hi < lo) continue;
    const int first = std::max(0, static_cast<int>(std::ceil(lo)) - 1);
    const int last = std::min(xHi - xLo, static_cast<int>(std::floor(hi)) + 1);
    float s = sRow + first * sdx;
    float t = tRow + first * tdx;
    std::uint8_t* d = out + (static_cast<std::size_t>(y) * W + xLo + first) * 4;
    for (int i = first; i <= last; ++i, d += 4, s += sdx, t += tdx) {
      if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
      const std::int32_t uf = fixed(ub + s * du);
      const std::int32_t vf = fixed(vb + t * dv);
      const int iu = uf >> 16;
      const int iv = vf >> 16;
      const std::uint8_t* row0 = texels + static_cast<std::size_t>(std::clamp(iv, cy0, cy1)) * texStride;
      const std::uint8_t* row1 = texels + static_cast<std::size_t>(std::clamp(iv + 1, cy0, cy1)) * texStride;
      shade(d, row0, row1, std::clamp(iu, cx0, cx1) * 4, std::clamp(iu + 1, cx0, cx1) * 4,
            (static_cast<std::uint32_t>(uf) >> 8) & 0xFFu, (static_cast<std::uint32_t>(vf) >> 8) & 0xFFu);
    }
  }
}

}  // namespace engine
