#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class Window;

// Draws into the window through its SDL renderer: a baked atlas's pages at
// the level of detail that fits the window, with their smaller mips, read
// from their files and uploaded as they are (nothing of them is kept, and a
// resize to another level of detail reads that one); text and other pictures
// become textures uploaded once at the mip level the view needs. Every quad
// is two triangles, and the window's vsync paces the frames.
class WindowRenderer : public Renderer {
 public:
  explicit WindowRenderer(Window& window);
  ~WindowRenderer() override;
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // The renderer's output in pixels (more than the window's size on a
  // high-density screen).
  int Width() const override;
  int Height() const override;

  void BeginFrame(const RenderView& view, Rgba clear) override;
  void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                  Rgba tint) override;
  using Renderer::DrawSprite;
  void DrawCircle(Vec2 centre, float radius, Rgba colour) override;
  void DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) override;
  void DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) override;
  void DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) override;
  // Frees textures not drawn for a while; the window presents the frame.
  void EndFrame() override;
  // True with SDL's software renderer, which draws into the window's own pixels.
  bool KeepsPicture() const override;
  // So with SDL's software renderer too.
  bool DrawsUprightOnWholePixels() const override;
  void RedrawArea(int x, int y, int width, int height, Rgba clear) override;

  // The frame drawn so far, read back from the renderer (slow: for
  // screenshots of the window and tests). False when it cannot be read.
  bool ReadPixels(Image& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
