#include "game/fx/SpawnItemFly.h"

#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"

namespace game {

SpawnItemFly* SpawnItemFly::instance_ = nullptr;

void SpawnItemFly::SpawnText(int value, engine::Vec3 position) {
  (void)position;
  if (auto* gameplay = Gameplay::Instance()) gameplay->Session().AddBullet(value);
}

void SpawnItemFly::SpawnBee(engine::Vec3 startPos, Bubble& targetBubble, std::function<void()> actionCallback) {
  (void)startPos;
  // A target another effect took meanwhile is not taken twice.
  auto* grid = BubbleGridManager::Instance();
  if (grid != nullptr && grid->Matrix() != nullptr && targetBubble.IsActive()) {
    grid->Matrix()->RemoveAndSweep(targetBubble, SweepEffect::None);
  }
  if (actionCallback) actionCallback();
}

void SpawnItemFly::SpawnShuriken(const std::vector<engine::Vec3>& shurikenPosition, float flyTime) {
  (void)shurikenPosition;
  (void)flyTime;
}

}  // namespace game
