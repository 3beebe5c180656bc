#pragma once

#include <string>

#include "engine/anim/Affine2.h"

namespace engine {

// A picture placed in a slot: an atlas region, centred at an offset from the
// slot's bone, with its own size and turn.
struct Attachment {
  std::string name;    // the name slots and timelines use
  std::string region;  // atlas region to draw
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;  // degrees
  float width = 0.0f;
  float height = 0.0f;

  // From the attachment's own space (centred, unscaled) to its bone's space.
  Affine2 Local() const { return Affine2::FromPose(x, y, rotation, 1.0f, 1.0f); }
};

}  // namespace engine
