#pragma once

#include <functional>

#include "game/level/LevelEnding.h"
#include "game/level/LevelOutcome.h"

namespace game {

class Gameplay;
class GameSession;

// The rules of going through levels, in one place: a life is spent to start
// a level and given back when it is won, a won level's score, stars and the
// unlock of the next are saved, and the end of a level is turned into the
// screen that closes it. The popups and the world map ask it and show what
// it decided; they change neither the lives nor the saved results
// themselves. Owned by Gameplay (Gameplay::Instance()->Flow()).
class LevelFlow {
 public:
  // Starts a level: (level, isFirstLoad, isActiveTwoSubBullet,
  // isAddMoreBubble) -> whether it loaded. The HUD sets one so that a level
  // started here shows in it; without one Gameplay::LoadLevel is used.
  using LevelLoader = std::function<bool(int level, bool isFirstLoad, bool isActiveTwoSubBullet, bool isAddMoreBubble)>;

  // Listens for the end of the gameplay's levels; the gameplay outlives the flow.
  explicit LevelFlow(Gameplay& gameplay);
  ~LevelFlow();
  LevelFlow(const LevelFlow&) = delete;
  LevelFlow& operator=(const LevelFlow&) = delete;

  // ---- what the map and the level popups call
  // A life is left to start a level with.
  bool CanPlay() const;
  // The level popup's Play: spends a life and starts `level` as a first
  // load, with the chest's boosters. The one charge of an attempt: the
  // result popups' Replay, Next and Close only lead back to this popup.
  // False, and nothing spent, without a life; false, with the life given
  // back, when the level cannot be loaded.
  bool Play(int level, bool isActiveTwoSubBullet = false, bool isAddMoreBubble = false);
  // Back to the map, quitting or restarting a level: an unfinished level
  // ends as lost (a finished one keeps its outcome) and User_Exit_Game is
  // posted. No life comes back.
  void Leave();
  // The level lost for lack of shots goes on after the rewarded video: the
  // session continues (10 more shots, never offered again).
  void Continue();

  // ---- what the end of a level calls
  // The ending of the level in play has played out: marks the result shown,
  // saves a win's final score and stars, and decides which screen closes
  // the level: posted as Show_Level_Ending for the screens, and returned. `secondChanceOffered`: the loss was for lack
  // of shots, so the offer to continue may open, once per level.
  LevelEnding EndingPlayedOut(bool secondChanceOffered);

  // ---- what anyone may read
  // The outcome once the level's ending has played out and its result is on
  // screen; None before (and while the level is in play).
  LevelOutcome ShownOutcome() const;

  // The loader Play uses, set by `owner`; clearing takes it away only when
  // `owner` set the one in place (a scene loaded again makes a new HUD
  // before the old one goes).
  void SetLevelLoader(const void* owner, LevelLoader loader);
  void ClearLevelLoader(const void* owner);

 private:
  // Hooked to the session's end: a win gives the life back and saves.
  void OnGameWin();
  void SaveResult() const;

  GameSession& Session() const;

  Gameplay& gameplay_;
  const void* loaderOwner_ = nullptr;
  LevelLoader loader_;
};

}  // namespace game
