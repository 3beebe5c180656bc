#pragma once

#include <array>

#include "engine/anim/Affine2.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/Image.h"
#include "engine/render/RenderView.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

// Turns what a Renderer is asked to draw into textured quads in pixels, so
// every rasterising backend draws shapes the same way: circles and rounded
// rectangles are cut from one smooth disc picture, which gives soft edges at
// any size.
class QuadBuilder {
 public:
  // The shared disc: white, opaque inside, one texel of soft edge, with mips.
  static const Image& Disc();

  static TexturedQuad Sprite(const RenderView& view, const AtlasRegion& region, const Affine2& world, Vec2 size);
  static TexturedQuad Circle(const RenderView& view, Vec2 centre, float radius);
  // Nine pieces: corners are quarter discs, edges and middle are stretched
  // from the disc's middle row and column.
  static std::array<TexturedQuad, 9> RoundedRect(const RenderView& view, Vec2 centre, Vec2 size, float cornerRadius,
                                                 float rotation);
  // An image at 1:1 in pixels with its top-left corner at a pixel position.
  static TexturedQuad Upright(Vec2 topLeft, int width, int height);

  // Level to sample for a quad: the largest whose texels are no smaller than
  // a pixel of the quad.
  static int MipLevel(const TexturedQuad& quad, int levelCount);
  // Upright and not mirrored, to a thousandth of a pixel: what a renderer may copy onto whole
  // pixels as a rectangle of texels.
  static bool IsUpright(const TexturedQuad& quad);
  // The quad's texels pulled in from its clip by half a texel of a level whose texels are `texel`
  // of level 0's wide, for a backend that filters linearly and cannot clamp: its samples then
  // never reach a texel holding anything from beyond the clip (an atlas neighbour, which a
  // smaller level mixes into the gap between them). Level 0 itself is left as it is: a packed
  // region's ring of repeated edge texels is what its samples reach there.
  static TexturedQuad KeptInsideClip(TexturedQuad quad, float texel);
};

}  // namespace engine
