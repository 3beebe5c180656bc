/*
 * Shifts a dot along the aim direction by the shared clock and mirrors it at the limits; the shift
 * adds to the node's current position, so calls accumulate.
 */
#include "game/shooting/AimObject.h"

#include "engine/scene/Node.h"

namespace game {

float AimObject::t = 0.0f;

void AimObject::UpdateTime(float deltaTime) {
  t += deltaTime;
  if (t >= maxT) t = 0.0f;
}

void AimObject::UpdateObj(engine::Vec3 direction, float minLeft, float maxRight, float maxTop) {
  engine::Vec3 p = GetNode().Position() + direction * t;
  if (p.x < minLeft) {
    // With minLeft at -2, an x of -2.3 comes back as -1.7.
    p.x = 2.0f * minLeft - p.x;
  } else if (p.x > maxRight) {
    p.x = 2.0f * maxRight - p.x;
  }
  if (p.y > maxTop) p.y = 2.0f * maxTop - p.y;
  position = p;
  GetNode().SetPosition(p);
}

}  // namespace game
