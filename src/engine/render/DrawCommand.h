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
  enum class Kind { Sprite, Circle, RoundedRect, Text, Triangles };

  Kind kind = Kind::Sprite;
  int order = 0;               // sorting order: higher is in front
  std::uint32_t sequence = 0;  // submission order among equal sorting orders
  // Sprite
  std::string region;
  const AtlasRegion* found = nullptr;  // null: not in the atlas
  Affine2 world{};                     // the centred size rectangle -> world
  // Sprite: only this part of the region is drawn when set (texels from
  // the region's top-left corner), as the pieces of a nine-sliced panel.
  bool piece = false;
  int pieceX = 0;
  int pieceY = 0;
  int pieceWidth = 0;
  int pieceHeight = 0;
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
  // Triangles: ranges in the list's vertex and index storage
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

}  // namespace engine
