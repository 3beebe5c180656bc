#include "game/grid/Boundary.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

namespace game {

float Boundary::BoundaryLeft() const { return left != nullptr ? left->Position().x : 0.0f; }
float Boundary::BoundaryRight() const { return right != nullptr ? right->Position().x : 0.0f; }
float Boundary::BoundaryTop() const { return top != nullptr ? top->Position().y : 0.0f; }
float Boundary::BoundaryBot() const { return bot != nullptr ? bot->Position().y : 0.0f; }

void Boundary::OnStart() { StartRoutine(PlaceWallsNextFrame()); }

engine::Routine Boundary::PlaceWallsNextFrame() {
  co_await engine::NextFrame{};
  PlaceWalls();
  placed_ = true;
}

void Boundary::OnUpdate() {
  // A window can change shape at any time; the walls keep to the view's edges.
  const engine::Camera* camera = engine::Camera::Main();
  if (!placed_ || camera == nullptr) return;
  if (camera->orthographicSize != placedHalfHeight_ || camera->Aspect() != placedAspect_) PlaceWalls();
}

void Boundary::PlaceWalls() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  placedHalfHeight_ = camera->orthographicSize;
  placedAspect_ = camera->Aspect();
  // The camera's home is centred on the origin; a taller view raises the top
  // wall with the grid. The side walls keep to the field, so the shot bounces
  // where they are drawn on every shape of screen.
  const float halfWidth = std::min(placedHalfHeight_ * placedAspect_, fieldHalfWidth);
  if (left != nullptr) left->SetPosition({-halfWidth, 0.0f, 0.0f});
  if (right != nullptr) right->SetPosition({halfWidth, 0.0f, 0.0f});
  if (top != nullptr) top->SetPosition({top->Position().x, placedHalfHeight_, 0.0f});
}

}  // namespace game
