#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a transform looking at another: every frame boneRotation turns so
// its x axis points from where it stands to where targetPosition stands.
// A bone that faces along another axis says so with `offset`, and one that
// may turn only so far (a head on its neck) with the two limits.
class BoneControllerSample : public engine::Component {
 public:
  engine::Node* targetPosition = nullptr;
  engine::Node* boneRotation = nullptr;
  // Degrees from the x axis to the way the bone faces: 90 for a face that
  // looks along its y axis. The bone's rotation is the target's direction
  // less this, in -180..180.
  float offset = 0.0f;
  // The least and the most rotation the bone is given, in degrees.
  float minRotation = -180.0f;
  float maxRotation = 180.0f;

 protected:
  void OnUpdate() override;
};

}  // namespace game
