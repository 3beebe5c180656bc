#pragma once

#include <string>

namespace engine {

// A bone as authored: its parent and its setup pose relative to that parent.
struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone; -1 for a root
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;  // degrees, counter-clockwise
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

}  // namespace engine
