#pragma once

namespace game {

// What the dog carrying the cannon is doing.
enum class AnimationDogState { Idle = 0, Aim = 1, Happy = 2, Sad = 3, Shoot = 4, Sad2 = 5 };

}  // namespace game
