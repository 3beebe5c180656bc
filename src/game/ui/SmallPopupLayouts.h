#pragma once

namespace engine {
class Node;
}

namespace game {

class GamePopup;

// The layouts of the settings, the tutorial, the quit popup, the
// no-connection popup and the popup of a level that cannot be started,
// which PopupLayouts finds by their paths. Every button carries the press
// and click feel, and its node's name is the id a script taps it by.
class SmallPopupLayouts {
 public:
  static GamePopup* Setting(engine::Node& parent);
  static GamePopup* QuitGame(engine::Node& parent);
  static GamePopup* NoWifi(engine::Node& parent);
  static GamePopup* LevelUnavailable(engine::Node& parent);
  static GamePopup* Tutorial(engine::Node& parent);
};

}  // namespace game
