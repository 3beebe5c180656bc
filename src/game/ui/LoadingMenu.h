#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The title scene: a loading cover for the first two seconds, then the
// title with the banner and the map's music; Play fades the cover back in
// and opens the main scene.
class LoadingMenu : public engine::Component {
 public:
  static constexpr float kCoverTime = 2.0f;
  static constexpr float kFadeTime = 0.5f;

  // The cover; its third child (the spinner) is hidden when it closes the scene.
  engine::CanvasGroup* loading = nullptr;

  void Click_Play();

 protected:
  void OnStart() override;

 private:
  engine::Routine ShowTitle();
};

}  // namespace game
