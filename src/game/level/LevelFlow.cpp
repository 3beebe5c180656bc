#include "game/level/LevelFlow.h"

#include "game/core/EventDispatcherExtension.h"
#include "game/core/SaveLoadData.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"

namespace game {

LevelFlow::LevelFlow(Gameplay& gameplay) : gameplay_(gameplay) {
  EventDispatcherExtension::AddListener(EventID::Game_Win, ActionCallback::Bind<&LevelFlow::OnGameWin>(this));
}

LevelFlow::~LevelFlow() {
  EventDispatcherExtension::RemoveListener(EventID::Game_Win, ActionCallback::Bind<&LevelFlow::OnGameWin>(this));
}

GameSession& LevelFlow::Session() const { return gameplay_.Session(); }

bool LevelFlow::CanPlay() const { return SaveLoadData::Data().LifeCount > 0; }

bool LevelFlow::Play(int level, bool isActiveTwoSubBullet, bool isAddMoreBubble) {
  if (!CanPlay()) return false;
  SaveLoadData::AddLife(-1);
  const bool loaded = loader_ ? loader_(level, true, isActiveTwoSubBullet, isAddMoreBubble)
                              : gameplay_.LoadLevel(level, true, isActiveTwoSubBullet, isAddMoreBubble);
  // A level whose file cannot be read was never played: its life is not lost.
  if (!loaded) SaveLoadData::AddLife(1);
  return loaded;
}

void LevelFlow::Leave() {
  GameSession& session = Session();
  if (!session.IsEndGame()) session.EndSession(LevelOutcome::Lost);
  EventDispatcherExtension::PostEvent(EventID::User_Exit_Game);
}

void LevelFlow::Continue() { Session().Continue(); }

void LevelFlow::OnGameWin() {
  // The life spent on Play comes back, and the unlock is kept at once: a
  // player who closes the game during the ending keeps the next level.
  SaveLoadData::AddLife(1);
  SaveResult();
}

void LevelFlow::SaveResult() const {
  const GameSession& session = Session();
  SaveLoadData::SaveLevelInformation(session.Level(), session.Score(), session.GetStarCount());
}

LevelEnding LevelFlow::EndingPlayedOut(bool secondChanceOffered) {
  GameSession& session = Session();
  session.MarkResultShown();
  LevelEnding ending = LevelEnding::Failed;
  if (session.Outcome() == LevelOutcome::Won) {
    // The falls and the shots left have raised the score since the win.
    SaveResult();
    ending = LevelEnding::Complete;
  } else if (secondChanceOffered && !session.IsOutOfBubbleSecondTime()) {
    ending = LevelEnding::Countdown;
  }
  EventDispatcherExtension::PostEvent(EventID::Show_Level_Ending, ending);
  return ending;
}

LevelOutcome LevelFlow::ShownOutcome() const {
  const GameSession& session = Session();
  return session.IsResultShown() ? session.Outcome() : LevelOutcome::None;
}

void LevelFlow::SetLevelLoader(const void* owner, LevelLoader loader) {
  loaderOwner_ = owner;
  loader_ = std::move(loader);
}

void LevelFlow::ClearLevelLoader(const void* owner) {
  if (owner != loaderOwner_) return;
  loaderOwner_ = nullptr;
  loader_ = nullptr;
}

}  // namespace game
