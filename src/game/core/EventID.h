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
  // What the model asks of the screens, sounds and effects, which listen:
  // the model decides and never calls them (PresentationBus posts these).
  Play_Sound = 17,           // boxed SoundType
  Stop_Music = 18,           // the level's music stops (a win or a loss)
  Play_Gameplay_Music = 19,  // the level's music starts
  Play_Effect = 20,          // boxed EffectRequest*
  Show_Score_Text = 21,      // boxed ScoreTextRequest
  Spawn_Item_Fly = 22,       // boxed ItemFlyRequest*
  Count_Item_Fly = 23,       // boxed ItemFlyCount*: the flying items fill in their count
  Dog_Rescued = 24,          // boxed ItemFlyRequest* (kind Dog): a freed dog flies to the HUD
  Start_Opening = 25,        // boxed OpeningRequest*: the camera's sweep at a level's start
  Show_Mission = 26,         // the level's mission popup
  Show_Level_Ending = 27,    // boxed LevelEnding: the screen that closes the level
  Ask_Popup_Open = 28,       // boxed bool*: set true while a popup is open
  Show_Interstitial = 29,    // boxed InterstitialRequest*: shown when one is loaded
  Show_No_Connection = 30,   // the no-connection popup
};

}  // namespace game
