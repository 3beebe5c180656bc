#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Affine2.h"
#include "engine/core/Rgba.h"
#include "engine/core/Vec2.h"
#include "engine/render/AtlasRegion.h"
#include "engine/render/Renderer.h"

namespace engine {

// One thing a DrawList will draw, with its place in the drawing order.
struct DrawCommand {
  enum class Kind { Sprite, Circle, RoundedRect, Text };

  Kind kind = Kind::Sprite;
  int order = 0;               // sorting order: higher is in front
  std::uint32_t sequence = 0;  // submission order among equal sorting orders
  // Sprite
  std::string region;
  const AtlasRegion* found = nullptr;  // null: not in the atlas
  Affine2 world{};                     // the centred size rectangle -> world
  // Sprite and RoundedRect: the rectangle's size; Circle: radius in x
  Vec2 size{};
  // Circle, RoundedRect and Text
  Vec2 centre{};
  float cornerRadius = 0.0f;
  float rotation = 0.0f;
  Rgba colour{};
  // Text
  std::string text;
  float height = 0.0f;
  TextAlign align = TextAlign::Centre;
};

}  // namespace engine
