#pragma once

#include <string>
#include <utility>

#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/tween/Fadable.h"

namespace engine {

// One atlas picture on a scene node: its region, size in world units at
// the node's scale 1, tint and place in the drawing order. The logic sets
// it; the renderer draws it where the node is. An empty region draws nothing.
class SpriteRenderer : public Component, public Fadable {
 public:
  const std::string& Region() const { return region_; }
  void SetRegion(std::string region) { region_ = std::move(region); }
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Rgba Colour() const { return colour_; }
  void SetColour(Rgba colour) { colour_ = colour; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  float Alpha() const override { return colour_.a; }
  void SetAlpha(float alpha) override { colour_.a = alpha; }
  const void* TweenTarget() const override { return &GetNode(); }

 private:
  std::string region_;
  Vec2 size_{1.0f, 1.0f};
  Rgba colour_{1.0f, 1.0f, 1.0f, 1.0f};
  int sortingOrder_ = 0;
};

}  // namespace engine
