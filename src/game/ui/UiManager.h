#pragma once

#include <optional>
#include <string>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"

namespace game {

// The hub of screens and popups. So far only the score texts' entry point
// exists, for the bubbles to call; the screens come with the UI.
class UiManager : public engine::Component {
 public:
  static UiManager* Instance() { return instance_; }

  // A floating score at a world position, styled by the colour family.
  void ShowScoreText(int swipeId, int score, engine::Vec3 position);
  // "won" or "lost" once a level's ending has played out; nothing before.
  std::optional<std::string> LevelResult() const { return levelResult_; }
  void SetLevelResult(std::optional<std::string> result) { levelResult_ = std::move(result); }

  // Whether a popup is open over the level; the cannon does not fire then.
  bool IsHavePopupOpen() const { return false; }

  // Where the level's end opens its popups; the popups come with the UI.
  // The level is won: the level-complete popup.
  void ShowLevelComplete();
  // Out of shots the first time: the offer to continue.
  void ShowCountdown();
  // Lost for good: the level-failed popup.
  void ShowLevelFailed();

 protected:
  void OnCreate() override { instance_ = this; }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static UiManager* instance_;
  std::optional<std::string> levelResult_;
};

}  // namespace game
