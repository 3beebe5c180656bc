#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Draws each frame into a backend whose picture stays from one frame to the
// next (SDL's software renderer into the window), but only where it differs
// from the frame before. The calls of a frame are kept with their view and
// the pixels they may touch; at EndFrame the picture is cut into tiles, a
// tile whose calls (in order, with all they draw with) are the last frame's
// is left as it is, and the other tiles are cleared and drawn again, clipped
// to them (in rectangles of neighbouring tiles). On a screen where most of
// the picture stands still, most of the drawing is saved.
class RetainedRenderer : public Renderer {
 public:
  static constexpr int kTile = 16;  // pixels, either way

  // target must keep its picture between frames (Renderer::KeepsPicture).
  explicit RetainedRenderer(Renderer& target) : target_(target) {}

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }

  void BeginFrame(const RenderView& view, Rgba clear) override;
  void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                  Rgba tint) override;
  using Renderer::DrawSprite;
  void DrawCircle(Vec2 centre, float radius, Rgba colour) override;
  void DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) override;
  void DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) override;
  void DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) override;
  // Draws what changed into the target and ends its frame.
  void EndFrame() override;

  // Pixels drawn again by the last frame, of Width() x Height() (all of them on the first frame).
  long PixelsRedrawn() const { return pixelsRedrawn_; }

 private:
  enum class Kind { Sprite, Circle, RoundedRect, Text, Triangles };
  struct Call {
    Kind kind = Kind::Sprite;
    RenderView view{};
    const TextureAtlas* atlas = nullptr;
    AtlasRegion region{};
    Affine2 world{};
    Vec2 a{};         // sprite and rounded rectangle: size; circle and text: centre or position
    Vec2 b{};         // rounded rectangle: centre
    float f0 = 0.0f;  // circle: radius; rounded rectangle: corner radius; text: height
    float f1 = 0.0f;  // rounded rectangle: rotation
    Rgba colour{};
    TextAlign align = TextAlign::Left;
    std::string text;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
    // The pixels it may touch: columns left to right - 1, rows top to bottom - 1, in the picture.
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    std::uint64_t hash = 0;
  };

  Call& Add(Kind kind);
  // Finds the pixels a call may touch from its corner points.
  void Cover(Call& call, std::initializer_list<Vec2> pixels, float margin);
  void Cover(Call& call, float left, float top, float right, float bottom, float margin);
  void Replay(const Call& call);

  Renderer& target_;
  Rgba clear_{};
  std::vector<Call> calls_;  // this frame's; kept, so a steady scene allocates little
  std::size_t count_ = 0;
  std::vector<ColouredVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<std::uint64_t> tiles_;      // this frame's signature of each tile, row by row
  std::vector<std::uint64_t> lastTiles_;  // the last frame's
  std::vector<char> dirty_;
  int lastWidth_ = -1;
  int lastHeight_ = -1;
  long pixelsRedrawn_ = 0;
};

}  // namespace engine
