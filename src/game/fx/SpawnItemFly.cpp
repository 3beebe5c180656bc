#include "game/fx/SpawnItemFly.h"

#include "game/level/Gameplay.h"

namespace game {

SpawnItemFly* SpawnItemFly::instance_ = nullptr;

void SpawnItemFly::SpawnText(int value, engine::Vec3 position) {
  (void)position;
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().AddBullet(value);
}

}  // namespace game
