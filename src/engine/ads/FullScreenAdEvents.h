#pragma once

#include <functional>

#include "engine/ads/AdError.h"
#include "engine/ads/AdValue.h"

namespace engine {

// The handlers of one full-screen ad; any may be empty. All are called on the
// main thread, from the frame loop.
struct FullScreenAdEvents {
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToOpen;
};

}  // namespace engine
