#pragma once

#include <string>

#include "engine/core/Rgba.h"

namespace engine {

// A place on a bone where one attachment at a time is drawn; slots are drawn
// in the order they are listed.
struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Rgba color{};
  std::string attachment;  // shown in the setup pose; empty: nothing
};

}  // namespace engine
