#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

class GamePopup;

// The layouts of the popups that carry a player through a level: the level
// popup with its chest, the mission, the countdown, the win and the loss,
// more lives and leaving a level. Each button's node is named by a stable
// id ("play", "close", "watch", "next"...) that a script can tap.
class LevelFlowLayouts {
 public:
  // Builds the popup of that path ("Popups/LevelPopup"...) under parent,
  // hidden; null when the path is not one of these.
  static GamePopup* Build(const std::string& path, engine::Node& parent);
  // The class names of these popups.
  static std::vector<std::string> Names();
};

}  // namespace game
