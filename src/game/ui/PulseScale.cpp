/*
 * Runs an endless scale tween on its node from enable to disable.
 */
#include "game/ui/PulseScale.h"

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenManager.h"

namespace game {

void PulseScale::OnEnable() {
  engine::Node& node = GetNode();
  node.SetLocalScale({1.0f, 1.0f, 1.0f});
  GetRuntime()
      .Tweens()
      .Scale(node, peak, halfPeriod)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void PulseScale::OnDisable() {
  // The loop never ends by itself; left running, it would overwrite the reset below.
  GetRuntime().Tweens().KillTarget(&GetNode());
  GetNode().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace game
