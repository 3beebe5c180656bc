#pragma once

#include <functional>

#include "engine/ads/AdError.h"
#include "engine/ads/AdValue.h"

namespace engine {

// The handlers of a banner; any may be empty. All are called on the main
// thread, from the frame loop.
struct BannerEvents {
  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onFailedToLoad;
  std::function<void(const AdValue&)> onPaid;
  std::function<void()> onImpression;
  std::function<void()> onClicked;
  // A click that took over the screen, and its end.
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

}  // namespace engine
