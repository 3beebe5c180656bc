/*
 * The side walls are placed from the camera's size a frame after the start, so BoundaryLeft and
 * BoundaryRight give the nodes' earlier positions until then; a missing wall reads as 0.
 */
#include "game/grid/Boundary.h"

#include "engine/scene/Node.h"

namespace game {

float Boundary::BoundaryLeft() const { return left != nullptr ? left->Position().x : 0.0f; }
float Boundary::BoundaryRight() const { return right != nullptr ? right->Position().x : 0.0f; }
float Boundary::BoundaryTop() const { return top != nullptr ? top->Position().y : 0.0f; }
float Boundary::BoundaryBot() const { return bot != nullptr ? bot->Position().y : 0.0f; }

void Boundary::OnStart() { StartRoutine(PlaceSideWalls()); }

engine::Routine Boundary::PlaceSideWalls() {
  co_await engine::NextFrame{};
  // With the defaults, 5 * 9 / 16 puts the walls at -2.8125 and 2.8125.
  const float halfWidth = cameraHalfHeight * cameraAspect;
  if (left != nullptr) left->SetPosition({-halfWidth, 0.0f, 0.0f});
  if (right != nullptr) right->SetPosition({halfWidth, 0.0f, 0.0f});
}

}  // namespace game
