// The clearing of a match, the floating sweep and the end of a level. The
// special bubbles' effects are in BubbleGridExecutorEffects.cpp.
#include "game/grid/BubbleGridExecutor.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"

namespace game {
namespace {

using B = BehaviourDictionary;

GameSession* Session() {
  auto* gameplay = Gameplay::Instance();
  return gameplay != nullptr ? &gameplay->Session() : nullptr;
}

// No bubble of the pool is on its way down (nor any pool to hold one).
bool NoneFalling(const BubbleFactory* factory) {
  if (factory == nullptr) return true;
  const auto& pool = factory->Bubbles();
  return std::none_of(pool.begin(), pool.end(), [](const Bubble* b) { return b->IsFalling(); });
}

bool Contains(const std::vector<Bubble*>& list, const Bubble* b) {
  return std::find(list.begin(), list.end(), b) != list.end();
}

// The pop of the n-th clearing step: one pitch per step, the eighth and
// later share the last.
SoundType PopSound(int step) {
  const int first = static_cast<int>(SoundType::Bubblepop_1);
  const int last = static_cast<int>(SoundType::Bubblepop_8);
  return static_cast<SoundType>(std::min(first + step - 1, last));
}

bool HelpsFloat(const Bubble* b) { return b->Behaviour() != nullptr && b->Behaviour()->CanHelpOtherFloat(); }
bool IsFish(const Bubble* b) { return b->BehaviourId() == B::TYPE_FISH; }

}  // namespace

// ---- building ------------------------------------------------------------------

BubbleGridExecutor::Builder& BubbleGridExecutor::Builder::InitInfo(BubbleGridManager& manager) {
  executor_->manager_ = &manager;
  executor_->matrix_ = manager.Matrix();
  return *this;
}

std::unique_ptr<BubbleGridExecutor> BubbleGridExecutor::Builder::Build() {
  // Under the grid root, so the routines end with the grid's scene.
  engine::Node* parent = executor_->manager_ != nullptr ? &executor_->manager_->GetNode() : nullptr;
  executor_->effectHelper_ = &engine::Runtime::Current().CreateNode(kHelperName, parent).AddComponent<EffectHelper>();
  return std::move(executor_);
}

// ---- shared helpers ------------------------------------------------------------

bool BubbleGridExecutor::Start(engine::Routine routine) {
  if (effectHelper_ == nullptr) return false;
  effectHelper_->StartRoutine(std::move(routine));
  return true;
}

void BubbleGridExecutor::StopAll() {
  // Each routine's count token goes with it.
  if (effectHelper_ != nullptr) effectHelper_->StopAllRoutines();
}

BubbleGridMatrix& BubbleGridExecutor::Matrix() const { return matrix_ != nullptr ? *matrix_ : *manager_->Matrix(); }

bool BubbleGridExecutor::OnGrid(const Bubble* b) const {
  if (b == nullptr || !b->IsActive()) return false;
  const auto& cells = Matrix().bubbleList();
  const int index = b->Index();
  return index >= 0 && index < static_cast<int>(cells.size()) && cells[static_cast<std::size_t>(index)] == b;
}

void BubbleGridExecutor::RemoveEverywhere(Bubble& b) {
  BubbleGridMatrix& matrix = Matrix();
  const auto& cells = matrix.bubbleList();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == &b) matrix.Remove(static_cast<int>(i));
  }
}

// ---- clearing ------------------------------------------------------------------

void BubbleGridExecutor::ClearGridFrom(Bubble& bubbleFrom) { Start(ClearRoutine(&bubbleFrom)); }

