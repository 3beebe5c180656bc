#pragma once

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/Image.h"

namespace engine {

// Rasterises plain coloured triangles over a premultiplied picture, for the
// backends that draw with their own pixels. A pixel is covered when its
// centre lies inside; a centre exactly on an edge goes to exactly one of the
// triangles sharing that edge, so a see-through mesh blends each pixel once
// and shows no seams. Positions are snapped to 1/256 pixel and tested in
// integers, so the result is the same on every machine.
class TriangleFill {
 public:
  // Pixel positions (y down) and straight-alpha colours, blended source-over.
  static void Fill(Image& frame, const Vec2 (&pixels)[3], const Rgba (&colours)[3]);
};

}  // namespace engine
