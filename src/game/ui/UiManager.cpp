#include "game/ui/UiManager.h"

namespace game {

UiManager* UiManager::instance_ = nullptr;

void UiManager::ShowScoreText(int swipeId, int score, engine::Vec3 position) {
  // The pooled score texts are drawn by the UI layer, which is not built yet.
  (void)swipeId;
  (void)score;
  (void)position;
}

}  // namespace game
