#include "engine/render/QuadBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using engine::QuadBuilder;
using engine::TexturedQuad;

// The texels a linear filter reads with some weight at a texel coordinate (level 0's) on a
// level whose texels are `texel` of level 0's wide, as level 0 spans [first, last).
struct Span {
  float first;
  float last;
};
Span Read(float s, float texel) {
  return {std::floor((s - 0.5f * texel) / texel) * texel, std::ceil((s + 0.5f * texel) / texel) * texel};
}

TexturedQuad Region(float x, float y, float w, float h) {
  TexturedQuad q;
  q.axisX = {w, 0.0f};
  q.axisY = {0.0f, h};
  q.u0 = q.clipX0 = x;
  q.v0 = q.clipY0 = y;
  q.u1 = q.clipX1 = x + w;
  q.v1 = q.clipY1 = y + h;
  return q;
}

// At a smaller level every texel the filter reads at the quad's edges still holds some of the
// region: nothing wholly from the gap, where that level mixes the neighbours' edges in (the thin
// lines along the bubbles on a half-resolution page).
TEST(QuadBuilder, KeptInsideClipReadsNoTexelWhollyOutsideTheRegion) {
  struct Case {
    float x, y, texel;
  };
  for (const Case c : {Case{100, 200, 2}, Case{101, 201, 2}, Case{102, 203, 4}, Case{103, 202, 4}, Case{98, 97, 8}}) {
    const TexturedQuad region = Region(c.x, c.y, 144, 144);
    const TexturedQuad kept = QuadBuilder::KeptInsideClip(region, c.texel);
    for (const auto& [s, lo, hi] :
         {std::tuple{kept.u0, region.clipX0, region.clipX1}, std::tuple{kept.u1, region.clipX0, region.clipX1},
          std::tuple{kept.v0, region.clipY0, region.clipY1}, std::tuple{kept.v1, region.clipY0, region.clipY1}}) {
      const Span read = Read(s, c.texel);
      EXPECT_GT(read.first + c.texel, lo) << c.x << "," << c.y << " at " << c.texel << ": edge " << s;
      EXPECT_LT(read.last - c.texel, hi) << c.x << "," << c.y << " at " << c.texel << ": edge " << s;
    }
  }
}

TEST(QuadBuilder, KeptInsideClipLeavesLevelZeroAndNarrowClips) {
  // Level 0 reads the region's own ring of repeated edge texels: drawn 1:1 it stays exact.
  const TexturedQuad region = Region(10, 20, 30, 40);
  const TexturedQuad same = QuadBuilder::KeptInsideClip(region, 1.0f);
  EXPECT_EQ(same.u0, 10.0f);
  EXPECT_EQ(same.u1, 40.0f);
  EXPECT_EQ(same.v0, 20.0f);
  EXPECT_EQ(same.v1, 60.0f);
  // Half a texel in from each edge, and no further than the middle of a sliver.
  const TexturedQuad kept = QuadBuilder::KeptInsideClip(region, 4.0f);
  EXPECT_EQ(kept.u0, 12.0f);
  EXPECT_EQ(kept.u1, 38.0f);
  TexturedQuad sliver = Region(10, 20, 2, 40);
  sliver = QuadBuilder::KeptInsideClip(sliver, 8.0f);
  EXPECT_EQ(sliver.u0, 11.0f);
  EXPECT_EQ(sliver.u1, 11.0f);
  EXPECT_EQ(sliver.v0, 24.0f);
}

}  // namespace
