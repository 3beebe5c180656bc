/*
 * Caches a triangle mesh in local units and hands a transformed, faded copy to the draw list.
 * Vertices, Indices and Draw all pass through Rebuild, which calls BuildMesh only when the mesh is
 * marked dirty or the rectangle differs, then checks the result.
 */
#include "engine/ui/MeshGraphic.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void MeshGraphic::BuildMesh(std::vector<UiVertex>& vertices, std::vector<std::uint16_t>& indices) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr) return;
  const UiRect r = rect->Rect();
  const Rgba c = Colour();
  vertices = {{r.Min(), c}, {{r.XMin(), r.YMax()}, c}, {r.Max(), c}, {{r.XMax(), r.YMin()}, c}};
  indices = {0, 1, 2, 2, 3, 0};
}

void MeshGraphic::Rebuild() const {
  const RectTransform* rect = Rect();
  const UiRect r = rect != nullptr ? rect->Rect() : UiRect{};
  if (!dirty_ && r == builtFor_) return;
  // Cleared before the checks, so a faulty mesh is reported once per rebuild and not on every
  // draw.
  dirty_ = false;
  builtFor_ = r;
  vertices_.clear();
  indices_.clear();
  BuildMesh(vertices_, indices_);
  std::string fault;
  if (indices_.size() % 3 != 0) fault = std::to_string(indices_.size()) + " indices are not whole triangles";
  // 65536 vertices still fit, the highest index being 65535.
  if (vertices_.size() > 65536)
    fault = std::to_string(vertices_.size()) + " vertices are more than 16-bit indices reach";
  for (const std::uint16_t i : indices_) {
    if (fault.empty() && i >= vertices_.size()) {
      fault = "index " + std::to_string(i) + " is past its " + std::to_string(vertices_.size()) + " vertices";
    }
  }
  if (!fault.empty()) {
    Log::Error("Ui", "mesh of \"" + GetNode().Name() + "\" is not drawn: " + fault);
    // Emptying both lists makes Draw return early, so bad indices never reach the draw list.
    vertices_.clear();
    indices_.clear();
  }
}

const std::vector<UiVertex>& MeshGraphic::Vertices() const {
  Rebuild();
  return vertices_;
}

const std::vector<std::uint16_t>& MeshGraphic::Indices() const {
  Rebuild();
  return indices_;
}

void MeshGraphic::Draw(DrawList& list, const UiDrawContext& context) const {
  Rebuild();
  if (indices_.empty() || context.alpha <= 0.0f) return;
  // The copy leaves the cached mesh untouched: moving or fading the node needs no rebuild.
  scratch_.resize(vertices_.size());
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    scratch_[i].position = context.toCanvas.Apply(vertices_[i].position);
    scratch_[i].colour = vertices_[i].colour;
    scratch_[i].colour.a *= context.alpha;
  }
  list.AddTriangles(context.order, scratch_, indices_);
}

}  // namespace engine