engine::Routine BubbleGridExecutor::ClearRoutine(Bubble* bubbleFrom) {
  DisplayToken token(displayEffectCount_);
  Bubble& from = *bubbleFrom;
  const BaseBehaviour* behaviour = from.Behaviour();
  if (behaviour == nullptr || !behaviour->CanBeMarkAsClearableByManager() || !OnGrid(&from)) co_return;

  BubbleGridMatrix& matrix = Matrix();
  const int kind = from.SwipeId();
  std::vector<Bubble*> group;
  // Breadth-first over neighbours from group[start], adding to the group
  // every bubble of one colour family it does not hold yet.
  auto walk = [&](std::size_t start, int colour) {
    std::vector<Bubble*> queue{group[start]};
    for (std::size_t head = 0; head < queue.size(); ++head) {
      for (Bubble* n : std::vector<Bubble*>(matrix.GetAllBubblesAdjacent(queue[head]->Index(), 1, false))) {
        if (n->SwipeId() != colour || !OnGrid(n) || Contains(group, n)) continue;
        group.push_back(n);
        queue.push_back(n);
      }
    }
  };
  if (kind >= B::TYPE_BLUE && kind <= B::TYPE_BLUE_SKY) {
    group.push_back(&from);
    walk(0, kind);
  } else if (kind == B::TYPE_RAINBOW) {
    // The rainbow clears every colour group it touches.
    group.push_back(&from);
    for (Bubble* n : std::vector<Bubble*>(matrix.GetAllBubblesAdjacent(from.Index(), 1, false))) {
      if (OnGrid(n) && B::IsNormalBubble(n->BehaviourId()) && !Contains(group, n)) group.push_back(n);
    }
    const std::size_t seeds = group.size();
    for (std::size_t s = 1; s < seeds; ++s) walk(s, group[s]->SwipeId());
  }
  const int size = static_cast<int>(group.size());
  // A rainbow's group always holds the rainbow and clears whatever its size.
  if (kind != B::TYPE_RAINBOW && size < kMinGroup) co_return;

  // Any group is spread over at most eight pauses.
  const float perStep = static_cast<float>(size) / static_cast<float>(std::min(size, kMaxClearPauses));
  int stepCounter = 0;
  std::vector<int> marked;
  const SweepEffect look = kind == B::TYPE_RAINBOW ? SweepEffect::Rainbow : SweepEffect::None;
  for (int i = 0; i < size; ++i) {
    Bubble* member = group[static_cast<std::size_t>(i)];
    // Another effect running beside this one may have taken it meanwhile.
    if (OnGrid(member)) {
      const BaseBehaviour* mb = member->Behaviour();
      if (mb != nullptr && mb->IsColorBubbleRopeBehaviour()) {
        // Freed from its rope: the plain colour, and it stays.
        PresentationBus::PlayEffect(EffectKind::Rope, member->GetNode().Position());
        member->ChangeBehaviour(member->BehaviourId() % 10);
      } else {
        const int range = mb != nullptr ? mb->ExplosionRange() : 0;
        for (Bubble* a : std::vector<Bubble*>(matrix.GetAllBubblesAdjacent(member->Index(), range, false))) {
          if (!OnGrid(a) || a->SwipeId() == kind) continue;
          if (std::find(marked.begin(), marked.end(), a->Index()) != marked.end()) continue;
          BaseBehaviour* ab = a->Behaviour();
          if (ab == nullptr || !ab->CanChangeSelfBehaviourWhenExplosionMark()) continue;
          // Once per clearing, however many members touch it.
          marked.push_back(a->Index());
          ab->ChangeSelfBehaviourWhenExplosionMark(*a, member->SwipeId());
        }
        matrix.RemoveAndSweep(*member, look);
      }
    }
    if (static_cast<float>(stepCounter) * perStep <= static_cast<float>(i)) {
      ++stepCounter;
      PresentationBus::PlaySound(PopSound(stepCounter));
      co_await engine::Seconds(waitForSeconds);
    }
  }
  if (size >= kBigGroup) PresentationBus::PlaySound(SoundType::Pop_10_bubble);
}

// ---- floating sweep ------------------------------------------------------------

