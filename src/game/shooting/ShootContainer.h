#pragma once

#include <memory>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/shooting/BubbleFound.h"
#include "game/shooting/Shot.h"

namespace game {

class Boundary;
class Bubble;
class BubbleGridManager;
class BubbleGridMatrix;

// Plays one turn of a shot: it flies along the previewed path, popping the
// air bubbles it passes; it lands and is seated through the grid manager;
// what it touched reacts; once every effect is over the grid settles, which
// ends the turn with Shoot_Done. The shot travels as a value (Shot).
class ShootContainer : public engine::Component {
 public:
  float timePush = 0.6f;  // how long the neighbourhood's nudge lasts

  void Shoot(Shot shot);
  // The same shot from its parts, as the cannon's last preview gives them.
  void Shoot(Bubble& obj, engine::Vec3 direction, int index, const std::vector<engine::Vec3>& pointsMoveBubbleShoot,
             float durationMove, const std::vector<std::shared_ptr<BubbleFound>>& bbFound);

  // The bubble of the shot last sent off.
  Bubble* BubbleShot() const { return flying_.bubble; }
  bool IsFlying() const { return bubbleShotMoveTweener.IsActive(); }
  // Landed, and what it touched still reacting.
  bool IsLanding() const { return isLanding; }
  // A level starts: the turn of a shot of the attempt before neither lands
  // nor ends on the new grid.
  void CancelTurn();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void TakeSceneReferences();
  void SweepPassedAir(bool all);
  // One turn: the flight, the landing, the reactions of what it touched and
  // the settling that ends it.
  engine::Routine Turn(Shot shot);
  void ResolveContact(const Shot& shot, const std::vector<Bubble*>& adjacent);
  // The landing's nudge: the shot and up to four rings of cells around it.
  void PushAllAround(const Shot& shot);

  // The shot in the air, watched each frame for the air bubbles it passes.
  Shot flying_;
  BubbleGridManager* gridManager = nullptr;
  BubbleGridMatrix* bubbleGridMatrix = nullptr;
  Boundary* boundary = nullptr;
  float bubbleRadius = 0.25f;
  float minLeft = 0.0f, maxRight = 0.0f, minBot = 0.0f;
  engine::Tween bubbleShotMoveTweener;
  engine::RoutineId turnRoutine = 0;
  bool isLanding = false;
  double startMoveTime = -1.0;
  std::size_t indexCheck = 0;
  std::vector<bool> visited;  // scratch of the nudge's walk
  bool enabledOnce = false;
};

}  // namespace game
