/*
 * Steps the node's scale along a curve, frame by frame, each time the node is enabled.
 */
#include "game/ui/ScalePopup.h"

#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace game {

void ScalePopup::OnCreate() {
  const std::vector<engine::AnimationCurve::Key> keys{{0, 0.98f}, {40, 1.02f}, {70, 0.99f}, {90, 1.01f}, {100, 1.0f}};
  animationScale = engine::AnimationCurve::Smooth(keys);
}

void ScalePopup::OnEnable() { StartRoutine(Entrance()); }

engine::Routine ScalePopup::Entrance() {
  float elapsed = 0.0f;
  while (elapsed < timeScale) {
    elapsed += GetRuntime().GetClock().DeltaTime();
    // The curve's keys run from 0 to 100, so 0.15 of 0.3 seconds is read at 50.
    const float value = animationScale.Evaluate(elapsed / timeScale * 100.0f);
    GetNode().SetLocalScale({value, value, 1.0f});
    co_await engine::NextFrame();
  }
}

}  // namespace game
