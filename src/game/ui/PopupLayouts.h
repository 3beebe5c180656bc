#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class GamePopup;

// The layouts of the popups, built in code and found by path: "Popups/"
// followed by the popup's class name.
class PopupLayouts {
 public:
  static constexpr const char* kFolder = "Popups/";

  // Builds the popup under parent (inactive until shown); null when there
  // is no layout of that path.
  static GamePopup* Build(const std::string& path, engine::Node& parent);
  // The class names of every popup that has a layout.
  static std::vector<std::string> Names();
};

}  // namespace game
