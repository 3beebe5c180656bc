#pragma once

#include "game/ui/GamePopup.h"

#include <ctime>
#include <string>

namespace engine {
class Node;
class UiText;
}  // namespace engine

namespace game {

// A life for an ad: opened with true while the player still has lives (the
// map's lives button), with false when none is left (Play, Replay, restart).
// Either way it says when the next life comes, as the map's countdown does.
class MoreLifePopup : public GamePopup {
 public:
  static constexpr const char* kName = "MoreLifePopup";

  // Set by the layout: the two variants of the content.
  engine::Node* moreLife = nullptr;
  engine::Node* emptyLife = nullptr;
  engine::UiText* nextLifeText = nullptr;

  // "Next life in MM:SS" for a player holding lifeCount lives whose next
  // life counts from `last`; nothing when the lives are full.
  static std::string NextLifeLine(std::time_t last, std::time_t now, int lifeCount);

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void Click_WatchVideo();

 protected:
  void OnUpdate() override;

 private:
  void ShowNextLife();
};

}  // namespace game
