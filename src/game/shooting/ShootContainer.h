#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/shooting/BubbleFound.h"

namespace game {

class Boundary;
class Bubble;
class BubbleGridManager;
class BubbleGridMatrix;

// Flies the shot along the previewed path, pops the air bubbles it passes,
// then seats it and resolves what it touched. The turn ends when every
// effect is over and the grid has settled.
class ShootContainer : public engine::Component {
 public:
  float timePush = 0.6f;  // how long the neighbourhood's nudge lasts

  void Shoot(Bubble& obj, engine::Vec3 direction, int index, const std::vector<engine::Vec3>& pointsMoveBubbleShoot,
             float durationMove, const std::vector<std::shared_ptr<BubbleFound>>& bbFound);
  void PushAllAround();

  Bubble* BubbleShot() const { return bubbleShot; }
  bool IsFlying() const { return bubbleShotMoveTweener.IsActive(); }
  bool IsLanding() const { return landingRoutine != 0; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void TakeSceneReferences();
  void SweepPassedAir(bool all);
  void ResolveContact();
  engine::Routine Landing();

  Bubble* bubbleShot = nullptr;
  engine::Vec3 directionShoot{};
  int indexOnGrid = 0;
  std::vector<engine::Vec3> pointsMove;
  BubbleGridManager* gridManager = nullptr;
  BubbleGridMatrix* bubbleGridMatrix = nullptr;
  Boundary* boundary = nullptr;
  float bubbleRadius = 0.25f;
  float minLeft = 0.0f, maxRight = 0.0f, minBot = 0.0f;
  engine::Tween bubbleShotMoveTweener;
  std::vector<Bubble*> bubblesAdjacent;
  engine::RoutineId landingRoutine = 0;
  double startMoveTime = -1.0;
  std::vector<std::shared_ptr<BubbleFound>> bubblesFound;
  std::size_t indexCheck = 0;
  std::vector<bool> visited;  // scratch of the nudge's walk
  bool enabledOnce = false;
};

}  // namespace game
