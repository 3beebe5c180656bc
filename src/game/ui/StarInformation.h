#pragma once

namespace engine {
class Node;
}

namespace game {

// One of the HUD's three stars: the lit icon, hidden until earned, and the
// burst shown with it.
struct StarInformation {
  engine::Node* iconStarDone = nullptr;
  engine::Node* starEffect = nullptr;
};

}  // namespace game
