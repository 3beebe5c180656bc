#pragma once

#include <string>

namespace engine {

// What a rewarded ad grants when it has been watched to the end.
struct AdReward {
  std::string type;
  int amount = 0;
};

}  // namespace engine
