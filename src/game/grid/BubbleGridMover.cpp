#include "game/grid/BubbleGridMover.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "game/bubbles/Bubble.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"

namespace game {

BubbleGridMover::Builder::Builder() : mover_(new BubbleGridMover()) {}

BubbleGridMover::Builder& BubbleGridMover::Builder::InitInfo(BubbleGridManager& manager) {
  mover_->manager_ = &manager;
  mover_->matrix_ = manager.Matrix();
  return *this;
}

BubbleGridMover::Builder& BubbleGridMover::Builder::SetRoot(engine::Node* root) {
  mover_->root_ = root;
  return *this;
}

// Call after SetRoot; with no root yet, the original position stays zero.
BubbleGridMover::Builder& BubbleGridMover::Builder::SetOriginalPosition() {
  if (mover_->root_ != nullptr) mover_->originalPosition_ = mover_->root_->Position();
  return *this;
}

std::unique_ptr<BubbleGridMover> BubbleGridMover::Builder::Build() {
  // The move routine runs on an object of its own under the root, so it
  // leaves the scene together with the grid.
  auto& runtime = engine::Runtime::Current();
  mover_->moveHelper_ = &runtime.CreateNode(kHelperName, mover_->root_).AddComponent<MoveHelper>();
  return std::move(mover_);
}

engine::Vec3 BubbleGridMover::ScrollTarget() {
  const GameBoundary& area = matrix_->GameplayArea();
  if (manager_->IsGridRotation()) return {area.topLeft, 0.0f};
  const int width = matrix_->GridWidth();
  const int cells = static_cast<int>(matrix_->bubbleList().size());
  int lowest = 0;
  // Rounds the cell count up to whole rows: 25 cells of width 11 start at row 2. An empty list
  // starts at -1, so lowest stays 0.
  for (int n = (cells + width - 1) / width - 1; n >= 0; --n) {
    bool filled = false;
    for (int col = 0; col < width && !filled; ++col) filled = matrix_->GetBubbleAt(col, n) != nullptr;
    if (filled) {
      lowest = n;
      break;
    }
  }
  const float s = matrix_->BubbleSize();
  // Height from the first row to the lowest: size 0.5, ratio 0.866 and row 10 give 0.5 * 9.66 =
  // 4.83.
  const float b = s * (matrix_->DistanceRatioPerRow() * static_cast<float>(lowest) + 1.0f);
  const float y = b < area.height() ? area.Top() : area.Bottom() + b;
  return {area.Left(), y, 0.0f};
}

void BubbleGridMover::UpdatePosition(bool isAtStart) {
  isMoving_ = true;
  const engine::Vec3 target = ScrollTarget();
  if (moveRoutine_ != 0) {
    moveHelper_->StopRoutine(moveRoutine_);
    moveRoutine_ = 0;
  }
  if (isAtStart) {
    root_->SetLocalPosition({target.x, target.y, 0.0f});
    // Without a camera to sweep there is no opening: the grid is ready.
    if (!OpeningMove()) isMoving_ = false;
    return;
  }
  if (!manager_->IsGridRotation() && engine::Vec3::Distance(root_->Position(), target) > matrix_->BubbleRadius()) {
    moveRoutine_ = moveHelper_->StartRoutine(Move(target));
    return;
  }
  isMoving_ = false;
  EventDispatcherExtension::PostEvent(EventID::Shoot_Done);
}

// The camera starts over the top of the grid and comes down to the cannon;
// then the level's mission shows, and the grid is ready once it is in view.
bool BubbleGridMover::OpeningMove() {
  std::weak_ptr<bool> alive = alive_;
  return PresentationBus::StartOpening(root_->Position(), [this, alive] {
    if (alive.expired()) return;
    if (moveRoutine_ != 0) moveHelper_->StopRoutine(moveRoutine_);
    moveRoutine_ = moveHelper_->StartRoutine(ShowMissionWhenClear());
  });
}

engine::Routine BubbleGridMover::ShowMissionWhenClear() {
  // Shown over another popup, the mission and the tutorial after it would
  // bury it, and it would come back once they closed. The grid stays not
  // ready meanwhile, so no shot leaves before the mission.
  while (PresentationBus::IsPopupOpen()) co_await engine::NextFrame{};
  moveRoutine_ = 0;
  const Gameplay* gameplay = Gameplay::Instance();
  if (gameplay != nullptr && !gameplay->Session().IsEndGame()) PresentationBus::ShowMission();
  isMoving_ = false;
}

engine::Routine BubbleGridMover::Move(engine::Vec3 target) {
  isMoving_ = true;
  const engine::Vec3 from = root_->LocalPosition();
  const float duration = engine::Vec3::Distance(target, from) / gridSkipMoveSpeed;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    root_->SetLocalPosition(engine::Vec3::Lerp(from, target, std::clamp(elapsed / duration, 0.0f, 1.0f)));
    elapsed += moveHelper_->GetRuntime().GetClock().DeltaTime();
    co_await engine::NextFrame{};
  }
  // The loop's last step falls short of the target, so the exact position is set here.
  root_->SetLocalPosition(target);
  isMoving_ = false;
  // Cleared before posting, so a handler that calls UpdatePosition doesn't stop this routine while
  // it is still running.
  moveRoutine_ = 0;
  EventDispatcherExtension::PostEvent(EventID::Shoot_Done);
}

}  // namespace game
