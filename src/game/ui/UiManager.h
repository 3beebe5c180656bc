#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Node;
}

namespace game {

class ScoreBubble;

// The hub of screens and popups. So far the score texts, and where the end
// of a level opens its popups; the screens come with the UI.
class UiManager : public engine::Component {
 public:
  static UiManager* Instance() { return instance_; }

  // Where score texts made at run time live, and their template.
  engine::Node* scoreBubbleContainer = nullptr;
  engine::Prefab scoreBubbleTemp{"ScoreBubble"};

  // A floating score at a world position, in the font of the swept
  // bubble's colour index (0 to 6; any other index takes the plain font).
  void ShowScoreText(int index, int score, engine::Vec3 worldPosition);
  void ReturnScoreBubbleToPool(ScoreBubble& scoreBubble);
  std::size_t FreeScoreBubbles() const { return scoreBubbles.size(); }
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
  std::vector<ScoreBubble*> scoreBubbles;
};

}  // namespace game
