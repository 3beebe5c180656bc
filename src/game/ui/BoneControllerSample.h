#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a transform looking at another: every frame boneRotation turns so
// its x axis points from where it stands to where targetPosition stands.
class BoneControllerSample : public engine::Component {
 public:
  engine::Node* targetPosition = nullptr;
  engine::Node* boneRotation = nullptr;

 protected:
  void OnUpdate() override;
};

}  // namespace game
