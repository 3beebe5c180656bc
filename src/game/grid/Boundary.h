#pragma once

#include <limits>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// The four walls of the playing field. One frame after the first, the top
// wall moves to the main camera's top and the side walls to the field's sides
// (to the view's edges where the view is narrower), and they follow the camera
// whenever its view changes shape. A wider screen shows more world beside the
// walls; the field between them stays the one the grid was laid out for.
class Boundary : public engine::Component {
 public:
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  engine::Node* top = nullptr;
  engine::Node* bot = nullptr;
  // Half the width between the side walls the layout was designed for.
  float fieldHalfWidth = std::numeric_limits<float>::infinity();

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
