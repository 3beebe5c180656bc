#pragma once

#include <vector>

#include "engine/core/Rgba.h"
#include "engine/scene/Component.h"
#include "game/ui/ChangeImageColorData.h"
#include "game/ui/ChangeImageSpriteData.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

// The on and off looks of a switch: per image a picture and a colour for
// each state, per text a colour. The data lists run index for index with the
// images and texts; an image or text without its entry keeps its look.
class ChangeSpriteButton : public engine::Component {
 public:
  std::vector<engine::UiImage*> imageSources;
  bool useChangeImageSprite = false;
  std::vector<ChangeImageSpriteData> changeImageSpriteDatas;
  bool useChangeImageColor = false;
  std::vector<ChangeImageColorData> changeImageColorData;
  bool useChangeTextColor = false;
  std::vector<engine::UiText*> textSources;
  std::vector<engine::Rgba> enableTextColors;
  std::vector<engine::Rgba> disableTextColors;

  void ChangeState(bool isEnable);
  // The state last shown.
  bool IsEnable() const { return isEnable_; }

 private:
  void Short(const char* what) const;

  bool isEnable_ = true;
  mutable bool warned_ = false;
};

}  // namespace game
