#pragma once

#include <any>
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/core/ItemFlyType.h"

namespace game {

class Bubble;
class ItemFly;

// Spawns the flying items, one pool per kind, and counts those in flight.
// Items are made only when their kind's pool is empty and never destroyed.
class SpawnItemFly : public engine::Component {
 public:
  static constexpr std::size_t kKinds = 5;

  static SpawnItemFly* Instance() { return instance_; }
  // Items in flight now; zero without a spawner.
  static int NumberItemFly() { return instance_ != nullptr ? instance_->numberItemFly_ : 0; }
  // Whether anything is still in flight: the end of a won level waits for it.
  static bool HasItemFly() { return NumberItemFly() > 0; }

  // Templates, one per kind; each builds a node with an ItemFly on it.
  engine::Prefab starFly{"StarFly"}, dogFly{"DogFly"}, beeFly{"BeeFly"}, textFly{"TextFly"}, shurikenFly{"ShurikenFly"};

  // A star from the centre of the view to its HUD slot (1 to 3).
  void SpawnStar(engine::Vec3 targetPos, int indexStar);
  // A freed dog from its bubble to the mission icon.
  void SpawnDog(int indexDogSprite, engine::Vec3 startPos, engine::Vec3 targetPos);
  // A bee from the hive that stings targetBubble, then calls back once.
  void SpawnBee(engine::Vec3 startPos, Bubble& targetBubble, std::function<void()> actionCallback);
  // A -3, +3 or +5 text that flies to the cannon and changes the shots left.
  void SpawnText(int value, engine::Vec3 startPos);
  // A shuriken along the cells it cuts.
  void SpawnShuriken(const std::vector<engine::Vec3>& shurikenPosition, float flyTime);

  // An item's flight is over: it waits in its kind's pool.
  void ReturnToPool(ItemFlyType kind, ItemFly& item);
  std::size_t IdleCount(ItemFlyType kind) const { return itemFlies[Slot(kind)].size(); }
  // Every item of the kind ever made.
  std::size_t CreatedCount(ItemFlyType kind) const { return created_[Slot(kind)]; }
  // Items of the kind in flight now.
  std::size_t InFlight(ItemFlyType kind) const { return CreatedCount(kind) - IdleCount(kind); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static std::size_t Slot(ItemFlyType kind) { return static_cast<std::size_t>(kind); }
  ItemFly& Take(ItemFlyType kind, const engine::Prefab& prefab);
  // What the model asks for on the bus: an item sent off, and how many fly.
  void OnSpawnItemFly(const std::any& param);
  void OnCountItemFly(const std::any& param);

  static SpawnItemFly* instance_;
  int numberItemFly_ = 0;
  std::array<std::vector<ItemFly*>, kKinds> itemFlies;
  std::array<std::size_t, kKinds> created_{};
};

}  // namespace game
