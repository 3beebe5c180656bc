#pragma once

#include <functional>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdReward.h"
#include "engine/ads/FullScreenAdEvents.h"
#include "engine/ads/ResponseInfo.h"

namespace engine {

// A loaded interstitial, rewarded or app-open ad. It can be shown once.
// After Destroy() it raises nothing more and cannot be shown.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  virtual AdKind Kind() const = 0;
  virtual void SetEvents(FullScreenAdEvents events) = 0;
  virtual bool CanShowAd() const = 0;
  // Opens the ad. onReward is called when the player has earned the reward
  // of a rewarded ad; other kinds never call it.
  virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
  virtual void Destroy() = 0;
  virtual const ResponseInfo& GetResponseInfo() const = 0;

 protected:
  FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = default;
  FullScreenAd& operator=(const FullScreenAd&) = default;
};

}  // namespace engine
