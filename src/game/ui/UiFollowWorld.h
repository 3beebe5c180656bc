#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace game {

// Keeps a rectangle of the interface over a point of the play field (a
// button on something the cannon carries), wherever the camera looks. The
// rectangle hangs from its parent's centre, which spans the canvas.
class UiFollowWorld : public engine::Component {
 public:
  engine::Node* target = nullptr;

  // Puts the rectangle over the target now.
  void Follow();

 protected:
  void OnStart() override { Follow(); }
  void OnUpdate() override { Follow(); }
};

}  // namespace game
