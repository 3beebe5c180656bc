/*
 * Flies a fired bubble along its traced path, seats it in the grid and works out what its landing
 * sets off. Shoot starts the Turn routine, which waits on the movement tween while OnUpdate sweeps
 * the air bubbles the shot has passed. On arrival Turn branches on the bubble's kind, waits for
 * the effects to finish and hands over to the grid's scroll. The flight's state is shared through
 * flying_, indexCheck and startMoveTime, where a negative start time means there is nothing left
 * to sweep.
 */
#include "game/shooting/ShootContainer.h"

#include <algorithm>
#include <deque>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/core/PresentationBus.h"
#include "game/grid/Boundary.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"

namespace game {
namespace {

using B = BehaviourDictionary;

bool IsSpine(int id) {
  return id == B::TYPE_SPINE_LEVEL_3 || id == B::TYPE_SPINE_LEVEL_2 || id == B::TYPE_SPINE_LEVEL_1;
}
// The BREAK kinds count as well, because ResolveContact asks after the ice has reacted, when its
// kind may have changed.
bool IsBigIce(int id) {
  return id == B::TYPE_ICE_3 || id == B::TYPE_ICE_3_BREAK || id == B::TYPE_ICE_7 || id == B::TYPE_ICE_7_BREAK;
}

}  // namespace

void ShootContainer::OnCreate() {}

void ShootContainer::TakeSceneReferences() {
  gridManager = BubbleGridManager::Instance();
  if (gridManager == nullptr) return;
  gridManager->Build();
  bubbleGridMatrix = gridManager->Matrix();
  boundary = gridManager->WallBoundary();
  bubbleRadius = bubbleGridMatrix->BubbleRadius();
  if (boundary != nullptr) {
    // The side limits are for a bubble's centre, so they lie one radius inside the walls: a wall
    // at -3 with radius 0.25 gives -2.75.
    minLeft = boundary->BoundaryLeft() + bubbleRadius;
    maxRight = boundary->BoundaryRight() - bubbleRadius;
    minBot = boundary->BoundaryBot();
  }
}

void ShootContainer::OnEnable() {
  // Shoot activates the node again, and without this flag that would run the set-up a second time
  // and switch the node straight off.
  if (enabledOnce) return;
  enabledOnce = true;
  TakeSceneReferences();
  // Idle until the first shot.
  GetNode().SetActive(false);
}

void ShootContainer::OnDisable() {
  // A shot cut short neither lands nor ends the turn.
  bubbleShotMoveTweener.Kill(false);
  turnRoutine = 0;
  isLanding = false;
}

void ShootContainer::CancelTurn() {
  // Stopped before OnDisable, which zeroes the id and would leave nothing to stop the routine by.
  if (turnRoutine != 0) StopRoutine(turnRoutine);
  OnDisable();
  startMoveTime = -1.0;
  flying_ = {};
}

void ShootContainer::Shoot(Bubble& obj, engine::Vec3 direction, int index,
                           const std::vector<engine::Vec3>& pointsMoveBubbleShoot, float durationMove,
                           const std::vector<std::shared_ptr<BubbleFound>>& bbFound) {
  Shoot(Shot{.bubble = &obj,
             .direction = direction,
             .indexOnGrid = index,
             .path = pointsMoveBubbleShoot,
             .duration = durationMove,
             .found = bbFound});
}

void ShootContainer::Shoot(Shot shot) {
  GetNode().SetActive(true);
  if (gridManager == nullptr) TakeSceneReferences();
  Bubble& obj = *shot.bubble;

  const int id = obj.BehaviourId();
  if (id >= 0 && id < 7) {
    obj.ShowTrail();
    PresentationBus::PlaySound(SoundType::Bubble_shot);
  } else if (id == B::TYPE_RAINBOW || id == B::TYPE_SHURIKEN) {
    PresentationBus::PlaySound(SoundType::Booster_shot);
  } else if (id == B::TYPE_FIRE) {
    PresentationBus::PlaySound(SoundType::Booster_fire_shoot);
  }

  indexCheck = 0;
  startMoveTime = GetRuntime().GetClock().Time();
  if (shot.found.size() > 1) {
    // SweepPassedAir stops at the first record not yet due, so the records must be in time order:
    // with 0.3 ahead of 0.1, the earlier one would wait until 0.3.
    std::stable_sort(shot.found.begin(), shot.found.end(),
                     [](const auto& x, const auto& y) { return x->timeToCut < y->timeToCut; });
  }
  // The tween's path and the air sweep read this copy, since the shot itself is moved into the
  // routine.
  flying_ = shot;
  if (turnRoutine != 0) StopRoutine(turnRoutine);
  // Its first step, the start of the flight, runs in here.
  const engine::RoutineId started = StartRoutine(Turn(std::move(shot)));
  // The routine may already have ended inside StartRoutine, so its id is kept only while it runs;
  // 0 means no turn.
  turnRoutine = GetRuntime().Routines().IsRunning(started) ? started : 0;
}

// Works through the time-sorted records with indexCheck as a cursor that only moves forward during
// a flight. With times 0.1, 0.2 and 0.5, a call at 0.25 handles the first two and leaves the
// cursor at 2. `all` ignores the clock and takes whatever remains.
void ShootContainer::SweepPassedAir(bool all) {
  const double elapsed = GetRuntime().GetClock().Time() - startMoveTime;
  const auto& found = flying_.found;
  while (indexCheck < found.size() && (all || found[indexCheck]->timeToCut <= elapsed)) {
    Bubble* b = found[indexCheck]->bubble;
    // The bubble is checked at the moment of passing, as it may have gone or changed kind since
    // the path was traced. Records of other kinds are stepped over.
    if (b != nullptr && b->IsActive() && b->BehaviourId() == B::TYPE_AIR) gridManager->RemoveAndSweep(*b);
    ++indexCheck;
  }
  if (indexCheck >= found.size()) startMoveTime = -1.0;
}

void ShootContainer::OnUpdate() {
  if (startMoveTime < 0.0) return;
  SweepPassedAir(false);
}

engine::Routine ShootContainer::Turn(Shot landed) {
  Bubble& shot = *landed.bubble;
  const int indexOnGrid = landed.indexOnGrid;

  // The flight. A tween played to its end wakes this routine right after its
  // completion, in the same frame; one killed (the container disabled)
  // never arrives, and the shot neither lands nor ends the turn.
  auto arrived = std::make_shared<bool>(false);
  bubbleShotMoveTweener = GetRuntime()
                              .Tweens()
                              .Path(shot.GetNode(), std::span<const engine::Vec3>(flying_.path), landed.duration)
                              .OnComplete([arrived] { *arrived = true; });
  engine::TweenAwaiter flight(bubbleShotMoveTweener);
  co_await flight;
  if (!*arrived) co_return;

  // The landing.
  isLanding = true;
  shot.HideTrail();
  bubbleShotMoveTweener = {};
  startMoveTime = -1.0;
  // A record due at the very end of the flight may not have met an update yet, so the rest are
  // taken now, before the neighbours are looked up.
  SweepPassedAir(true);
  // An air bubble in the landing cell that the path went past gives way to
  // the shot, or seating would leave it on screen off the grid.
  if (indexOnGrid >= 0 && static_cast<std::size_t>(indexOnGrid) < bubbleGridMatrix->bubbleList().size()) {
    Bubble* there = bubbleGridMatrix->bubbleList()[static_cast<std::size_t>(indexOnGrid)];
    if (there != nullptr && there != &shot && there->BehaviourId() == B::TYPE_AIR) {
      gridManager->RemoveAndSweep(*there);
    }
  }

  const engine::Vec3 landing = landed.path.empty() ? shot.GetNode().Position() : landed.path.back();
  const engine::Vec3 directionShoot = landed.direction;
  const int id = shot.BehaviourId();
  // Past this test indexOnGrid is not -1, which the branches below rely on when they seat the
  // shot.
  if (shot.GetNode().Position().y <= minBot || indexOnGrid == -1) {
    shot.Sweep(SweepEffect::None);  // lost off the field
  } else if (B::IsNormalBubble(id)) {
    const auto& around = bubbleGridMatrix->GetAllBubblesAdjacent(indexOnGrid, 1, false);
    if (around.empty()) {
      PresentationBus::PlayEffect({.kind = EffectKind::BallImpact, .node = &shot.GetNode(), .index = id});
      gridManager->Occupy(shot, indexOnGrid, landing, directionShoot);
    } else {
      // Copied out with repeats dropped, so a bubble listed twice reacts once and the list
      // outlasts later grid queries.
      std::vector<Bubble*> bubblesAdjacent;
      for (Bubble* b : around) {
        if (std::find(bubblesAdjacent.begin(), bubblesAdjacent.end(), b) == bubblesAdjacent.end()) {
          bubblesAdjacent.push_back(b);
        }
      }
      if (bubblesAdjacent.size() == 1 && bubblesAdjacent[0]->BehaviourId() == B::TYPE_AIR_DOG) {
        // A lone air dog is freed by the shot, which goes with it.
        shot.Sweep(SweepEffect::None);
        gridManager->RemoveAndSweep(*bubblesAdjacent[0]);
      } else {
        // Higher priority goes first, because ResolveContact can stop at an early neighbour and
        // leave the others untouched. Equal priorities keep the grid's order, and a bubble without
        // a behaviour counts as 0.
        std::stable_sort(bubblesAdjacent.begin(), bubblesAdjacent.end(), [](const Bubble* x, const Bubble* y) {
          const int px = x->Behaviour() != nullptr ? x->Behaviour()->PriorityLevel() : 0;
          const int py = y->Behaviour() != nullptr ? y->Behaviour()->PriorityLevel() : 0;
          return px > py;
        });
        PresentationBus::PlayEffect({.kind = EffectKind::BallImpact, .node = &shot.GetNode(), .index = id});
        gridManager->Occupy(shot, indexOnGrid, landing, directionShoot);
        // The push comes before the reactions, which may remove the shot or its neighbours.
        PushAllAround(landed);
        ResolveContact(landed, bubblesAdjacent);
      }
    }
  } else if (id == B::TYPE_FIRE) {
    gridManager->Occupy(shot, indexOnGrid, landing, directionShoot);
    const int range = shot.Behaviour() != nullptr ? shot.Behaviour()->ExplosionRange() : 0;
    gridManager->Explosion(indexOnGrid, range, -1);
  } else if (id == B::TYPE_SHURIKEN) {
    // A shuriken is not seated: it is swept first, and its effect works from the cell index alone.
    shot.Sweep(SweepEffect::None);
    gridManager->Effect_Shuriken(indexOnGrid, -1);
  } else if (id == B::TYPE_RAINBOW) {
    gridManager->Occupy(shot, indexOnGrid, landing, directionShoot);
    PushAllAround(landed);
    gridManager->ClearGridFrom(shot);
  }

  // The path's records go back to the caster for the next preview.
  landed.found.clear();
  flying_.found.clear();
  // The settling: once every effect is over the grid scrolls into place,
  // and its mover ends the turn with Shoot_Done.
  co_await engine::Until([this] { return !gridManager->Executor()->IsDisplayEffect(); });
  // Cleared before the scroll is asked for, so whatever UpdatePosition sets off finds no turn
  // still landing.
  isLanding = false;
  turnRoutine = 0;
  gridManager->UpdatePosition();
}

// Lets the neighbours react in the order given, the first fitting rule mostly deciding for each.
// `drop` marks a shot that is used up but stays until the loop ends, so later neighbours can still
// react. For example, big ice sets it, a clearable neighbour next still runs ClearGridFrom, and
// then the shot is removed if it is still active.
void ShootContainer::ResolveContact(const Shot& landed, const std::vector<Bubble*>& adjacent) {
  Bubble& shot = *landed.bubble;
  bool drop = false;
  // The loop walks a copy: reactions may query the grid, which refills its lists.
  const std::vector<Bubble*> neighbours = adjacent;
  for (Bubble* n : neighbours) {
    if (!shot.IsActive()) break;
    const BaseBehaviour* behaviour = n->Behaviour();
    if (behaviour == nullptr) continue;
    if (behaviour->CanInvokeExplosion()) {
      gridManager->Explosion(*n, shot.SwipeId());
      break;
    }
    if (behaviour->CanSwipeTargetByCollide()) {
      gridManager->RemoveAndSweep(shot);
      if (IsSpine(n->BehaviourId())) n->Collide();
      break;
    }
    if (behaviour->CanChangeGridWhenCollide()) {
      // Its kind as the shot met it: a paint has already taken the shot's
      // colour when the call returns, and its wave must not turn into a match.
      const int kind = n->BehaviourId();
      n->Behaviour()->ChangeGridWhenCollide(*n, shot, *gridManager);
      // Other kinds go on to the rules below, so one neighbour can change the grid and also be
      // swept.
      if (kind == B::TYPE_PAINT_COLOR || kind == B::TYPE_METEORITE) break;
    }
    if (behaviour->CanBeSwipeByCollide()) {
      // Special bubbles and fish use up the shot; other swept neighbours leave it in place.
      if (behaviour->IsSpecial() || n->BehaviourId() == B::TYPE_FISH) drop = true;
      gridManager->RemoveAndSweep(*n);
      continue;
    }
    if (behaviour->CanChangeSelfBehaviourWhenCollide()) {
      n->Behaviour()->ChangeSelfBehaviourWhenCollide(*n, shot);
      if (IsBigIce(n->BehaviourId())) drop = true;
      continue;
    }
    if (behaviour->CanBeMarkAsClearableByManager()) {
      gridManager->ClearGridFrom(shot);
      if (!shot.IsActive() || drop) break;
      continue;
    }
    // A shot already marked to go is not changed into another kind.
    if (behaviour->CanChangeTargetBehaviourWhenCollide() && !drop) {
      if (shot.BehaviourId() == B::TYPE_POLLUTE) continue;
      n->Behaviour()->ChangeTargetBehaviourWhenCollide(*n, shot);
      return;  // the shot has changed kind; nothing more happens to it
    }
  }
  // The breaks above also lead here, so the active test keeps a shot that is already gone from
  // being removed twice.
  if (drop && shot.IsActive()) gridManager->RemoveAndSweep(shot);
}

// Spreads the landing's jolt outward ring by ring, each ring being the unvisited neighbours of the
// one before. Strength falls by a quarter per ring: 0.75, 0.5, 0.25, then 0 for the fourth. The
// visited marks, kept by cell index, stop a bubble from being pushed twice or the jolt from
// running back to the shot.
void ShootContainer::PushAllAround(const Shot& landed) {
  Bubble& shot = *landed.bubble;
  const int indexOnGrid = landed.indexOnGrid;
  const auto& cells = bubbleGridMatrix->bubbleList();
  visited.assign(cells.size(), false);
  if (indexOnGrid >= 0 && static_cast<std::size_t>(indexOnGrid) < visited.size()) {
    visited[static_cast<std::size_t>(indexOnGrid)] = true;
  }
  const engine::Vec2 d = landed.direction.XY();
  const engine::Vec2 dn = d.Normalized();
  const float speed = Constants::PHYSIC_BUBBLE_PUSH_SPEED;
  shot.Push({dn.x * speed, dn.y * speed, 0.0f}, timePush);

  // A point one frame's step behind the shot, so neighbours are pushed away from where it came
  // from.
  const engine::Vec2 from = shot.GetNode().Position().XY() - d * GetRuntime().GetClock().DeltaTime();
  std::vector<int> ring{indexOnGrid};
  std::vector<Bubble*> pushed{&shot};
  for (int k = 1; k <= 4 && !ring.empty(); ++k) {
    const float strength = 1.0f - 0.25f * static_cast<float>(k);
    std::vector<int> next;
    for (int cell : ring) {
      // Walks a copy, since another query refills the grid's own list.
      for (Bubble* b : std::vector<Bubble*>(bubbleGridMatrix->GetAllBubblesAdjacent(cell, 1, false))) {
        const int home = b->Index();
        if (home < 0 || static_cast<std::size_t>(home) >= visited.size() || visited[static_cast<std::size_t>(home)]) {
          continue;
        }
        visited[static_cast<std::size_t>(home)] = true;
        const engine::Vec2 away = (b->GetNode().Position().XY() - from).Normalized();
        b->Push({away.x * speed * strength, away.y * speed * strength, 0.0f}, timePush);
        next.push_back(home);
      }
    }
    ring = std::move(next);
  }
}

}  // namespace game
