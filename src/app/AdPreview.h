#pragma once

#include <optional>

#include "engine/ads/AdKind.h"

namespace app {

// The house ad a developer asked to look at (--show-ad): the ads controller
// shows one of that kind as soon as one has loaded, once a run.
class AdPreview {
 public:
  explicit AdPreview(std::optional<engine::AdKind> kind) : kind_(kind) {}

  // After a frame: asks for the ad when it can be shown.
  void AfterFrame();
  // It has been asked for (or nothing was to be).
  bool Done() const { return !kind_ || asked_; }

 private:
  std::optional<engine::AdKind> kind_;
  bool asked_ = false;
};

}  // namespace app
