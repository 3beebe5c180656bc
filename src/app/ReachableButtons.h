#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace app {

// The buttons a tap would reach now, as a player sees the screen: on a live
// canvas, active, interactable, and the one a press at their centre lands on
// (so nothing behind a popup or its overlay). In tree order.
class ReachableButtons {
 public:
  struct Entry {
    engine::Button* button = nullptr;
    std::string id;    // the node's name
    std::string text;  // its label, if it has one
    engine::Vec2 centre;
    engine::Vec2 size;  // window pixels
  };

  static std::vector<Entry> Find(const engine::Runtime& runtime);
};

}  // namespace app
