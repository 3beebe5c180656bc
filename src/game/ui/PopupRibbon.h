#pragma once

#include <string>

#include "engine/core/Vec2.h"

namespace engine {
class Node;
class UiText;
}  // namespace engine

namespace game {

// The ribbon every popup window carries its title on, across its top edge.
class PopupRibbon {
 public:
  // The title's text sits a little above the band's middle, on its bow.
  static constexpr float kTextLift = 8.0f;

  // Puts the ribbon (`sprite`) on a window of that size; returns the title's
  // text for the popups that change it.
  static engine::UiText& Add(engine::Node& window, engine::Vec2 windowSize, const char* sprite,
                             const std::string& title);
};

}  // namespace game
