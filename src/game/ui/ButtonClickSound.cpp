#include "game/ui/ButtonClickSound.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"

namespace game {

engine::Button& ButtonClickSound::Dress(engine::Node& node, SoundType sound) {
  engine::Button* button = node.GetComponent<engine::Button>();
  if (button == nullptr) button = &node.AddComponent<engine::Button>();
  ButtonClickSound* feel = node.GetComponent<ButtonClickSound>();
  if (feel == nullptr) feel = &node.AddComponent<ButtonClickSound>();
  feel->clickSoundType = sound;
  return *button;
}

// The listeners go on as soon as the node is first live, so a press in the
// very frame a popup appears is felt too.
void ButtonClickSound::OnCreate() {
  button = GetNode().GetComponent<engine::Button>();
  if (button == nullptr) {
    engine::Log::Warning("ButtonClickSound", "\"" + GetNode().Name() + "\" has no button to feel");
    return;
  }
  button->AddOnPointerDown([this] { OnPointerDown(); });
  button->AddOnPointerUp([this] { OnPointerUp(); });
  button->AddOnClick([this] { OnClick(); });
}

void ButtonClickSound::OnStart() { SetUp(); }

void ButtonClickSound::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  rectTransform = engine::RectTransform::Of(GetNode());
  const engine::Vec2 size = rectTransform != nullptr ? rectTransform->Size() : engine::Vec2{};
  const float longer = std::max(size.x, size.y);
  maxScale = longer > 0.0f ? maxSizeScale / longer : 0.0f;
  const engine::Vec3 o = overrideOldScale;
  if (o.x * o.x + o.y * o.y + o.z * o.z >= 1e-10f) oldScale = o;
  const float rest = oldScale.x;
  const std::vector<engine::AnimationCurve::Key> keys{{0, rest - maxScale},
                                                      {40, rest + maxScale},
                                                      {70, rest - 0.5f * maxScale},
                                                      {90, rest + 0.5f * maxScale},
                                                      {100, rest}};
  animationScale = engine::AnimationCurve::Smooth(keys);
}

void ButtonClickSound::OnDisable() {
  // A button hidden mid-swing (its popup closed by the click) or mid-press
  // (its map page put by) comes back at rest.
  if (animating_ || pressed_) GetNode().SetLocalScale(oldScale);
  animating_ = false;
  pressed_ = false;
  clickRoutine_ = 0;
}

void ButtonClickSound::OnPointerDown() {
  SetUp();
  if (!isScaleOn) return;
  pressed_ = true;
  GetNode().SetLocalScale({oldScale.x - maxScale, oldScale.y - maxScale, oldScale.z});
}

void ButtonClickSound::OnPointerUp() {
  SetUp();
  pressed_ = false;
  if (!isScaleOn) return;
  GetNode().SetLocalScale(oldScale);
}

void ButtonClickSound::OnClick() {
  SetUp();
  SoundManager::Play(clickSoundType);
  // The click may have closed the popup this button is on.
  if (!isScaleOn || !IsActiveAndEnabled()) return;
  // A second click starts the swing over.
  if (clickRoutine_ != 0) StopRoutine(clickRoutine_);
  clickRoutine_ = StartRoutine(ClickAnimation());
}

engine::Routine ButtonClickSound::ClickAnimation() {
  animating_ = true;
  float elapsed = 0.0f;
  while (elapsed < timeScale) {
    elapsed += GetRuntime().GetClock().DeltaTime();
    const float value = animationScale.Evaluate(elapsed / timeScale * 100.0f);
    GetNode().SetLocalScale({value, value, 1.0f});
    co_await engine::NextFrame();
  }
  animating_ = false;
  clickRoutine_ = 0;
}

}  // namespace game
