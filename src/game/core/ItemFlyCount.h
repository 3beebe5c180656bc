#pragma once

#include <cstddef>
#include <optional>

#include "game/core/ItemFlyType.h"

namespace game {

// A question on the bus (EventID::Count_Item_Fly, boxed as a pointer): how
// many flying items of `kind` (of any kind when empty) are on their way.
struct ItemFlyCount {
  std::optional<ItemFlyType> kind;
  std::size_t count = 0;
};

}  // namespace game
