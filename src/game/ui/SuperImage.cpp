/*
 * Draws a rectangle with a hole in it. UpdateVertices stores the hole and its insets and marks the
 * mesh dirty; BuildMesh later turns them into eight corners and four bands, or uses the base
 * class's mesh when there is no usable hole.
 */
#include "game/ui/SuperImage.h"

#include <array>

#include "engine/ui/RectTransform.h"

namespace game {

void SuperImage::UpdateVertices(engine::RectTransform* hole, engine::Vec4 margin) {
  hole_ = hole;
  margin_ = margin;
  SetVerticesDirty();
}

void SuperImage::BuildMesh(std::vector<engine::UiVertex>& vertices, std::vector<std::uint16_t>& indices) const {
  const engine::RectTransform* own = Rect();
  if (hole_ == nullptr || own == nullptr) {
    engine::MeshGraphic::BuildMesh(vertices, indices);
    return;
  }
  const engine::UiRect inner = hole_->Rect();
  const engine::Vec2 size = inner.Size();
  if (size.x * size.x + size.y * size.y < 1e-10f) {
    engine::MeshGraphic::BuildMesh(vertices, indices);
    return;
  }
  const engine::UiRect outer = own->Rect();
  const engine::Vec2 at = hole_->AnchoredPosition();
  // The hole's own rectangle is shifted by its anchored position, then pulled in by the margins.
  // One running from -300 to 300, at position 0 with insets of 30, gives -270 to 270.
  const float left = at.x + inner.x + margin_.x;
  const float bottom = at.y + inner.y + margin_.w;
  const float right = at.x + inner.x + inner.width - margin_.z;
  const float top = at.y + inner.y + inner.height - margin_.y;

  const engine::Rgba colour = Colour();
  // The outer corners (0 to 3) and the hole's (4 to 7) both go clockwise from the lower left, so
  // corner n faces n + 4. The bands below depend on this order.
  const std::array<engine::Vec2, 8> corners{{{outer.XMin(), outer.YMin()},
                                             {outer.XMin(), outer.YMax()},
                                             {outer.XMax(), outer.YMax()},
                                             {outer.XMax(), outer.YMin()},
                                             {left, bottom},
                                             {left, top},
                                             {right, top},
                                             {right, bottom}}};
  for (const engine::Vec2& p : corners) vertices.push_back({p, colour});
  // Below, right of, above and left of the hole, two triangles each.
  static constexpr std::array<std::uint16_t, 24> kBands{0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7,
                                                        5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0};
  indices.assign(kBands.begin(), kBands.end());
}

}  // namespace game