int BubbleGridExecutor::SweepFloatBubbles() {
  BubbleGridMatrix& matrix = Matrix();
  const std::vector<Bubble*>& cells = matrix.bubbleList();
  const std::size_t cellCount = cells.size();
  const int width = matrix.GridWidth();
  // Flags by the bubble's own cell: a big bubble filling several cells is
  // one bubble.
  std::vector<char> held(cellCount, 0);
  std::vector<char> loose(cellCount, 0);
  std::vector<Bubble*> looseOrder;
  auto key = [&](const Bubble* b) { return static_cast<std::size_t>(b->Index()); };
  auto valid = [&](const Bubble* b) { return OnGrid(b) && key(b) < cellCount; };

  std::vector<Bubble*> queue;
  for (int i = 0; i < width && i < static_cast<int>(cellCount); ++i) {
    Bubble* b = cells[static_cast<std::size_t>(i)];
    if (!valid(b) || held[key(b)]) continue;
    held[key(b)] = 1;
    queue.push_back(b);
  }
  for (Bubble* b : cells) {
    if (!valid(b) || held[key(b)] || loose[key(b)]) continue;
    loose[key(b)] = 1;
    looseOrder.push_back(b);
  }
  auto neighbours = [&](const Bubble* b) -> const std::vector<Bubble*>& {
    around_.clear();
    for (Bubble* n : matrix.GetAllBubblesAdjacent(b->Index(), 1, false)) {
      if (n != b && valid(n)) around_.push_back(n);
    }
    return around_;
  };

  // Everything reached from the top row hangs from it.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (Bubble* n : neighbours(queue[head])) {
      loose[key(n)] = 0;
      if (held[key(n)]) continue;
      held[key(n)] = 1;
      queue.push_back(n);
    }
  }

  // Of what is left, a cluster stays up when it holds a fish, or a bubble
  // that helps others float touching one that does not.
  std::fill(held.begin(), held.end(), 0);
  queue.clear();
  for (Bubble* f : looseOrder) {
    if (!loose[key(f)] || !HelpsFloat(f)) continue;
    bool source = false;
    for (Bubble* n : neighbours(f)) {
      if (!HelpsFloat(n) || held[key(n)]) {
        source = true;
        break;
      }
    }
    if (!source) source = IsFish(f);
    if (!source) continue;
    loose[key(f)] = 0;
    held[key(f)] = 1;
    queue.push_back(f);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    Bubble* b = queue[head];
    const std::vector<Bubble*>& around = neighbours(b);
    if (around.empty()) {
      if (IsFish(b)) {
        held[key(b)] = 1;
        loose[key(b)] = 0;
      } else {
        held[key(b)] = 0;
        loose[key(b)] = 1;
      }
      continue;
    }
    for (Bubble* n : around) {
      if (held[key(n)]) continue;
      held[key(n)] = 1;
      loose[key(n)] = 0;
      queue.push_back(n);
    }
  }

  int fell = 0;
  for (Bubble* b : looseOrder) {
    if (!loose[key(b)]) continue;
    ++fell;
    RemoveEverywhere(*b);
    b->Fall(nullptr);
    // A dog cut loose is rescued at once.
    if (b->Behaviour() != nullptr && b->Behaviour()->IsSpecial()) b->Sweep(SweepEffect::None);
  }
  CheckingGameCondition();
  return fell;
}

// ---- end of the level ----------------------------------------------------------

