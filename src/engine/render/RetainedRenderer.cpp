/*
 * Records a frame's draw calls and passes on to the target only those needed to repaint what
 * changed. Each draw method stores its arguments, a pixel rectangle that bounds what it may touch,
 * and a hash of what it draws. EndFrame folds those hashes into one signature per tile and
 * compares them with the last frame's. Tiles that differ are cleared and drawn again by replaying
 * the calls that overlap them. This relies on the target keeping its picture between frames, and
 * on each rectangle being large enough: a call that draws outside its own would leave stale
 * pixels.
 */
#include "engine/render/RetainedRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadBuilder.h"

namespace engine {
namespace {

// FNV-1a over the bytes of each value fed in; the calls' fields are fed one
// by one, so padding never counts.
class Hasher {
 public:
  // Takes the raw bytes of a value, so it suits plain numbers, enums and pointers; a pointer
  // counts by its address. Types with an overload below go there instead, since a non-template
  // match is preferred.
  template <typename T>
  Hasher& Add(const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) Byte(b);
    return *this;
  }
  Hasher& Add(std::string_view text) {
    // The length goes in first, so that text cannot run into the field fed after it and give the
    // same bytes.
    Add(text.size());
    for (char c : text) Byte(static_cast<unsigned char>(c));
    return *this;
  }
  Hasher& Add(const RenderView& v) {
    return Add(v.centre.x).Add(v.centre.y).Add(v.halfHeight).Add(v.width).Add(v.height);
  }
  Hasher& Add(Rgba c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
  Hasher& Add(Vec2 p) { return Add(p.x).Add(p.y); }
  std::uint64_t Value() const { return h_; }

 private:
  void Byte(unsigned char b) {
    h_ ^= b;
    h_ *= 1099511628211ull;
  }
  std::uint64_t h_ = 14695981039346656037ull;
};

// Linear filtering reaches a pixel past a quad's edge; a little more covers rounding.
constexpr float kMargin = 2.0f;
// More levels than any picture has, so that a level picked from it is the one a renderer
// picks from its own (which it clamps the same way).
constexpr int kAnyLevelCount = 64;

}  // namespace

// Slots in calls_ are reused from frame to frame, and count_ says how many belong to this one.
// Fields not reset here still hold an older call's values, so a draw method must set every field
// that Replay reads for its kind.
RetainedRenderer::Call& RetainedRenderer::Add(Kind kind) {
  if (count_ == calls_.size()) calls_.emplace_back();
  Call& c = calls_[count_++];
  c.kind = kind;
  c.view = View();
  c.atlas = nullptr;
  c.text.clear();
  return c;
}

// The list must hold at least one point, as the first one starts both bounds.
void RetainedRenderer::Cover(Call& call, std::initializer_list<Vec2> pixels, float margin) {
  Vec2 low = *pixels.begin();
  Vec2 high = low;
  for (const Vec2& p : pixels) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  Cover(call, low.x, low.y, high.x, high.y, margin);
}

// Stores a half-open rectangle, with right and bottom excluded. With a margin of 2, a span from
// 10.4 to 20.2 becomes 8 to 24. Clamping gives a shape wholly outside the picture no width or no
// height, and EndFrame then passes over it.
void RetainedRenderer::Cover(Call& call, float left, float top, float right, float bottom, float margin) {
  const int width = Width();
  const int height = Height();
  call.left = std::clamp(static_cast<int>(std::floor(left - margin)), 0, width);
  call.right = std::clamp(static_cast<int>(std::ceil(right + margin)) + 1, 0, width);
  call.top = std::clamp(static_cast<int>(std::floor(top - margin)), 0, height);
  call.bottom = std::clamp(static_cast<int>(std::ceil(bottom + margin)) + 1, 0, height);
}

void RetainedRenderer::BeginFrame(const RenderView& view, Rgba clear) {
  SetView(view);
  clear_ = clear;
  // Only the count goes back to zero; the slots stay for reuse. Nothing reaches the target until
  // EndFrame.
  count_ = 0;
  vertices_.clear();
  indices_.clear();
}

void RetainedRenderer::DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                                  Rgba tint) {
  Call& c = Add(Kind::Sprite);
  // Only the pointer is kept, so the atlas must stay alive until EndFrame has replayed the call.
  c.atlas = &atlas;
  c.region = region;
  c.world = world;
  c.a = size;
  c.colour = tint;
  const TexturedQuad q = QuadBuilder::Sprite(View(), region, world, size);
  Cover(c, {q.origin, q.origin + q.axisX, q.origin + q.axisY, q.origin + q.axisX + q.axisY}, kMargin);
  Hasher h;
  // The view is part of the hash, so moving the camera marks the tiles under the sprite as
  // changed.
  h.Add(c.view).Add(&atlas).Add(region.name.data()).Add(region.page).Add(region.x).Add(region.y);
  h.Add(region.width).Add(region.height).Add(tint);
  // A left edge moving from 10.2 to 10.4 still rounds to 10 and leaves the hash alone, while 10.6
  // rounds to 11 and changes it.
  if (target_.DrawsUprightOnWholePixels() && QuadBuilder::IsUpright(q)) {
    // What it draws: its texels, at the level its scale picks, onto its edges rounded to
    // whole pixels; a move or a change of size within a pixel leaves them as they are.
    h.Add(std::lround(q.origin.x)).Add(std::lround((q.origin + q.axisX).x)).Add(std::lround(q.origin.y));
    h.Add(std::lround((q.origin + q.axisY).y)).Add(q.u0).Add(q.v0).Add(q.u1).Add(q.v1);
    // The level is hashed separately because a change of size too small to move a rounded edge can
    // still cross into another mip level.
    c.hash = h.Add(QuadBuilder::MipLevel(q, kAnyLevelCount)).Value();
  } else {
    c.hash = h.Add(world.a).Add(world.b).Add(world.c).Add(world.d).Add(world.tx).Add(world.ty).Add(size).Value();
  }
}

