#pragma once

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace game {

// The few ways the game's screens place their rectangles, in the canvas's
// 720 x 1280 layout units.
class UiLayout {
 public:
  // The interface's art is drawn for a 1080-pixel-wide phone: 1.5 atlas
  // pixels to a layout unit.
  static constexpr float kArtPixelsPerUnit = 1.5f;

  // Fills its parent.
  static engine::RectTransform& Stretch(engine::Node& parent, const char* name);
  // Hangs from a point of its parent (0..1 on each axis), at an offset from it.
  static engine::RectTransform& Hang(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 at,
                                     engine::Vec2 size);
  // Hangs from its parent's centre.
  static engine::RectTransform& Centre(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size);
};

}  // namespace game
