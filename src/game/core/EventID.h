#pragma once

namespace game {

// Ids of the event bus. The values are fixed: they are the bus's map keys and
// show up in logs, so new ids go at the end.
enum class EventID : int {
  Score_Change = 0,         // boxed int: the new total score
  Shoot = 1,                // a shot was fired
  Shoot_Done = 2,           // the grid has settled after a shot
  Life_Change = 3,          // the lives changed
  Bullet_Count_Change = 4,  // boxed int: the number of shots added (the change, not the count)
  Start_New_Game = 5,       // boxed int: the level number
  Game_Over = 6,
  Game_Win = 7,
  User_Exit_Game = 8,
  RewardVideo_Available = 9,
  RewardVideo_Unavailable = 10,
  Banner_Available = 11,
  Banner_Unavailable = 12,
  Banner_Show = 13,
  Banner_Hide = 14,
  Goal_Progress = 15,  // the goal's count changed (diamonds uncovered)
  Game_Continue = 16,  // a level lost for lack of shots goes on with 10 more
};

}  // namespace game
