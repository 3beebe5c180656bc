// The special bubbles' effects: explosion, meteorite, bolt, shuriken, paint
// and hive. Each runs as a routine counted in displayEffectCount from inside
// its starting call to its end; effects set one another off, each counted
// apart.
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"

namespace game {
namespace {

using B = BehaviourDictionary;

// Cells an effect has reached, by index; grows with the grid.
class VisitedCells {
 public:
  // An index past the end of the flags counts as not reached, so the set needs no size in advance.
  bool Test(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < flags_.size() && flags_[static_cast<std::size_t>(index)];
  }
  // Negative indexes are dropped before the cast, which would otherwise turn them into huge sizes
  // for the resize.
  void Mark(int index) {
    if (index < 0) return;
    if (static_cast<std::size_t>(index) >= flags_.size()) flags_.resize(static_cast<std::size_t>(index) + 1, false);
    flags_[static_cast<std::size_t>(index)] = true;
  }

 private:
  std::vector<bool> flags_;
};

}  // namespace

// How each effect meets each kind it reaches.
BubbleGridExecutor::Outcome BubbleGridExecutor::Treat(Reach reach, const Bubble& b) {
  const BaseBehaviour* behaviour = b.Behaviour();
  const int id = b.BehaviourId();
  const bool explosion = reach == Reach::ExplosionFirstRing || reach == Reach::ExplosionChainedRing;
  // Asked before the kind ids, so whatever can explode is handled as a bomb here. An explosion
  // queues it and paces it itself; the other effects start a separate explosion through SetOff.
  if (behaviour != nullptr && behaviour->CanInvokeExplosion()) return explosion ? Outcome::Queue : Outcome::Explode;
  // Only an explosion's own ring sets off what it reaches; its chained
  // rings just clear.
  const bool chained = reach == Reach::ExplosionChainedRing;
  // Another bolt in a bolt's row is just removed, since the running bolt already crosses the whole
  // of that row.
  if (id == B::TYPE_BOLT) return chained || reach == Reach::BoltRow ? Outcome::Remove : Outcome::Bolt;
  if (id == B::TYPE_SHURIKEN) return chained ? Outcome::Remove : Outcome::Shuriken;
  if (id == B::TYPE_METEORITE) return chained ? Outcome::Remove : Outcome::Meteorite;
  // The chained and the rotating dogs hold against all but a bolt.
  if (id == B::TYPE_ROTATION_DOG || id == B::TYPE_DOG_CHAINED) {
    return reach == Reach::BoltRow ? Outcome::Remove : Outcome::Untouched;
  }
  // Remove never comes out for the paint area: a bubble is painted, set off or left alone.
  // PaintRoutine relies on this when it hands all but Paint to SetOff.
  if (reach == Reach::PaintArea) {
    return behaviour != nullptr && behaviour->CanChangeBehaviourByPaint() ? Outcome::Paint : Outcome::Untouched;
  }
  return Outcome::Remove;
}

// Callers may pass Untouched without a check: it falls to the default and nothing happens. A
// started effect takes its own unit of the count while the caller still holds one, so the count
// goes from 1 to 2 and cannot touch 0 in between.
bool BubbleGridExecutor::SetOff(Outcome outcome, Bubble& b, int swipeId) {
  switch (outcome) {
    case Outcome::Explode:
      Explosion(b.Index(), b.Behaviour() != nullptr ? b.Behaviour()->ExplosionRange() : 0, swipeId);
      return true;
    case Outcome::Bolt: Effect_Bolt(b, swipeId); return true;
    case Outcome::Shuriken: {
      // It leaves the grid as a shuriken shot does, and cuts upward from its cell.
      const int index = b.Index();
      // The index is read before this removal and is all the shuriken routine gets. That routine
      // starts one row above the cell and never clears the cell itself.
      Matrix().RemoveAndSweep(b, SweepEffect::None);
      Effect_Shuriken(index, swipeId);
      return true;
    }
    case Outcome::Meteorite: Effect_Meteorite(b, swipeId); return true;
    default: return false;
  }
}

// ---- explosion -----------------------------------------------------------------

void BubbleGridExecutor::Explosion(int index, int range, int swipeIdBubbleShot) {
  Start(ExplosionRoutine(index, range, swipeIdBubbleShot));
}

engine::Routine BubbleGridExecutor::ExplosionRoutine(int index, int range, int swipeId) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  // Gathered before the centre goes, and held as a copy because the loop below removes bubbles and
  // can start other effects while it walks the ring.
  const std::vector<Bubble*> ring = matrix.GetAllBubblesAdjacent(index, range, false);
  if (Bubble* centre = matrix.GetBubbleAt(index); OnGrid(centre)) matrix.RemoveAndSweep(*centre, SweepEffect::None);

