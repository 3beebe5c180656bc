#include "game/ui/UiManager.h"

#include "engine/core/Log.h"

namespace game {

UiManager* UiManager::instance_ = nullptr;

void UiManager::ShowScoreText(int swipeId, int score, engine::Vec3 position) {
  // The pooled score texts are drawn by the UI layer, which is not built yet.
  (void)swipeId;
  (void)score;
  (void)position;
}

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
