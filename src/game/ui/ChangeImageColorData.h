#pragma once

#include "engine/core/Rgba.h"

namespace game {

// The two colours of one image of an on/off button.
struct ChangeImageColorData {
  engine::Rgba enableImageColors{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Rgba disableImageColors{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace game
