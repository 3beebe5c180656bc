#pragma once

namespace game {

// Which screen closes a level once its ending has played out: the win, the
// offer to continue after the first run out of shots, or the loss for good.
enum class LevelEnding { Complete, Countdown, Failed };

}  // namespace game
