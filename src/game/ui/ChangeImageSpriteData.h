#pragma once

#include <string>

namespace game {

// The two pictures of one image of an on/off button.
struct ChangeImageSpriteData {
  std::string enableSprites;
  std::string disableSprites;
  bool isSetNativeSize = true;
};

}  // namespace game
