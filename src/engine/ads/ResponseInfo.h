#pragma once

#include <string>

namespace engine {

// Where a loaded ad came from: the network's id of the response and the
// adapter that served it.
struct ResponseInfo {
  std::string responseId;
  std::string adapterClassName;

  std::string ToString() const { return "{ responseId: " + responseId + ", adapter: " + adapterClassName + " }"; }
};

}  // namespace engine
