#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// The four walls of the playing field. One frame after the first, the side
// walls move to the main camera's edges and the top wall to its top, and they
// follow the camera whenever its view changes shape, whatever the screen's.
class Boundary : public engine::Component {
 public:
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  engine::Node* top = nullptr;
  engine::Node* bot = nullptr;

  float BoundaryLeft() const;
  float BoundaryRight() const;
  float BoundaryTop() const;
  float BoundaryBot() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Routine PlaceWallsNextFrame();
  // Puts the walls on the edges of the camera's view as it is now.
  void PlaceWalls();

  bool placed_ = false;
  float placedHalfHeight_ = 0.0f;
  float placedAspect_ = 0.0f;
};

}  // namespace game
