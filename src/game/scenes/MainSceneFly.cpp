/*
 * Gives a spawner five prefabs, each pairing a name with a function that dresses an empty node as
 * one kind of flying item. Each function first adds an ItemFly with its type and three timings,
 * then hangs the visuals on the node and stores pointers in the item to the parts it has fields
 * for. Draw orders build up from kFlyOrder: glows at 1800, main pictures and the bee at 1801,
 * texts at 1802.
 */
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonReader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/fx/ItemFly.h"
#include "game/fx/SpawnItemFly.h"
#include "game/scenes/MainScene.h"

namespace game {
namespace {

// Flying items are drawn over the grid and its effects, under the HUD.
constexpr int kFlyOrder = 1800;

// The sprite sits on a child node of its own, so one item can stack several pictures, each with
// its own order.
engine::SpriteRenderer& Picture(engine::Node& parent, const char* name, std::string region, float size, int order) {
  engine::Node& node = parent.GetRuntime().CreateNode(name, &parent);
  auto& sprite = node.AddComponent<engine::SpriteRenderer>();
  sprite.SetRegion(std::move(region));
  sprite.SetSize({size, size});
  sprite.SetSortingOrder(order);
  return sprite;
}

ItemFly& Item(engine::Node& node, ItemFlyType type, float timeShow, float timeWaitToFly, float flyTime) {
  ItemFly& item = node.AddComponent<ItemFly>();
  item.itemFlyType = type;
  item.timeShow = timeShow;
  item.timeWaitToFly = timeWaitToFly;
  item.flyTime = flyTime;
  return item;
}

void Star(engine::Node& node) {
  ItemFly& item = Item(node, ItemFlyType::Star, 0.25f, 0.45f, 0.55f);
  item.startScale = {0.3f, 0.3f, 1.0f};
  item.endScale = {0.55f, 0.55f, 1.0f};
  item.lightBg = &Picture(node, "Light", "fly/glow", 1.8f, kFlyOrder);
  Picture(node, "Star", "fly/star", 0.9f, kFlyOrder + 1);
}

void Dog(engine::Node& node) {
  ItemFly& item = Item(node, ItemFlyType::Dog, 0.3f, 0.7f, 0.7f);
  item.startScale = {0.4f, 0.4f, 1.0f};
  item.endScale = {0.45f, 0.45f, 1.0f};
  item.lightBg = &Picture(node, "Light", "fly/glow", 1.8f, kFlyOrder);
  item.dogSprites = {"fly/dog_0", "fly/dog_1", "fly/dog_2"};
  // The list must be filled before this line, as front() on an empty vector is undefined; the dog
  // starts out as fly/dog_0.
  item.dogIcon = &Picture(node, "Dog", item.dogSprites.front(), 0.9f, kFlyOrder + 1);
}

void Bee(engine::Node& node) {
  ItemFly& item = Item(node, ItemFlyType::Bee, 0.35f, 0.6f, 0.55f);
  auto& skeleton = node.GetRuntime().CreateNode("Bee", &node).AddComponent<engine::SkeletonAnimation>();
  skeleton.SetSkeletonData(engine::SkeletonReader::Load(node.GetRuntime().Res(), "skeletons/bee"));
  // The clip name is ItemFly's own default, so the skeleton needs an animation of that name; data
  // and clip are both set before Initialize.
  skeleton.SetInitialAnimation(item.flyAnim, true);
  skeleton.Initialize(true);
  skeleton.SetSortingOrder(kFlyOrder + 1);
  item.beeSkeleton = &skeleton;
}

void Text(engine::Node& node) {
  ItemFly& item = Item(node, ItemFlyType::Text, 0.0f, 0.0f, 0.0f);
  item.spritesText = {"fly/text_minus_3", "fly/text_plus_3", "fly/text_plus_5"};
  // Unlike the other items, the renderer is on the item's own node, and no region is set here,
  // only the three candidates above.
  item.spriteRenderer = &node.AddComponent<engine::SpriteRenderer>();
  item.spriteRenderer->SetSize({0.9f, 0.6f});
  item.spriteRenderer->SetSortingOrder(kFlyOrder + 2);
}

void Shuriken(engine::Node& node) {
  Item(node, ItemFlyType::Shuriken, 0.0f, 0.0f, 0.0f);
  Picture(node, "Shuriken", "fly/shuriken", 0.8f, kFlyOrder + 1);
}

}  // namespace

void MainScene::BuildFlyingItems(SpawnItemFly& spawner) {
  spawner.starFly = engine::Prefab("StarFly", Star);
  spawner.dogFly = engine::Prefab("DogFly", Dog);
  spawner.beeFly = engine::Prefab("BeeFly", Bee);
  spawner.textFly = engine::Prefab("TextFly", Text);
  spawner.shurikenFly = engine::Prefab("ShurikenFly", Shuriken);
}

}  // namespace game