  VisitedCells visited;
  std::deque<Bubble*> bombs;
  const SweepEffect look = range != 1 ? SweepEffect::Fire : SweepEffect::None;
  for (Bubble* b : ring) {
    if (!OnGrid(b)) continue;
    // Marked whatever the outcome, so a chained bomb later skips each cell the first ring has
    // dealt with, including one whose bubble was left in place.
    visited.Mark(b->Index());
    const Outcome outcome = Treat(Reach::ExplosionFirstRing, *b);
    // A queued bomb stays on the grid until its turn, so other effects can still reach it first.
    if (outcome == Outcome::Queue) {
      bombs.push_back(b);
    } else if (outcome == Outcome::Remove) {
      matrix.RemoveAndSweep(*b, look);
    } else {
      SetOff(outcome, *b, swipeId);
    }
  }

  // Bombs the blast reached go off one after another.
  while (!bombs.empty()) {
    // The wait comes before each bomb, the first included: three queued bombs go off about 0.25,
    // 0.5 and 0.75 seconds after the first ring.
    co_await engine::Seconds(kChainedBombDelay);
    Bubble* bomb = bombs.front();
    bombs.pop_front();
    // Another effect may have cleared the bomb during the wait; it then has no blast, though its
    // delay has been spent.
    if (!OnGrid(bomb)) continue;
    const int bombRange = bomb->Behaviour() != nullptr ? bomb->Behaviour()->ExplosionRange() : 0;
    const SweepEffect bombLook = bombRange != 1 ? SweepEffect::Fire : SweepEffect::None;
    // New bombs join the back of the queue, so the chain spreads outward in the order it was
    // reached. The visited cells keep two neighbouring bombs from queuing each other again, which
    // is what lets the loop end.
    for (Bubble* b : std::vector<Bubble*>(matrix.GetAllBubblesAdjacent(bomb->Index(), bombRange, false))) {
      if (!OnGrid(b) || visited.Test(b->Index())) continue;
      visited.Mark(b->Index());
      const Outcome outcome = Treat(Reach::ExplosionChainedRing, *b);
      if (outcome == Outcome::Queue) {
        bombs.push_back(b);
      } else if (outcome == Outcome::Remove) {
        matrix.RemoveAndSweep(*b, bombLook);
      }
    }
    // Removed only after its ring has been handled, because the search needs the index of its
    // cell.
    matrix.RemoveAndSweep(*bomb, SweepEffect::None);
  }
  // Nothing is left to clear; this wait holds the count up, and with it the end of the turn, until
  // the blast has had its time.
  co_await engine::Seconds(Constants::ANIM_EXPLOSION_EFFECT_TIME);
}

// ---- meteorite -----------------------------------------------------------------

void BubbleGridExecutor::Effect_Meteorite(Bubble& bubble, int swipeId) { Start(MeteoriteRoutine(&bubble, swipeId)); }

// Matches on swipe id alone and never asks Treat, so a bubble it takes is removed without its own
// effect being set off.
engine::Routine BubbleGridExecutor::MeteoriteRoutine(Bubble* meteorite, int swipeId) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  if (OnGrid(meteorite)) matrix.RemoveAndSweep(*meteorite, SweepEffect::None);
  co_await engine::Seconds(Constants::ANIM_METEORITE_EFFECT_TIME);

  // Only what is on screen: the view's top is the camera's half-height.
  const engine::Camera* camera = engine::Camera::Main();
  const float screenTop = camera != nullptr ? camera->orthographicSize : manager_->cameraHalfHeight;
  const float r = matrix.BubbleRadius();
  // From the bottom of the grid up, one every step.
  for (int i = static_cast<int>(matrix.bubbleList().size()) - 1; i >= 0; --i) {
    Bubble* b = matrix.bubbleList()[static_cast<std::size_t>(i)];
    if (!OnGrid(b)) continue;
    // A bubble counts as on screen while its lower edge is at or below the top: with a top of 5
    // and a radius of 0.25, one at 5.2 is still taken and one at 5.3 ends the walk. Stopping
    // relies on lower indexes hanging higher, and the comparison on a view centred at height 0.
    if (b->GetNode().Position().y - r > screenTop) break;
    if (b->SwipeId() != swipeId) continue;
    matrix.RemoveAndSweep(*b, SweepEffect::None);
    // Only a removal costs a pause; bubbles of other swipe ids are passed over in the same frame.
    co_await engine::Seconds(waitForSeconds);
  }
}

// ---- bolt ----------------------------------------------------------------------

