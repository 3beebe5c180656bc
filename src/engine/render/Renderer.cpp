/*
 * Turns a position, rotation and per-axis scale into the matrix-and-size form each backend draws;
 * the matrix itself never scales.
 */
#include "engine/render/Renderer.h"

namespace engine {

void Renderer::DrawSprite(const TextureAtlas& atlas, const AtlasRegion& region, Vec2 position, float rotation,
                          Vec2 scale, Rgba tint) {
  DrawSprite(atlas, region, Affine2::FromPose(position.x, position.y, rotation, 1.0f, 1.0f),
             {region.worldWidth * scale.x, region.worldHeight * scale.y}, tint);
}

}  // namespace engine
