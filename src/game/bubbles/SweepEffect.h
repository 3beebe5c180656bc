#pragma once

namespace game {

// How a cleared bubble is shown leaving.
enum class SweepEffect {
  None = 0,
  Fire = 1,      // burnt by an explosion wider than one ring
  Rainbow = 2,   // member of a rainbow match
  Shuriken = 3,  // cut by a shuriken
};

}  // namespace game
