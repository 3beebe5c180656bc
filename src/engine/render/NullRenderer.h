#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing and remembers what it was asked to draw in the last frame,
// in order, so tests can check what a scene shows.
class NullRenderer : public Renderer {
 public:
  struct Call {
    enum class Kind { Sprite, Circle, RoundedRect, Text, Triangles };
    Kind kind = Kind::Sprite;
    std::string region;  // sprites
    std::string text;    // text
    Vec2 position{};     // centre (text: the anchor point)
    Vec2 size{};         // sprites and rectangles: world size; circles: diameter; text: (0, height)
    float rotation = 0.0f;
    Rgba colour{};
    std::vector<ColouredVertex> vertices;  // triangles, in world units
    std::vector<std::uint16_t> indices;
  };

  explicit NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  void BeginFrame(const RenderView& view, Rgba clear) override;
  void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                  Rgba tint) override;
  using Renderer::DrawSprite;
  void DrawCircle(Vec2 centre, float radius, Rgba colour) override;
  void DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) override;
  void DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) override;
  void DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) override;
  void EndFrame() override { ++framesEnded_; }

  const std::vector<Call>& Calls() const { return calls_; }
  Rgba ClearColour() const { return clear_; }
  int FramesBegun() const { return framesBegun_; }
  int FramesEnded() const { return framesEnded_; }

 private:
  int width_;
  int height_;
  std::vector<Call> calls_;
  Rgba clear_{};
  int framesBegun_ = 0;
  int framesEnded_ = 0;
};

}  // namespace engine
