#include "game/ui/GameplayPanel.h"

#include "game/fx/SpawnItemFly.h"

namespace game {

GameplayPanel* GameplayPanel::instance_ = nullptr;

void GameplayPanel::SpawnDog(int indexDogSprite, engine::Vec3 worldPosition) {
  ++dogsSpawned_;
  if (auto* fly = SpawnItemFly::Instance()) fly->SpawnDog(indexDogSprite, worldPosition, missionIconPosition);
}

void GameplayPanel::DogCollected() { ++dogsCollected_; }

void GameplayPanel::ShowStarAndEffect(int index) {
  if (index >= 1 && index <= 3) starShown_[static_cast<std::size_t>(index - 1)] = true;
}

}  // namespace game
