/*
 * Draws an image's rectangle in one of three ways: two coloured triangles when it has no sprite,
 * one stretched sprite when it has no borders or its region is not found, and otherwise up to nine
 * pieces cut from the region. Places are worked out in the node's layout units and carried to the
 * canvas by the context's transform. Cuts are in atlas pixels, and the canvas's art pixels per
 * unit links the two measures.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Affine2 Translate(Vec2 p) { return {1.0f, 0.0f, 0.0f, 1.0f, p.x, p.y}; }

void AddPlainRect(DrawList& list, const UiDrawContext& context, const UiRect& r, Rgba colour) {
  const std::array<ColouredVertex, 4> corners = {
      ColouredVertex{context.toCanvas.Apply(r.Min()), colour},
      ColouredVertex{context.toCanvas.Apply({r.XMin(), r.YMax()}), colour},
      ColouredVertex{context.toCanvas.Apply(r.Max()), colour},
      ColouredVertex{context.toCanvas.Apply({r.XMax(), r.YMin()}), colour},
  };
  // The corners run lower left, upper left, upper right, lower right, so both triangles share the
  // diagonal from 0 to 2 and wind the same way.
  static constexpr std::array<std::uint16_t, 6> kQuad = {0, 1, 2, 2, 3, 0};
  list.AddTriangles(context.order, corners, kQuad);
}

}  // namespace

bool UiImage::SetNativeSize() {
  RectTransform* rect = Rect();
  const Canvas* canvas = GetCanvas();
  const TextureAtlas* atlas = canvas != nullptr ? canvas->Atlas() : nullptr;
  const AtlasRegion* region = atlas != nullptr && !sprite_.empty() ? atlas->Find(sprite_) : nullptr;
  if (rect == nullptr || region == nullptr) {
    // Tested in the order of the lookup, since each step needs the one before it; a missing
    // RectTransform is what remains when all of them succeeded.
    const std::string why = sprite_.empty()     ? "it has no sprite"
                            : canvas == nullptr ? "it is on no canvas"
                            : atlas == nullptr  ? "its canvas has no atlas"
                            : region == nullptr ? "the atlas has no \"" + sprite_ + "\""
                                                : "it has no RectTransform";
    Log::Warning("Ui", "image \"" + GetNode().Name() + "\" keeps its size: " + why);
    return false;
  }
  const float ppu = canvas->ArtPixelsPerUnit();
  rect->SetSize({static_cast<float>(region->width) / ppu, static_cast<float>(region->height) / ppu});
  return true;
}

void UiImage::Draw(DrawList& list, const UiDrawContext& context) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const UiRect r = rect->Rect();
  Rgba tint = Colour();
  tint.a *= context.alpha;
  if (r.width <= 0.0f || r.height <= 0.0f || tint.a <= 0.0f) return;
  if (sprite_.empty()) {
    AddPlainRect(list, context, r, tint);
    return;
  }
  const AtlasRegion* region = list.Atlas() != nullptr ? list.Atlas()->Find(sprite_) : nullptr;
  // A missing region stands in whole, as the draw list shows missing art.
  if (!borders_.Any() || region == nullptr) {
    // The rectangle is measured from the pivot, so the pose is moved to its centre: with the pivot
    // at the lower left, a 100 by 40 rectangle moves by (50, 20).
    list.AddSprite(context.order, sprite_, context.toCanvas * Translate(r.Centre()), r.Size(), tint);
    return;
  }

  const int rw = region->width;
  const int rh = region->height;
  SliceBorders b = borders_;
  // Left and top are cut first, and right and bottom get what is left of the region. With a region
  // 10 pixels wide, borders of 8 and 6 become 8 and 2; negative borders become 0.
  b.left = std::clamp(b.left, 0, rw);
  b.right = std::clamp(b.right, 0, rw - b.left);
  b.top = std::clamp(b.top, 0, rh);
  b.bottom = std::clamp(b.bottom, 0, rh - b.top);
  if (b != borders_ && !bordersWarned_) {
    bordersWarned_ = true;
    Log::Warning("Ui",
                 "image \"" + GetNode().Name() + "\": slice borders larger than \"" + sprite_ + "\" are cut to it");
  }
  const Canvas* canvas = GetCanvas();
  const float ppu = canvas != nullptr ? canvas->ArtPixelsPerUnit() : 1.0f;
  float left = b.left / ppu;
  float right = b.right / ppu;
  float top = b.top / ppu;
  float bottom = b.bottom / ppu;
  // A rectangle smaller than its borders shrinks them alike.
  if (left + right > r.width) {
    // Borders of 20 and 40 in a width of 30 give a factor of 0.5, so they become 10 and 20. They
    // keep their proportion and leave the middle no width.
    const float f = r.width / (left + right);
    left *= f;
    right *= f;
  }
  if (top + bottom > r.height) {
    const float f = r.height / (top + bottom);
    top *= f;
    bottom *= f;
  }
  const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
  const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};  // bottom up
  const int tx[4] = {0, b.left, rw - b.right, rw};
  // With a region 32 high, top 8 and bottom 4, the rows are 32, 28, 8, 0. The lowest piece, j = 0,
  // thus starts at row ty[1] = 28 and is 4 high.
  const int ty[4] = {rh, rh - b.bottom, b.top, 0};  // texel rows, top down, matching ys
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const float w = xs[i + 1] - xs[i];
      const float h = ys[j + 1] - ys[j];
      const int tw = tx[i + 1] - tx[i];
      const int th = ty[j] - ty[j + 1];
      // Drops the pieces of a zero border or of a middle that the borders have used up.
      if (w <= 0.0f || h <= 0.0f || tw <= 0 || th <= 0) continue;
      const Vec2 centre{(xs[i] + xs[i + 1]) * 0.5f, (ys[j] + ys[j + 1]) * 0.5f};
      list.AddSpritePiece(context.order, sprite_, tx[i], ty[j + 1], tw, th, context.toCanvas * Translate(centre),
                          {w, h}, tint);
    }
  }
}

}  // namespace engine
