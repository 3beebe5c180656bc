#pragma once

#include <functional>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/core/ItemFlyType.h"

namespace game {

class Bubble;

// A flying item the model asks for on the bus (EventID::Spawn_Item_Fly, and
// EventID::Dog_Rescued for a freed dog), boxed as a pointer so the one that
// sends it off can say so in `taken`.
struct ItemFlyRequest {
  ItemFlyType kind = ItemFlyType::Text;
  // Text: the shots it adds (or takes); Dog: the dog's picture.
  int value = 0;
  engine::Vec3 position{};
  // Shuriken: the points it flies through, and for how long.
  std::vector<engine::Vec3> positions;
  float flyTime = 0.0f;
  // Bee: the bubble it flies to, and what runs once it has struck.
  Bubble* target = nullptr;
  std::function<void()> done;
  bool taken = false;
};

}  // namespace game
