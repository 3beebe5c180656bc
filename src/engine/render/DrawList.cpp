#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/TextureAtlas.h"

namespace engine {
namespace {

Rgba Times(Rgba a, Rgba b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Rgba Shade(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Moves each channel the fraction f of its way to 1 and keeps alpha: 0.5 at f 0.85 becomes 0.925.
Rgba Lighten(Rgba c, float f) { return {c.r + (1.0f - c.r) * f, c.g + (1.0f - c.g) * f, c.b + (1.0f - c.b) * f, c.a}; }

}  // namespace

// The commands stay in the vector as spare slots for Next to reuse. The missing regions stay too,
// which is why each is logged once for the list and not once a frame.
void DrawList::Clear() {
  count_ = 0;
  vertices_.clear();
  indices_.clear();
  sortedValid_ = false;
}

// Hands out the next slot, growing the vector only when no spare is left. Just the fields set here
// are reset; the others keep what an earlier frame put there, so each Add method must set whatever
// Submit reads for its kind. The reference holds only until the next call, which may move the
// commands.
DrawCommand& DrawList::Next(DrawCommand::Kind kind, int order) {
  if (count_ == commands_.size()) commands_.emplace_back();
  DrawCommand& c = commands_[count_];
  c.kind = kind;
  c.order = order;
  c.sequence = static_cast<std::uint32_t>(count_);
  c.found = nullptr;
  c.piece = false;
  // Strings keep their storage for the next frame.
  c.region.clear();
  c.text.clear();
  ++count_;
  sortedValid_ = false;
  return c;
}

void DrawList::AddSprite(int order, std::string_view region, const Affine2& world, Vec2 size, Rgba tint) {
  DrawCommand& c = Next(DrawCommand::Kind::Sprite, order);
  c.region.assign(region);
  // The region is resolved now but drawn with the atlas held at Submit, so the atlas must be set
  // before sprites are added and stay the same until they are drawn.
  c.found = atlas_ != nullptr ? atlas_->Find(region) : nullptr;
  c.world = world;
  c.size = size;
  c.colour = tint;
}

void DrawList::AddSprite(int order, std::string_view region, Vec2 position, float rotation, Vec2 size, Rgba tint) {
  AddSprite(order, region, Affine2::FromPose(position.x, position.y, rotation, 1.0f, 1.0f), size, tint);
}

void DrawList::AddCircle(int order, Vec2 centre, float radius, Rgba colour) {
  DrawCommand& c = Next(DrawCommand::Kind::Circle, order);
  c.centre = centre;
  c.size = {radius, radius};
  c.colour = colour;
}

void DrawList::AddRoundedRect(int order, Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) {
  DrawCommand& c = Next(DrawCommand::Kind::RoundedRect, order);
  c.centre = centre;
  c.size = size;
  c.cornerRadius = cornerRadius;
  c.rotation = rotation;
  c.colour = colour;
}

void DrawList::AddText(int order, std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) {
  DrawCommand& c = Next(DrawCommand::Kind::Text, order);
  c.text.assign(text);
  c.centre = position;
  c.height = height;
  c.colour = colour;
  c.align = align;
}

void DrawList::AddSpritePiece(int order, std::string_view region, int x, int y, int width, int height,
                              const Affine2& world, Vec2 size, Rgba tint) {
  AddSprite(order, region, world, size, tint);
  // The command just added is at count_ - 1, not at the vector's back, where spare slots of a
  // fuller frame may lie.
  DrawCommand& c = commands_[count_ - 1];
  if (c.found == nullptr) return;
  // Never outside the region: its neighbours on the page must not show.
  c.pieceX = std::clamp(x, 0, c.found->width);
  c.pieceY = std::clamp(y, 0, c.found->height);
  // Limited by what is left after the clamped corner: in a region 64 wide, x 50 and width 30 leave
  // 14 texels. The size drawn in the world does not shrink with it.
  c.pieceWidth = std::clamp(width, 0, c.found->width - c.pieceX);
  c.pieceHeight = std::clamp(height, 0, c.found->height - c.pieceY);
  c.piece = true;
  // Takes the command back by giving up its slot, which the next Add reuses along with its
  // sequence number.
  if (c.pieceWidth == 0 || c.pieceHeight == 0) --count_;
}

// Everything is checked before Next is called, so a refused mesh leaves the list unchanged.
bool DrawList::AddTriangles(int order, std::span<const ColouredVertex> vertices,
                            std::span<const std::uint16_t> indices) {
  if (indices.size() % 3 != 0) {
    Log::Error("Render", "a mesh is not drawn: " + std::to_string(indices.size()) + " indices are not whole triangles");
    return false;
  }
  // The highest 16-bit index is 65535, so exactly 65536 vertices still pass.
  if (vertices.size() > 65536) {
    Log::Error("Render", "a mesh is not drawn: " + std::to_string(vertices.size()) +
                             " vertices are more than 16-bit indices reach");
    return false;
  }
  for (const std::uint16_t i : indices) {
    if (i >= vertices.size()) {
      Log::Error("Render", "a mesh is not drawn: index " + std::to_string(i) + " of " +
                               std::to_string(vertices.size()) + " vertices");
      return false;
    }
  }
  if (indices.empty()) return true;
  DrawCommand& c = Next(DrawCommand::Kind::Triangles, order);
  // Indices are stored as given, counted from the mesh's own first vertex. After a mesh of 4
  // vertices the next one has firstVertex 4, yet its indices still start at 0, so they must be
  // used with the span from Vertices.
  c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  c.vertexCount = static_cast<std::uint32_t>(vertices.size());
  c.firstIndex = static_cast<std::uint32_t>(indices_.size());
  c.indexCount = static_cast<std::uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  return true;
}

// Other kinds get an empty span because their slot may still hold ranges from an earlier frame.
// The span looks into shared storage, so it must not be kept past the next AddTriangles or Clear.
std::span<const ColouredVertex> DrawList::Vertices(const DrawCommand& c) const {
  if (c.kind != DrawCommand::Kind::Triangles) return {};
  return std::span<const ColouredVertex>(vertices_).subspan(c.firstVertex, c.vertexCount);
}

std::span<const std::uint16_t> DrawList::Indices(const DrawCommand& c) const {
  if (c.kind != DrawCommand::Kind::Triangles) return {};
  return std::span<const std::uint16_t>(indices_).subspan(c.firstIndex, c.indexCount);
}

// Sorts pointers, not the commands, and keeps the result until Next or Clear marks it stale. The
// pointers are good only until then.
const std::vector<const DrawCommand*>& DrawList::Sorted() {
  if (!sortedValid_) {
    sorted_.clear();
    for (std::size_t i = 0; i < count_; ++i) sorted_.push_back(&commands_[i]);
    std::sort(sorted_.begin(), sorted_.end(), [](const DrawCommand* a, const DrawCommand* b) {
      // No two commands share a sequence, so ties are settled without a stable sort: orders 5, 1,
      // 5 are drawn as the second, first, third command.
      return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
    });
    sortedValid_ = true;
  }
  return sorted_;
}

void DrawList::Render(Renderer& renderer, const RenderView& view, Rgba clear) {
  renderer.BeginFrame(view, clear);
  Submit(renderer);
  renderer.EndFrame();
}

void DrawList::Submit(Renderer& renderer) {
  for (const DrawCommand* c : Sorted()) {
    switch (c->kind) {
      case DrawCommand::Kind::Sprite:
        if (c->found != nullptr && c->piece) {
          AtlasRegion part = *c->found;
          // The piece counts from the region's corner and the copy from the page's: a region at x
          // 100 with pieceX 8 is read from 108.
          part.x += c->pieceX;
          part.y += c->pieceY;
          part.width = c->pieceWidth;
          part.height = c->pieceHeight;
          renderer.DrawSprite(*atlas_, part, c->world, c->size, c->colour);
        } else if (c->found != nullptr) {
          renderer.DrawSprite(*atlas_, *c->found, c->world, c->size, c->colour);
        } else {
          DrawPlaceholder(renderer, *c);
        }
        break;
      case DrawCommand::Kind::Circle: renderer.DrawCircle(c->centre, c->size.x, c->colour); break;
      case DrawCommand::Kind::RoundedRect:
        renderer.DrawRoundedRect(c->centre, c->size, c->cornerRadius, c->rotation, c->colour);
        break;
      case DrawCommand::Kind::Text: renderer.DrawText(c->text, c->centre, c->height, c->colour, c->align); break;
      case DrawCommand::Kind::Triangles: renderer.DrawTriangles(Vertices(*c), Indices(*c)); break;
    }
  }
}

// Draws a shape in the sprite's place, in the style's colour times the sprite's tint. The region
// is logged before the size and alpha are tested, so a sprite too small or too clear to show is
// still reported.
void DrawList::DrawPlaceholder(Renderer& renderer, const DrawCommand& c) {
  if (missing_.find(c.region) == missing_.end()) {
    missing_.insert(c.region);
    Log::Warning("Render", "no region \"" + c.region + "\" in the atlas: drawn as a plain shape");
  }
  const Placeholder look = style_ ? style_(c.region) : Placeholder{};
  const Rgba colour = Times(look.colour, c.colour);
  const Vec2 centre = c.world.Translation();
  const float w = std::fabs(c.size.x * c.world.ScaleX());
  const float h = std::fabs(c.size.y * c.world.ScaleY());
  if (w <= 0.0f || h <= 0.0f || colour.a <= 0.0f) return;
  const float rotation = c.world.Rotation();
  if (look.round) {
    // A sphere's worth of light: darker rim, body, a highlight to the top left.
    const float r = std::min(w, h) * 0.5f;
    // Drawn from the back forwards: the body covers all but the outer 12% of the rim disc. The
    // highlight's far edge lies about 0.71 r from the centre, inside the body's 0.88 r.
    renderer.DrawCircle(centre, r, Shade(colour, 0.72f));
    renderer.DrawCircle(centre, r * 0.88f, colour);
    renderer.DrawCircle(centre + Vec2{-0.32f * r, 0.34f * r}, r * 0.24f,
                        Lighten(colour, 0.85f).WithAlpha(colour.a * 0.75f));
  } else {
    const float corner = std::min(w, h) * 0.25f;
    const float rim = std::min(w, h) * 0.06f;
    renderer.DrawRoundedRect(centre, {w, h}, corner, rotation, Shade(colour, 0.8f));
    // The inner corner shrinks by the rim's width, so the border is equally wide around the bends:
    // a shorter side of 1 gives corner 0.25, rim 0.06 and inner corner 0.19.
    renderer.DrawRoundedRect(centre, {w - 2.0f * rim, h - 2.0f * rim}, std::max(0.0f, corner - rim), rotation, colour);
  }
}

}  // namespace engine
