#pragma once

#include "game/ui/GamePopup.h"

namespace engine {
class Node;
}

namespace game {

// A life for an ad: opened with true while the player still has lives (the
// map's lives button), with false when none is left (Play, Replay, restart).
class MoreLifePopup : public GamePopup {
 public:
  static constexpr const char* kName = "MoreLifePopup";

  // Set by the layout: the two variants of the content.
  engine::Node* moreLife = nullptr;
  engine::Node* emptyLife = nullptr;

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;
  void Click_WatchVideo();
};

}  // namespace game
