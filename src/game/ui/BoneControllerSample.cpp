#include "game/ui/BoneControllerSample.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace game {

void BoneControllerSample::OnUpdate() {
  if (targetPosition == nullptr || boneRotation == nullptr) return;
  const engine::Vec3 from = boneRotation->Position();
  const engine::Vec3 to = targetPosition->Position();
  const float dx = to.x - from.x;
  const float dy = to.y - from.y;
  // On the spot there is no direction to look in: keep the last one.
  if (dx * dx + dy * dy < 1e-12f) return;
  constexpr float kRadToDeg = 57.29578f;
  boneRotation->SetRotation(std::atan2(dy, dx) * kRadToDeg);
}

}  // namespace game
