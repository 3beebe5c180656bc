/*
 * Each frame adds the elapsed time multiplied by speed and direction, so the pace holds at any
 * frame rate.
 */
#include "game/ui/AutoRotation.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace game {

void AutoRotation::OnUpdate() {
  engine::Node& node = GetNode();
  const float step = GetRuntime().GetClock().DeltaTime() * rotationSpeed * static_cast<float>(direction);
  node.SetLocalRotation(node.LocalRotation() + step);
}

}  // namespace game
