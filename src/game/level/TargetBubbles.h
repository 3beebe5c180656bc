#pragma once

#include <algorithm>

namespace game {

// The goal of a level: dogs to free (the largest of type_1..3; a non-zero
// type_2 also turns the grid), or else type_4 diamonds to collect.
struct TargetBubbles {
  int type_1 = 0;
  int type_2 = 0;
  int type_3 = 0;
  int type_4 = 0;

  int DogTarget() const { return std::max({type_1, type_2, type_3}); }
  bool IsDogLevel() const { return DogTarget() != 0; }
  bool IsRotationLevel() const { return IsDogLevel() && type_2 != 0; }
  // The number the mission shows: dogs on a dog level, diamonds otherwise.
  int Target() const { return IsDogLevel() ? DogTarget() : type_4; }

  bool operator==(const TargetBubbles&) const = default;
};

}  // namespace game
