#pragma once

#include <string>

namespace engine {

// Why a load or a show failed: a code of the network and a text for the log.
struct AdError {
  static constexpr int kInternal = 0;
  static constexpr int kInvalidRequest = 1;
  static constexpr int kNetwork = 2;
  static constexpr int kNoFill = 3;
  static constexpr int kAlreadyShown = 4;
  static constexpr int kNotReady = 5;

  int code = kInternal;
  std::string message;

  std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};

}  // namespace engine
