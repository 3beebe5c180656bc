#pragma once

#include "game/ui/GamePopup.h"

namespace game {

// The settings: opened with 1 on the map and 2 in a level.
class SettingPopup : public GamePopup {
 public:
  static constexpr const char* kName = "SettingPopup";
  // 1 on the map, 2 in a level; any other value leaves it as it was.
  int Where() const { return where_; }

  void Show(GamePopup* popup, bool isHideLastPopup, const std::any& data, CloseCallback closeCallback,
            bool isShowSuperImage) override;

 private:
  int where_ = 0;
};

}  // namespace game
