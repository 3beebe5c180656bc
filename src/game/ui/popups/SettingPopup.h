#pragma once

#include "game/ui/GamePopup.h"

namespace engine {
class Node;
}

namespace game {

class ChangeSpriteButton;

// The settings: the sound and music switches kept in the player's record,
// the policy and rating links, and by where it was opened from (1 the map,
// 2 a level) quitting the game, or replaying or leaving the level.
class SettingPopup : public GamePopup {
 public:
  static constexpr const char* kName = "SettingPopup";
  static constexpr int kOnMap = 1;
  static constexpr int kInLevel = 2;

  // Set by the layout.
  engine::Node* quitGameButton = nullptr;
  engine::Node* replayButton = nullptr;
  engine::Node* homeButton = nullptr;
  ChangeSpriteButton* soundButton = nullptr;
  ChangeSpriteButton* musicButton = nullptr;

  // 1 on the map, 2 in a level; any other value leaves it as it was.
  int Where() const { return where_; }

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback callback,
            bool showSuperImage) override;
  void Click_Sound();
  void Click_Music();
  void Click_Policy();
  void Click_Rate();
  void Click_QuitGame();
  void Click_Replay();
  void Click_Home();

 protected:
  void OnStart() override;

 private:
  int where_ = 0;
};

}  // namespace game