void BubbleGridExecutor::Effect_Bolt(Bubble& bubble, int swipeIdBubbleShot) {
  Start(BoltRoutine(&bubble, swipeIdBubbleShot));
}

engine::Routine BubbleGridExecutor::BoltRoutine(Bubble* bolt, int swipeId) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  const int width = matrix.GridWidth();
  // Worked out before the bolt leaves its cell. With a width of 11, say, index 25 gives row 2, and
  // the loop below covers cells 22 to 32.
  const int row = bolt->Index() / width;
  if (OnGrid(bolt)) matrix.RemoveAndSweep(*bolt, SweepEffect::None);
  co_await engine::Seconds(Constants::ANIM_BOLT_EFFECT_TIME);

  for (int col = 0; col < width; ++col) {
    const std::size_t cell = static_cast<std::size_t>(row * width + col);
    // The last row may be shorter than the width, so the list can end partway along it.
    if (cell >= matrix.bubbleList().size()) break;
    Bubble* b = matrix.bubbleList()[cell];
    // Cells are read after the wait, not before it, so only what is in the row when the bolt
    // strikes is affected. The whole row is then handled without a pause.
    if (!OnGrid(b)) continue;
    const Outcome outcome = Treat(Reach::BoltRow, *b);
    if (outcome == Outcome::Remove) {
      matrix.RemoveAndSweep(*b, SweepEffect::None);
    } else {
      SetOff(outcome, *b, swipeId);
    }
  }
}

// ---- shuriken ------------------------------------------------------------------

void BubbleGridExecutor::Effect_Shuriken(int index, int swipeIdBubbleShot) {
  Start(ShurikenRoutine(index, swipeIdBubbleShot));
}

engine::Routine BubbleGridExecutor::ShurikenRoutine(int index, int swipeId) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  const int width = matrix.GridWidth();
  // Straight up the column, at most six cells, never past the top row.
  std::vector<int> cells;
  // Starts with the shuriken's own cell, so the flight path has one point more than there are
  // cells to clear.
  std::vector<engine::Vec3> positions{matrix.GetBubblePosition(index)};
  for (int k = 1; k <= kShurikenReach; ++k) {
    // One row up is one width less: with a width of 11, index 30 gives 19 and 8, then stops at -3.
    // Odd rows sit half a bubble to the right, so the path zigzags slightly.
    const int cell = index - k * width;
    if (cell < 0) break;
    cells.push_back(cell);
    positions.push_back(matrix.GetBubblePosition(cell));
  }
  co_await engine::Seconds(kShurikenStartDelay);
  // The flight and the clearing run side by side, joined only by their timing. After one pause of
  // 0.075 seconds the first cell is cut, and the sixth follows at 0.45, just as the flight ends.
  PresentationBus::SpawnItemFly({.kind = ItemFlyType::Shuriken, .positions = positions, .flyTime = kShurikenFlyTime});
  co_await engine::Seconds(waitForSeconds);

  for (int cell : cells) {
    Bubble* b = static_cast<std::size_t>(cell) < matrix.bubbleList().size()
                    ? matrix.bubbleList()[static_cast<std::size_t>(cell)]
                    : nullptr;
    if (OnGrid(b)) {
      const Outcome outcome = Treat(Reach::ShurikenColumn, *b);
      if (outcome == Outcome::Remove) {
        matrix.RemoveAndSweep(*b, SweepEffect::Shuriken);
      } else {
        SetOff(outcome, *b, swipeId);
      }
    }
    // Empty cells take their pause too; skipping it would let the cuts run ahead of the flying
    // shuriken.
    co_await engine::Seconds(waitForSeconds);
  }
}

// ---- paint ---------------------------------------------------------------------

void BubbleGridExecutor::Effect_PaintBubble(Bubble& self, Bubble& target) {
  // The shot may be cleared while the paint spreads: keep what it was.
  Start(PaintRoutine(&self, target.BehaviourId(), target.SwipeId()));
}

