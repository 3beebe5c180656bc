#pragma once

#include "engine/core/Vec4.h"
#include "engine/ui/MeshGraphic.h"

namespace engine {
class RectTransform;
}

namespace game {

// The dark overlay behind the popup on top: a full-screen rectangle with
// one rectangular hole where the popup sits, so the popup's own see-through
// parts show the game and not a second layer of dark.
class SuperImage : public engine::MeshGraphic {
 public:
  // Marks the mesh for rebuilding.
  void UpdateVertices() { SetVerticesDirty(); }
  // A new hole (null for none) with its insets: x left, y top, z right, w bottom.
  void UpdateVertices(engine::RectTransform* hole, engine::Vec4 margin);

  engine::RectTransform* Hole() const { return hole_; }
  engine::Vec4 HoleMargin() const { return margin_; }

 protected:
  void BuildMesh(std::vector<engine::UiVertex>& vertices, std::vector<std::uint16_t>& indices) const override;

 private:
  engine::RectTransform* hole_ = nullptr;
  engine::Vec4 margin_{};
};

}  // namespace game