void RetainedRenderer::DrawCircle(Vec2 centre, float radius, Rgba colour) {
  Call& c = Add(Kind::Circle);
  c.a = centre;
  c.f0 = radius;
  c.colour = colour;
  const Vec2 at = View().ToPixels(centre);
  const float r = radius * View().PixelsPerUnit();
  Cover(c, at.x - r, at.y - r, at.x + r, at.y + r, kMargin);
  c.hash = Hasher().Add(c.view).Add(centre).Add(radius).Add(colour).Value();
}

void RetainedRenderer::DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) {
  Call& c = Add(Kind::RoundedRect);
  c.b = centre;
  c.a = size;
  c.f0 = cornerRadius;
  c.f1 = rotation;
  c.colour = colour;
  // Turned any way, it stays within the circle through its corners.
  const Vec2 at = View().ToPixels(centre);
  // Half the diagonal: a 6 by 8 rectangle reaches 5 units from its centre at any rotation.
  const float reach = 0.5f * std::hypot(size.x, size.y) * View().PixelsPerUnit();
  Cover(c, at.x - reach, at.y - reach, at.x + reach, at.y + reach, kMargin);
  c.hash = Hasher().Add(c.view).Add(centre).Add(size).Add(cornerRadius).Add(rotation).Add(colour).Value();
}

void RetainedRenderer::DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) {
  Call& c = Add(Kind::Text);
  c.text.assign(text);
  c.a = position;
  c.f0 = height;
  c.colour = colour;
  c.align = align;
  // A line's picture is centred on its position, and no glyph of it is wider than the line is
  // high: so it stays within the line's height either side, and a height a byte along.
  const Vec2 at = View().ToPixels(position);
  const float reach = height * View().PixelsPerUnit();
  const float length = reach * static_cast<float>(text.size());
  // The share of the length that lies left of the position. Four bytes at 10 pixels high give a
  // length of 40: centred text covers 30 pixels either side, and left-aligned text 10 to the left
  // and 50 to the right, before the margin.
  const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Centre ? 0.5f : 1.0f;
  Cover(c, at.x - length * shift - reach, at.y - reach, at.x + length * (1.0f - shift) + reach, at.y + reach, kMargin);
  c.hash = Hasher().Add(c.view).Add(text).Add(position).Add(height).Add(colour).Add(align).Value();
}

void RetainedRenderer::DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) {
  // Besides saving a slot, this guards the read of vertices[0] below.
  if (vertices.empty() || indices.empty()) return;
  Call& c = Add(Kind::Triangles);
  // Offsets are stored rather than pointers, because later calls append to the same vectors and
  // may move their storage.
  c.firstVertex = vertices_.size();
  c.vertexCount = vertices.size();
  c.firstIndex = indices_.size();
  c.indexCount = indices.size();
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Hasher h;
  h.Add(c.view);
  Vec2 low = View().ToPixels(vertices[0].position);
  Vec2 high = low;
  for (const ColouredVertex& v : vertices) {
    const Vec2 p = View().ToPixels(v.position);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    h.Add(v.position).Add(v.colour);
  }
  for (std::uint16_t i : indices) h.Add(i);
  Cover(c, low.x, low.y, high.x, high.y, kMargin);
  c.hash = h.Value();
}

