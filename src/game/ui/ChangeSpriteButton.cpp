/*
 * Switches a set of images and texts between their on and off looks in one pass. ChangeState
 * records the state, then goes through the images and, if text colours are in use, the texts,
 * taking the entry at the same index from each data list. A null image or text is skipped but
 * still uses up its index.
 */
#include "game/ui/ChangeSpriteButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace game {

// Warns once in the component's life, whichever list was found short first; later gaps stay
// silent.
void ChangeSpriteButton::Short(const char* what) const {
  if (warned_) return;
  warned_ = true;
  engine::Log::Warning("ChangeSpriteButton",
                       "\"" + GetNode().Name() + "\": " + what + " is shorter than its list; the rest keep their look");
}

void ChangeSpriteButton::ChangeState(bool isEnable) {
  isEnable_ = isEnable;
  for (std::size_t i = 0; i < imageSources.size(); ++i) {
    engine::UiImage* image = imageSources[i];
    if (image == nullptr) continue;
    if (useChangeImageSprite) {
      if (i < changeImageSpriteDatas.size()) {
        const ChangeImageSpriteData& data = changeImageSpriteDatas[i];
        image->SetSprite(isEnable ? data.enableSprites : data.disableSprites);
        // Sizing comes after SetSprite, so it is the new picture's size that counts.
        if (data.isSetNativeSize) image->SetNativeSize();
      } else {
        Short("changeImageSpriteDatas");
      }
    }
    if (useChangeImageColor) {
      if (i < changeImageColorData.size()) {
        const ChangeImageColorData& data = changeImageColorData[i];
        image->SetColour(isEnable ? data.enableImageColors : data.disableImageColors);
      } else {
        Short("changeImageColorData");
      }
    }
  }
  if (!useChangeTextColor) return;
  for (std::size_t i = 0; i < textSources.size(); ++i) {
    if (textSources[i] == nullptr) continue;
    const std::vector<engine::Rgba>& colours = isEnable ? enableTextColors : disableTextColors;
    if (i < colours.size()) {
      textSources[i]->SetColour(colours[i]);
    } else {
      Short(isEnable ? "enableTextColors" : "disableTextColors");
    }
  }
}

}  // namespace game
