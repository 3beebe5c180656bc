#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
  std::vector<DrawCommand> commands_;  // the first count_ are this frame's
  std::size_t count_ = 0;
  std::vector<const DrawCommand*> sorted_;
  bool sortedValid_ = false;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
