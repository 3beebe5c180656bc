#pragma once

namespace game {

// The kinds of flying item; each has its own flight and its own pool.
enum class ItemFlyType { Star = 0, Dog = 1, Bee = 2, Text = 3, Shuriken = 4 };

}  // namespace game
