#pragma once

#include <string>
#include <vector>

namespace engine {

// What a load asks for; an empty request asks for anything.
struct AdRequest {
  std::vector<std::string> keywords;
};

}  // namespace engine
