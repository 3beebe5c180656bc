#include "game/ui/UiManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/ui/ScoreBubble.h"

namespace game {

UiManager* UiManager::instance_ = nullptr;

void UiManager::ShowScoreText(int index, int score, engine::Vec3 worldPosition) {
  const int font = index >= 0 && index <= 6 ? index + 1 : 0;
  if (!scoreBubbles.empty()) {
    ScoreBubble* text = scoreBubbles.front();
    scoreBubbles.erase(scoreBubbles.begin());
    text->GetNode().SetPosition(worldPosition);
    text->Setup(font, score);
    return;
  }
  if (scoreBubbleTemp.Empty()) return;
  engine::Node& node = scoreBubbleTemp.Instantiate(GetRuntime(), scoreBubbleContainer != nullptr ? scoreBubbleContainer : &GetNode());
  node.SetPosition(worldPosition);
  ScoreBubble* text = node.GetComponent<ScoreBubble>();
  if (text == nullptr) text = &node.AddComponent<ScoreBubble>();
  text->Setup(font, score);
}

void UiManager::ReturnScoreBubbleToPool(ScoreBubble& scoreBubble) { scoreBubbles.push_back(&scoreBubble); }

// The popups come with the screens; what they stand for is known already.
void UiManager::ShowLevelComplete() {
  engine::Log::Info("UiManager", "level complete popup");
  levelResult_ = "won";
}
void UiManager::ShowCountdown() {
  engine::Log::Info("UiManager", "countdown popup");
  levelResult_ = "lost";
}
void UiManager::ShowLevelFailed() {
  engine::Log::Info("UiManager", "level failed popup");
  levelResult_ = "lost";
}

}  // namespace game
