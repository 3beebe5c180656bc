#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// The four walls of the playing field. The side walls move to the camera's
// edges one frame after the first, whatever the screen's shape.
class Boundary : public engine::Component {
 public:
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  engine::Node* top = nullptr;
  engine::Node* bot = nullptr;

  // The camera's orthographic half-height and aspect, for the side walls.
  float cameraHalfHeight = 5.0f;
  float cameraAspect = 9.0f / 16.0f;

  float BoundaryLeft() const;
  float BoundaryRight() const;
  float BoundaryTop() const;
  float BoundaryBot() const;

 protected:
  void OnStart() override;

 private:
  engine::Routine PlaceSideWalls();
};

}  // namespace game
