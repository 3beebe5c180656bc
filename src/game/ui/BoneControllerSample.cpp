#include "game/ui/BoneControllerSample.h"

#include <algorithm>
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
  float rotation = std::atan2(dy, dx) * kRadToDeg - offset;
  // The short way round, so a limit holds on the side the target is.
  rotation = std::remainder(rotation, 360.0f);
  boneRotation->SetRotation(std::clamp(rotation, minRotation, maxRotation));
}

}  // namespace game
