#pragma once

#include "engine/scene/Component.h"

namespace game {

// Breathes its node's scale between 1 and `peak` while it is enabled, to
// draw the eye (the few-shots-left warning); back at 1 when it stops.
class PulseScale : public engine::Component {
 public:
  float peak = 1.15f;
  float halfPeriod = 0.4f;  // seconds from 1 to the peak

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
