#pragma once

#include <memory>

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

class BubbleGridManager;
class BubbleGridMatrix;

// Scrolls the grid so its lowest row stays in the play area, and ends each
// shot's aftermath by posting Shoot_Done, exactly once per turn.
class BubbleGridMover {
 public:
  static constexpr const char* kHelperName = "__BubbleGridMover__";
  static constexpr float gridSkipMoveSpeed = 4.0f;

  class Builder {
   public:
    Builder();
    Builder& InitInfo(BubbleGridManager& manager);
    Builder& SetRoot(engine::Node* root);
    Builder& SetOriginalPosition();
    std::unique_ptr<BubbleGridMover> Build();

   private:
    std::unique_ptr<BubbleGridMover> mover_;
  };

  void UpdatePosition(bool isAtStart);
  void SetFlag(bool isMove) { isMoving_ = isMove; }
  bool IsMoving() const { return isMoving_; }
  engine::Node* RootTransform() const { return root_; }
  engine::Vec3 OriginalPosition() const { return originalPosition_; }
  // Where UpdatePosition would put the root now.
  engine::Vec3 ScrollTarget();

 private:
  // The routines run on a component of their own scene object.
  class MoveHelper : public engine::Component {};

  BubbleGridMover() = default;
  // False when there is no camera to sweep.
  bool OpeningMove();
  engine::Routine Move(engine::Vec3 target);
  // The mission once no popup is open: one the player opened during the
  // sweep (the settings) stays on top until it is closed.
  engine::Routine ShowMissionWhenClear();

  engine::Node* root_ = nullptr;
  engine::Vec3 originalPosition_{};
  bool isMoving_ = false;
  MoveHelper* moveHelper_ = nullptr;
  BubbleGridManager* manager_ = nullptr;
  BubbleGridMatrix* matrix_ = nullptr;
  engine::RoutineId moveRoutine_ = 0;
  // The camera's callback outlives nothing: it checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