void BubbleGridExecutor::CheckingGameCondition() {
  // A later turn's check decides once every routine is over.
  if (IsDisplayEffect()) return;
  GameSession* session = Session();
  // An ended level is not ended again (a second sweep in the same turn, a
  // plaster reaching a dog after the shots ran out).
  if (session != nullptr && session->IsEndGame()) return;
  if (Matrix().IsGameOver()) {
    // A turn still under way would sweep the dropped bubbles off the walls
    // while the win waits for them to land.
    if (manager_ != nullptr) manager_->StopRotation();
    // Ending the session as won posts Game_Win; the level flow gives the
    // life back and saves the result.
    if (session != nullptr) {
      session->EndSession(LevelOutcome::Won);
    } else {
      SaveLoadData::AddLife(1);
      EventDispatcherExtension::PostEvent(EventID::Game_Win);
    }
    Start(WinRoutine());
    return;
  }
  if (session != nullptr && session->BulletCount() > 0) {
    if (auto* cannon = BubbleCannon::Instance()) cannon->CheckSpawnBubble();
    return;
  }
  // A +3 or +5 swept by the last shot is still on its way to the counter:
  // the level is not lost before its shots have arrived.
  if (ShotTextsInFlight()) {
    Start(AwaitShotTexts());
    return;
  }
  if (manager_ != nullptr) manager_->StopRotation();
  Start(LoseRoutine(true));
  if (session != nullptr) session->EndSession(LevelOutcome::Lost);
  EventDispatcherExtension::PostEvent(EventID::Game_Over);
}

bool BubbleGridExecutor::ShotTextsInFlight() { return PresentationBus::ItemsInFlight(ItemFlyType::Text) > 0; }

engine::Routine BubbleGridExecutor::AwaitShotTexts() {
  {
    // Held while they fly, so no other check decides meanwhile.
    DisplayToken token(displayEffectCount_);
    const engine::Until landed([] { return !ShotTextsInFlight(); });
    co_await landed;
  }
  CheckingGameCondition();
}

void BubbleGridExecutor::ShowGameOver() {
  GameSession* session = Session();
  if (session != nullptr && session->IsEndGame()) return;
  if (manager_ != nullptr) manager_->StopRotation();
  Start(LoseRoutine(false));
  if (session != nullptr) session->EndSession(LevelOutcome::Lost);
  EventDispatcherExtension::PostEvent(EventID::Game_Over);
}

engine::Routine BubbleGridExecutor::WinRoutine() {
  // Counted apart from the number DropAllBubbles returns: a bubble that
  // cannot fall reports at once, inside the call.
  auto landed = std::make_shared<int>(0);
  const int falling = Matrix().DropAllBubbles([landed] { ++*landed; });
  // The winning turn's own falls are on their way down as well: their points
  // must be in the score before the bonus and the result show it.
  const BubbleFactory* factory = manager_ != nullptr ? manager_->Factory() : nullptr;
  // A named wait: g++ 12 destroys a temporary awaiter with captures twice.
  const engine::Until allLanded([landed, falling, factory] { return *landed >= falling && NoneFalling(factory); });
  co_await allLanded;
  PresentationBus::StopMusic();
  if (auto* cannon = BubbleCannon::Instance()) {
    cannon->WinAnimation([] { ShowResult(true, false); });
  } else {
    ShowResult(true, false);
  }
}

engine::Routine BubbleGridExecutor::LoseRoutine(bool secondChanceOffered) {
  PresentationBus::StopMusic();
  PresentationBus::PlaySound(SoundType::Lose_end);
  const Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr && gameplay->settleEndingsAtOnce) {
    // A frame still: the session ends as lost once this routine has started.
    co_await engine::NextFrame{};
    // The last turn's falls score as they land, as they do in the pause of
    // the whole show: the settled score must hold them too.
    const BubbleFactory* factory = manager_ != nullptr ? manager_->Factory() : nullptr;
    const engine::Until fallsLanded([factory] { return NoneFalling(factory); });
    co_await fallsLanded;
  } else {
    co_await engine::Seconds(kLoseDelay);
  }
  ShowResult(false, secondChanceOffered);
}

void BubbleGridExecutor::ShowResult(bool won, bool secondChanceOffered) {
  // The level flow decides which screen closes the level and posts it.
  if (Gameplay* gameplay = Gameplay::Instance()) {
    gameplay->Flow().EndingPlayedOut(secondChanceOffered);
  } else {
    EventDispatcherExtension::PostEvent(EventID::Show_Level_Ending, won ? LevelEnding::Complete : LevelEnding::Failed);
  }
}

}  // namespace game
