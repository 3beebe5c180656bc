/*
 * Sends flying items out of per-kind pools and takes them back when their flight ends. Direct
 * calls and requests from the event bus end in the same Spawn methods, which get an item from Take
 * and start it with the Init method of its kind. Take and ReturnToPool must stay paired, since the
 * total in flight and the per-kind figures both rest on them.
 */
#include "game/fx/SpawnItemFly.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Node.h"
#include "game/audio/SoundManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/ItemFlyCount.h"
#include "game/core/ItemFlyRequest.h"
#include "game/fx/ItemFly.h"
#include "game/grid/BubbleGridManager.h"

namespace game {

SpawnItemFly* SpawnItemFly::instance_ = nullptr;

ItemFly& SpawnItemFly::Take(ItemFlyType kind, const engine::Prefab& prefab) {
  ++numberItemFly_;
  auto& idle = itemFlies[Slot(kind)];
  if (!idle.empty()) {
    // Reuses the item that has been idle longest, as ReturnToPool adds at the back. Its
    // itemFlyType still holds, because a pool keeps to one kind.
    ItemFly* item = idle.front();
    idle.erase(idle.begin());
    return *item;
  }
  engine::Node& node = prefab.Instantiate(GetNode().Tree(), &GetNode());
  // A new item is counted as made but not put in the pool, which is what makes it count as in
  // flight: 3 made and 1 idle give InFlight 2.
  ++created_[Slot(kind)];
  ItemFly* item = node.GetComponent<ItemFly>();
  if (item == nullptr) item = &node.AddComponent<ItemFly>();
  item->itemFlyType = kind;
  return *item;
}

void SpawnItemFly::SpawnStar(engine::Vec3 targetPos, int indexStar) {
  SoundManager::Play(SoundType::Xuhi_star);
  Take(ItemFlyType::Star, starFly).InitStar({}, targetPos, indexStar);
}

void SpawnItemFly::OnCreate() {
  instance_ = this;
  EventDispatcherExtension::AddListener(EventID::Spawn_Item_Fly,
                                        ActionCallback::Bind<&SpawnItemFly::OnSpawnItemFly>(this));
  EventDispatcherExtension::AddListener(EventID::Count_Item_Fly,
                                        ActionCallback::Bind<&SpawnItemFly::OnCountItemFly>(this));
}

void SpawnItemFly::OnDestroy() {
  EventDispatcherExtension::RemoveListener(EventID::Spawn_Item_Fly,
                                           ActionCallback::Bind<&SpawnItemFly::OnSpawnItemFly>(this));
  EventDispatcherExtension::RemoveListener(EventID::Count_Item_Fly,
                                           ActionCallback::Bind<&SpawnItemFly::OnCountItemFly>(this));
  // A newer spawner may already have taken over instance_, and then it must stay set.
  if (instance_ == this) instance_ = nullptr;
}

void SpawnItemFly::OnSpawnItemFly(const std::any& param) {
  // The latest spawner sends, as one scene's is replaced by the next one's.
  if (instance_ != this) return;
  // The bus carries a pointer to the sender's own request, so the answer can be written back into
  // it. The cast yields null for a parameter of any other type, which is then ignored.
  auto* const* found = std::any_cast<ItemFlyRequest*>(&param);
  if (found == nullptr || *found == nullptr) return;
  ItemFlyRequest& r = **found;
  switch (r.kind) {
    case ItemFlyType::Text: SpawnText(r.value, r.position); break;
    case ItemFlyType::Shuriken: SpawnShuriken(r.positions, r.flyTime); break;
    case ItemFlyType::Bee:
      if (r.target == nullptr) return;
      // The callback is moved out of the request, so the sender should not use r.done afterwards.
      SpawnBee(r.position, *r.target, std::move(r.done));
      break;
    // Stars and dogs fly to the HUD, which sends them itself.
    case ItemFlyType::Star:
    case ItemFlyType::Dog: return;
  }
  // Tells the sender that the request was handled here; the early returns above leave the flag as
  // it was.
  r.taken = true;
}

void SpawnItemFly::OnCountItemFly(const std::any& param) {
  if (instance_ != this) return;
  auto* const* found = std::any_cast<ItemFlyCount*>(&param);
  if (found == nullptr || *found == nullptr) return;
  ItemFlyCount& count = **found;
  // Adds to the sender's figure instead of replacing it. Without a kind the total is used, held at
  // zero or more because a negative int would turn into a huge std::size_t.
  count.count += count.kind ? InFlight(*count.kind) : static_cast<std::size_t>(std::max(0, numberItemFly_));
}

void SpawnItemFly::SpawnDog(int indexDogSprite, engine::Vec3 startPos, engine::Vec3 targetPos) {
  SoundManager::Play(SoundType::Capcut);
  const auto* grid = BubbleGridManager::Instance();
  SoundManager::Play(grid != nullptr && grid->IsGridRotation() ? SoundType::Pet_center_rescue : SoundType::Pet_save);
  Take(ItemFlyType::Dog, dogFly).InitDog(indexDogSprite, startPos, targetPos);
}

void SpawnItemFly::SpawnBee(engine::Vec3 startPos, Bubble& targetBubble, std::function<void()> actionCallback) {
  Take(ItemFlyType::Bee, beeFly).InitBee(startPos, targetBubble, std::move(actionCallback));
}

void SpawnItemFly::SpawnText(int value, engine::Vec3 startPos) {
  Take(ItemFlyType::Text, textFly).InitText(value, startPos);
}

void SpawnItemFly::SpawnShuriken(const std::vector<engine::Vec3>& shurikenPosition, float flyTime) {
  // A path of no cells has nowhere to fly, so nothing is taken from the pool.
  if (shurikenPosition.empty()) return;
  Take(ItemFlyType::Shuriken, shurikenFly).InitShuriken(shurikenPosition, flyTime);
}

// Call it once per flight: a second call would lower the total again and list the item twice, so
// that Take could hand it out for two flights at once.
void SpawnItemFly::ReturnToPool(ItemFlyType kind, ItemFly& item) {
  --numberItemFly_;
  item.GetNode().SetActive(false);
  itemFlies[Slot(kind)].push_back(&item);
}

}  // namespace game
