#pragma once

namespace game {

// How an attempt at a level ended. None while it is in play (and again after
// the player continues a level lost for lack of shots).
enum class LevelOutcome { None, Won, Lost };

}  // namespace game
