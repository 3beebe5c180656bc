#include "game/ui/GameplayPanel.h"

namespace game {

GameplayPanel* GameplayPanel::instance_ = nullptr;

void GameplayPanel::SpawnDog(int indexDogSprite, engine::Vec3 position) {
  // The flight itself comes with the flying items.
  (void)indexDogSprite;
  (void)position;
  ++dogsSpawned_;
}

}  // namespace game