engine::Routine BubbleGridExecutor::PaintRoutine(Bubble* paint, int shotKind, int shotSwipeId) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  VisitedCells visited;
  std::vector<int> spread;
  // If the paint bubble has already left its cell, the list stays empty and the routine ends
  // without painting.
  if (OnGrid(paint)) {
    paint->ChangeBehaviour(shotKind);
    visited.Mark(paint->Index());
    spread.push_back(paint->Index());
  }
  // The list grows while it is walked, so it is read by index and each cell is copied out: a push
  // may move the storage. Cells are taken in the order they were reached.
  for (std::size_t s = 0; s < spread.size(); ++s) {
    const int cell = spread[s];
    PresentationBus::PlaySound(SoundType::Star_Bubble);
    // The bubble here may have gone during the pause. Only its visual effect is then skipped; the
    // wave still spreads from the cell.
    if (Bubble* here = matrix.GetBubbleAt(cell); OnGrid(here)) {
      PresentationBus::PlayEffect({.kind = EffectKind::Paint, .bubble = here});
    }
    for (Bubble* b : std::vector<Bubble*>(matrix.GetAllBubblesAdjacent(cell, kPaintRange, false))) {
      if (!OnGrid(b) || visited.Test(b->Index())) continue;
      visited.Mark(b->Index());
      const Outcome outcome = Treat(Reach::PaintArea, *b);
      if (outcome != Outcome::Paint) {
        SetOff(outcome, *b, shotSwipeId);
        continue;
      }
      // Treat returns Paint only for a bubble with a behaviour, so the pointer is set here. In the
      // other branch a special bubble gets the shot's kind plus 10, so kind 2 gives 12, and the
      // rest get plain 2.
      if (b->Behaviour()->IsPaintColorBubbleBehaviour()) {
        // A second paint carries the wave on from its own cell.
        b->ChangeBehaviour(shotKind);
        spread.push_back(b->Index());
      } else {
        // A dog becomes the dog of the paint's colour.
        b->ChangeBehaviour(shotKind + (b->Behaviour()->IsSpecial() ? 10 : 0));
      }
    }
    // Pauses fall only between cells, so a lone paint bubble finishes in the frame it starts.
    if (s + 1 < spread.size()) co_await engine::Seconds(kPaintStepDelay);
  }
}

// ---- hive ----------------------------------------------------------------------

void BubbleGridExecutor::Effect_HiveBubble(Bubble& bubbleHive) { Start(HiveRoutine(&bubbleHive)); }

engine::Routine BubbleGridExecutor::HiveRoutine(Bubble* hive) {
  DisplayToken token(displayEffectCount_);
  BubbleGridMatrix& matrix = Matrix();
  // Read while the hive is still in place; the bees set out from here after it has been removed.
  const engine::Vec3 start = hive->GetNode().Position();
  if (OnGrid(hive)) matrix.RemoveAndSweep(*hive, SweepEffect::None);
  co_await engine::Seconds(Constants::ANIM_HIVE_EFFECT_TIME);

  // Targets: from the bottom up, only what hangs below the HUD's top bar.
  const float line = matrix.MaxTopPosition() - matrix.BubbleRadius();
  std::vector<Bubble*> candidates;
  for (int i = static_cast<int>(matrix.bubbleList().size()) - 1; i >= 0; --i) {
    Bubble* b = matrix.bubbleList()[static_cast<std::size_t>(i)];
    if (!OnGrid(b)) continue;
    // Walking from the end of the list, the first bubble at or above the line ends the search. The
    // candidates are therefore ordered from the lowest up.
    if (b->GetNode().Position().y >= line) break;
    candidates.push_back(b);
  }

  // Shared with each bee's callback, so one that comes back after this routine was stopped still
  // has a live counter to lower.
  auto pending = std::make_shared<int>(0);
  auto send = [&](Bubble* target) {
    // Counted before the launch, so a callback that ran inside the call could not take the number
    // below 0.
    ++*pending;
    const bool sent = PresentationBus::SpawnItemFly(
        {.kind = ItemFlyType::Bee, .position = start, .target = target, .done = [pending] { --*pending; }});
    // With no bee to wait for, the target is removed on the spot and its unit given back;
    // otherwise the wait at the end would never finish.
    if (!sent) {
      if (OnGrid(target)) matrix.RemoveAndSweep(*target, SweepEffect::None);
      --*pending;
    }
  };
  const int n = static_cast<int>(candidates.size());
  // Up to three candidates get a bee each. With none, pending stays 0 and the final wait has
  // nothing to hold it.
  if (n < 4) {
    for (Bubble* target : candidates) send(target);
  } else {
    // One bee into each third of the list.
    auto& random = engine::Runtime::Current().GetRandom();
    // The upper bound of each draw is exclusive. Eight candidates give bounds 2 and 5, so the bees
    // pick from 0 to 1, 2 to 4 and 5 to 7; the slices never overlap, and from four candidates up
    // none is empty.
    const int third = n / 3;
    const int twoThirds = 2 * n / 3;
    send(candidates[static_cast<std::size_t>(random.Range(0, third))]);
    send(candidates[static_cast<std::size_t>(random.Range(third, twoThirds))]);
    send(candidates[static_cast<std::size_t>(random.Range(twoThirds, n))]);
  }
  // A named wait: g++ 12 destroys a temporary awaiter with captures twice.
  const engine::Until beesBack([pending] { return *pending <= 0; });
  co_await beesBack;
}

}  // namespace game
