#pragma once

#include <string>

namespace engine {

// What a network reports when its initialisation has finished.
struct InitializationStatus {
  bool ready = false;
  std::string description;
};

}  // namespace engine
