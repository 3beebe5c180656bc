#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/ColouredVertex.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextureAtlas;

// What one frame draws, gathered in any order and drawn back to front: by
// sorting order, then in the order submitted. A sprite whose region the
// atlas lacks is drawn as a stand-in shape, and the region is logged once.
// Storage is kept between frames, so a steady scene allocates nothing.
class DrawList {
 public:
  // How a missing region stands in: a disc or a rounded rectangle.
  struct Placeholder {
    bool round = false;
    Rgba colour{0.75f, 0.75f, 0.8f, 1.0f};
  };
  using PlaceholderStyle = std::function<Placeholder(std::string_view region)>;

  explicit DrawList(const TextureAtlas* atlas = nullptr) : atlas_(atlas) {}

  void SetAtlas(const TextureAtlas* atlas) { atlas_ = atlas; }
  const TextureAtlas* Atlas() const { return atlas_; }
  // Without a style, every stand-in is a grey rounded rectangle.
  void SetPlaceholderStyle(PlaceholderStyle style) { style_ = std::move(style); }

  void Clear();
  void AddSprite(int order, std::string_view region, const Affine2& world, Vec2 size, Rgba tint = {});
  void AddSprite(int order, std::string_view region, Vec2 position, float rotation, Vec2 size, Rgba tint = {});
  void AddCircle(int order, Vec2 centre, float radius, Rgba colour);
  void AddRoundedRect(int order, Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour);
  void AddText(int order, std::string_view text, Vec2 position, float height, Rgba colour,
               TextAlign align = TextAlign::Centre);
  // Part of a region: the texels x, y, width, height from its top-left
  // corner (kept inside the region; an empty part draws nothing), stretched
  // over the size rectangle as AddSprite does. A missing region stands in
  // as AddSprite's does.
  void AddSpritePiece(int order, std::string_view region, int x, int y, int width, int height, const Affine2& world,
                      Vec2 size, Rgba tint = {});
  // Plain coloured triangles, three indices each. A mesh with an index out
  // of range, a count that is not a multiple of three, or more vertices than
  // 16-bit indices reach is refused with a log line (false).
  bool AddTriangles(int order, std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices);
  // The vertices and indices of a Triangles command.
  std::span<const ColouredVertex> Vertices(const DrawCommand& c) const;
  std::span<const std::uint16_t> Indices(const DrawCommand& c) const;

  std::size_t Size() const { return count_; }
  // The commands in drawing order.
  const std::vector<const DrawCommand*>& Sorted();

  // Draws every command in order, between the renderer's BeginFrame and EndFrame.
  void Render(Renderer& renderer, const RenderView& view, Rgba clear);
  // Draws every command in order into a frame already begun.
  void Submit(Renderer& renderer);

  // Regions asked for that the atlas did not have.
  const std::set<std::string, std::less<>>& MissingRegions() const { return missing_; }

 private:
  DrawCommand& Next(DrawCommand::Kind kind, int order);
  void DrawPlaceholder(Renderer& renderer, const DrawCommand& c);

  const TextureAtlas* atlas_ = nullptr;
  PlaceholderStyle style_;
  std::vector<DrawCommand> commands_;     // the first count_ are this frame's
  std::vector<ColouredVertex> vertices_;  // of this frame's Triangles commands
  std::vector<std::uint16_t> indices_;
  std::size_t count_ = 0;
  std::vector<const DrawCommand*> sorted_;
  bool sortedValid_ = false;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
