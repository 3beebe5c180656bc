#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/ColouredVertex.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiVertex.h"

namespace engine {

// A graphic that builds its own mesh of coloured triangles, in the local
// units of its rectangle. The mesh is built again before it is next drawn
// after SetVerticesDirty, a change of colour, or a change of the
// rectangle's size; otherwise the last one is drawn. The groups above it
// fade its vertices' colours.
class MeshGraphic : public Graphic {
 public:
  void SetVerticesDirty() { dirty_ = true; }
  // The mesh as it will be drawn (built now if it is due).
  const std::vector<UiVertex>& Vertices() const;
  const std::vector<std::uint16_t>& Indices() const;

  void Draw(DrawList& list, const UiDrawContext& context) const override;

 protected:
  // Fills the mesh; both lists come empty. Three indices a triangle, each
  // below the number of vertices. The plain one covers the rectangle in the
  // graphic's colour.
  virtual void BuildMesh(std::vector<UiVertex>& vertices, std::vector<std::uint16_t>& indices) const;
  void OnColourChanged() override { dirty_ = true; }

 private:
  void Rebuild() const;

  mutable std::vector<UiVertex> vertices_;
  mutable std::vector<std::uint16_t> indices_;
  mutable std::vector<ColouredVertex> scratch_;  // the mesh in canvas units
  mutable UiRect builtFor_{};
  mutable bool dirty_ = true;
};

}  // namespace engine
