/*
 * Records draw calls instead of drawing them, so that a frame can be examined without a screen.
 * Beginning a frame empties the record, and each draw appends one call in the order received, so
 * the calls stay readable until the next frame begins.
 */
#include "engine/render/NullRenderer.h"

#include <cmath>

namespace engine {

void NullRenderer::BeginFrame(const RenderView& view, Rgba clear) {
  SetView(view);
  calls_.clear();
  clear_ = clear;
  ++framesBegun_;
}

void NullRenderer::DrawSprite(const TextureAtlas&, const AtlasRegion& region, const Affine2& world, Vec2 size,
                              Rgba tint) {
  Call c;
  c.kind = Call::Kind::Sprite;
  c.region = std::string(region.name);
  c.position = world.Translation();
  // The width keeps the sign of the x scale, so a negative one shows as a negative width; the y
  // scale's sign is dropped.
  c.size = {size.x * world.ScaleX(), size.y * std::fabs(world.ScaleY())};
  c.rotation = world.Rotation();
  c.colour = tint;
  calls_.push_back(std::move(c));
}

void NullRenderer::DrawCircle(Vec2 centre, float radius, Rgba colour) {
  Call c;
  c.kind = Call::Kind::Circle;
  c.position = centre;
  // Stored as the full extent, like the other shapes: radius 2 is recorded as 4 by 4.
  c.size = {radius * 2.0f, radius * 2.0f};
  c.colour = colour;
  calls_.push_back(std::move(c));
}

void NullRenderer::DrawRoundedRect(Vec2 centre, Vec2 size, float, float rotation, Rgba colour) {
  Call c;
  c.kind = Call::Kind::RoundedRect;
  c.position = centre;
  c.size = size;
  c.rotation = rotation;
  c.colour = colour;
  calls_.push_back(std::move(c));
}

void NullRenderer::DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign) {
  Call c;
  c.kind = Call::Kind::Text;
  c.text = std::string(text);
  c.position = position;
  // Text is not measured, so the width stays 0.
  c.size = {0.0f, height};
  c.colour = colour;
  calls_.push_back(std::move(c));
}

void NullRenderer::DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) {
  Call c;
  c.kind = Call::Kind::Triangles;
  // Copied, because the spans point into storage that the caller may reuse for its next frame.
  c.vertices.assign(vertices.begin(), vertices.end());
  c.indices.assign(indices.begin(), indices.end());
  calls_.push_back(std::move(c));
}

}  // namespace engine
