#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

// Draws into a picture in memory with its own rasteriser: needs no display,
// gives the same pixels on every machine, and writes the frame as a PNG.
// Sprites are sampled bilinearly from the mip level that fits their size;
// blending is source-over with premultiplied alpha.
class OffscreenRenderer : public Renderer {
 public:
  OffscreenRenderer(int width, int height);

  int Width() const override { return frame_.Width(); }
  int Height() const override { return frame_.Height(); }

  void BeginFrame(const RenderView& view, Rgba clear) override;
  void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                  Rgba tint) override;
  using Renderer::DrawSprite;
  void DrawCircle(Vec2 centre, float radius, Rgba colour) override;
  void DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) override;
  void DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) override;
  void DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) override;
  void EndFrame() override;

  // The frame drawn, premultiplied (opaque where the clear colour was).
  const Image& Frame() const { return frame_; }
  bool WritePng(const std::string& path) const { return frame_.WritePng(path); }
  FontCache& Fonts() { return fonts_; }

  // Rasterises one quad of an image over the frame.
  void Fill(const Image& image, const TexturedQuad& quad, Rgba tint);

 private:
  void FillQuad(const Image& image, const TexturedQuad& quad, Rgba tint);
  // Per column of an upright quad: where it lands and the texels it reads.
  struct Column {
    int out;     // byte offset in the frame's row
    int texel0;  // byte offsets in the texture's row
    int texel1;
    std::uint32_t weight;
  };

  // The frame right after its first quad, kept while frames start the same
  // way (the clear and a full-screen background), so a still background is
  // copied rather than drawn again.
  struct FirstQuad {
    std::uint64_t image = 0;
    TexturedQuad quad{};
    Rgba tint{};
    Rgba clear{};
  };
  bool SameFirst(const FirstQuad& a, const FirstQuad& b) const;
  static bool SameQuad(const FirstQuad& a, const FirstQuad& b);

  Image frame_;
  FontCache fonts_;
  std::vector<Column> columns_;
  // An upright quad's texel rows weighed across, each once for the pixel
  // rows that share it: the one above and the one below the current row.
  std::vector<std::uint32_t> rowAbove_;
  std::vector<std::uint32_t> rowBelow_;
  std::vector<std::uint32_t> rowBlend_;
  std::vector<std::uint8_t> columnWeights_;
  std::vector<std::uint32_t> texelsLeft_;
  std::vector<std::uint32_t> texelsRight_;
  Rgba clear_{};
  int quadsThisFrame_ = 0;
  FirstQuad first_{};
  // The last frame's first quad, whether kept or not.
  FirstQuad lastFirst_{};
  std::vector<std::uint8_t> afterFirst_;
};

}  // namespace engine
