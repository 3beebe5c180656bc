#pragma once

#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "game/audio/SoundType.h"

namespace engine {
class Button;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

// The feel of a button: held down it sits smaller by maxScale, let go it
// comes back, and a click plays its sound and a short springy swing of its
// scale. Every button of the game carries one (see Dress).
class ButtonClickSound : public engine::Component {
 public:
  // The usual way to make a button: adds the button (if the node has none)
  // and this feel to a node whose rectangle is already sized; returns the button.
  static engine::Button& Dress(engine::Node& node, SoundType sound = SoundType::Tap);

  bool isScaleOn = true;
  // The rest scale when not zero; (1, 1, 1) otherwise.
  engine::Vec3 overrideOldScale{};
  // How far the press goes, in layout units across the button's longer side.
  float maxSizeScale = 20.0f;
  SoundType clickSoundType = SoundType::Tap;
  // Length of the click's swing in seconds.
  float timeScale = 0.25f;

  // maxSizeScale over the larger of the button's width and height.
  float MaxScale() const { return maxScale; }
  engine::Vec3 OldScale() const { return oldScale; }
  const engine::AnimationCurve& Curve() const { return animationScale; }
  // Whether the click's swing is running.
  bool IsAnimating() const { return animating_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  // Measures the button and builds the curve; once.
  void SetUp();
  void OnPointerDown();
  void OnPointerUp();
  void OnClick();
  engine::Routine ClickAnimation();

  engine::Button* button = nullptr;
  engine::RectTransform* rectTransform = nullptr;
  engine::AnimationCurve animationScale;
  float maxScale = 0.0f;
  engine::Vec3 oldScale{1.0f, 1.0f, 1.0f};
  bool setUp_ = false;
  bool animating_ = false;
  // Held down and drawn smaller.
  bool pressed_ = false;
  engine::RoutineId clickRoutine_ = 0;
};

}  // namespace game
