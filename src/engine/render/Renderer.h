#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/anim/Affine2.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/ColouredVertex.h"
#include "engine/render/RenderView.h"

namespace engine {

class TextureAtlas;

enum class TextAlign { Left, Centre, Right };

// Where a frame is drawn: a window, a picture in memory, or nothing at all
// (tests). Everything is given in world units; the backend maps the view to
// its pixels. Calls between BeginFrame and EndFrame draw in call order, later
// over earlier.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the picture in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void BeginFrame(const RenderView& view, Rgba clear) = 0;
  // The region's picture stretched over the size x size rectangle centred
  // on the origin, placed by world (rectangle space -> world), its colours
  // and opacity multiplied by tint.
  virtual void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, const Affine2& world, Vec2 size,
                          Rgba tint) = 0;
  virtual void DrawCircle(Vec2 centre, float radius, Rgba colour) = 0;
  // Rotation in degrees, counter-clockwise, about the centre.
  virtual void DrawRoundedRect(Vec2 centre, Vec2 size, float cornerRadius, float rotation, Rgba colour) = 0;
  // One line; height is the line's height in world units, position the
  // middle of the line's left end, centre or right end as align says.
  virtual void DrawText(std::string_view text, Vec2 position, float height, Rgba colour, TextAlign align) = 0;
  // Plain coloured triangles, three indices each into vertices (which the
  // caller has checked are in range).
  virtual void DrawTriangles(std::span<const ColouredVertex> vertices, std::span<const std::uint16_t> indices) = 0;
  virtual void EndFrame() = 0;

  // Whether the picture stays as it was drawn from one frame to the next, so a frame may
  // draw over only what changed (a RetainedRenderer does).
  virtual bool KeepsPicture() const { return false; }
  // Whether an upright sprite (QuadBuilder::IsUpright) is drawn as its texels copied onto
  // whole pixels, with its edges rounded to the nearest: then where it falls within a pixel
  // does not change what it draws, and a RetainedRenderer need not draw it again for that.
  virtual bool DrawsUprightOnWholePixels() const { return false; }
  // Clears the pixel rectangle to clear and keeps the frame's later calls inside it, until
  // the next such call or EndFrame. Only for a backend that keeps its picture.
  virtual void RedrawArea(int x, int y, int width, int height, Rgba clear) {
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    (void)clear;
  }

  // A region at its own world size times scale, turned and moved.
  void DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, Vec2 position, float rotation, Vec2 scale,
                  Rgba tint);

  // The view of the frame being drawn, with this backend's pixel size.
  const RenderView& View() const { return view_; }
  // Draws the rest of the frame through another view, over what is there:
  // the UI in its layout units after the world.
  void ChangeView(const RenderView& view) { SetView(view); }

 protected:
  void SetView(const RenderView& view) {
    view_ = view;
    view_.width = Width();
    view_.height = Height();
  }

 private:
  RenderView view_{};
};

}  // namespace engine