void RetainedRenderer::Replay(const Call& c) {
  // Each call carries the view it was recorded under, since ChangeView may have switched views
  // partway through the frame.
  target_.ChangeView(c.view);
  switch (c.kind) {
    case Kind::Sprite: target_.DrawSprite(*c.atlas, c.region, c.world, c.a, c.colour); break;
    case Kind::Circle: target_.DrawCircle(c.a, c.f0, c.colour); break;
    case Kind::RoundedRect: target_.DrawRoundedRect(c.b, c.a, c.f0, c.f1, c.colour); break;
    case Kind::Text: target_.DrawText(c.text, c.a, c.f0, c.colour, c.align); break;
    case Kind::Triangles:
      target_.DrawTriangles(std::span<const ColouredVertex>(vertices_.data() + c.firstVertex, c.vertexCount),
                            std::span<const std::uint16_t>(indices_.data() + c.firstIndex, c.indexCount));
      break;
  }
}

void RetainedRenderer::EndFrame() {
  const int width = Width();
  const int height = Height();
  // Rounds up so that a partly filled last tile counts: with 64-pixel tiles, for example, a width
  // of 130 needs 3 columns.
  const int columns = (width + kTile - 1) / kTile;
  const int rows = (height + kTile - 1) / kTile;
  const auto tileCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Each tile's signature: the clear colour, then every call that may touch it, in order.
  tiles_.assign(tileCount, Hasher().Add(clear_).Value());
  for (std::size_t i = 0; i < count_; ++i) {
    const Call& c = calls_[i];
    if (c.bottom <= c.top || c.right <= c.left) continue;
    for (int ty = c.top / kTile; ty <= (c.bottom - 1) / kTile; ++ty) {
      for (int tx = c.left / kTile; tx <= (c.right - 1) / kTile; ++tx) {
        std::uint64_t& t = tiles_[static_cast<std::size_t>(ty * columns + tx)];
        // Multiplying after each xor makes the order matter, so two overlapping calls that swap
        // places also change the tile.
        t = (t ^ c.hash) * 1099511628211ull;
      }
    }
  }
  // There is nothing to compare with on the first frame or after a change of size, so the whole
  // picture is drawn.
  const bool whole = width != lastWidth_ || height != lastHeight_ || lastTiles_.size() != tileCount;
  if (whole) {
    target_.BeginFrame(View(), clear_);
    for (std::size_t i = 0; i < count_; ++i) Replay(calls_[i]);
    pixelsRedrawn_ = static_cast<long>(width) * height;
  } else {
    // BeginFrame is left out here, so that the target's picture from the last frame stays in the
    // tiles that did not change.
    target_.ChangeView(View());
    pixelsRedrawn_ = 0;
    dirty_.assign(tileCount, 0);
    for (std::size_t i = 0; i < tileCount; ++i) dirty_[i] = tiles_[i] != lastTiles_[i] ? 1 : 0;
    // Changed tiles in rectangles: a run along a row of tiles, grown down over the rows below
    // that have the same run changed.
    for (int ty = 0; ty < rows; ++ty) {
      for (int tx = 0; tx < columns;) {
        if (dirty_[static_cast<std::size_t>(ty * columns + tx)] == 0) {
          ++tx;
          continue;
        }
        int end = tx + 1;
        while (end < columns && dirty_[static_cast<std::size_t>(ty * columns + end)] != 0) ++end;
        int below = ty + 1;
        auto sameRun = [&](int row) {
          for (int x = tx; x < end; ++x) {
            if (dirty_[static_cast<std::size_t>(row * columns + x)] == 0) return false;
          }
          // The run must end at the same columns. If tiles 2 to 4 changed in this row and 2 to 5
          // in the next, growth stops and the wider run gets a rectangle of its own.
          return (tx == 0 || dirty_[static_cast<std::size_t>(row * columns + tx - 1)] == 0) &&
                 (end == columns || dirty_[static_cast<std::size_t>(row * columns + end)] == 0);
        };
        while (below < rows && sameRun(below)) ++below;
        // Clears the flags so the scan does not draw these tiles again when it reaches the rows
        // below.
        for (int row = ty; row < below; ++row) {
          for (int x = tx; x < end; ++x) dirty_[static_cast<std::size_t>(row * columns + x)] = 0;
        }
        const int left = tx * kTile;
        const int top = ty * kTile;
        // The last column and row of tiles may hang over the picture's edge.
        const int right = std::min(width, end * kTile);
        const int bottom = std::min(height, below * kTile);
        target_.RedrawArea(left, top, right - left, bottom - top, clear_);
        // The area has just been cleared, so unchanged calls that overlap it must be drawn again
        // too, in their recorded order to keep the layering.
        for (std::size_t i = 0; i < count_; ++i) {
          const Call& c = calls_[i];
          if (c.top < bottom && c.bottom > top && c.left < right && c.right > left) Replay(c);
        }
        pixelsRedrawn_ += static_cast<long>(right - left) * (bottom - top);
        tx = end;
      }
    }
  }
  target_.EndFrame();
  // This frame's signatures become the next one's reference. The old vector is handed back only
  // for its storage, as assign refills it.
  lastTiles_.swap(tiles_);
  lastWidth_ = width;
  lastHeight_ = height;
}

}  // namespace engine
