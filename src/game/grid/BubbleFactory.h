#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class Node;
}

namespace game {

class Bubble;
class BubbleGridManager;

// The pools of bubble and diamond objects. A pooled object is free exactly
// when it is inactive; nothing is ever destroyed, the pools only grow.
class BubbleFactory : public engine::Component {
 public:
  engine::Node* spawnRoot = nullptr;
  engine::Node* spawnRootRotation = nullptr;
  int preloadCount = 0;
  engine::Prefab bbTemplate;  // must add a Bubble component
  engine::Prefab diamondTemplate;

  void Init(BubbleGridManager& manager);
  // A free bubble, inactive, under the parent the grid's mode wants.
  Bubble& GetBubble();
  engine::Node& GetDiamond();
  void ClearAll();
  void MoveAllBubbleToRootParent();
  void MoveAllBubbleToNewParent(Bubble& bubble);

  engine::Node* SpawnRootRotation() const { return spawnRootRotation; }
  // Angle between world up and the rotation parent's up, positive leaning left.
  float AngleInDegreesBetweenUpAndRootRotation() const;

  const std::vector<Bubble*>& Bubbles() const { return bubbles_; }
  const std::vector<engine::Node*>& Diamonds() const { return diamonds_; }

 private:
  Bubble& CreateBubble(engine::Node* parent);

  std::vector<Bubble*> bubbles_;
  std::vector<engine::Node*> diamonds_;
  BubbleGridManager* bubbleGridManager_ = nullptr;
};

}  // namespace game
