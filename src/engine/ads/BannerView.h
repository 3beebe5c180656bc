#pragma once

#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerEvents.h"
#include "engine/ads/ResponseInfo.h"

namespace engine {

// A banner strip. It starts hidden: loading does not put it on screen, Show()
// does (before or after the load has finished).
class BannerView {
 public:
  virtual ~BannerView() = default;

  virtual void SetEvents(BannerEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // After Destroy() it raises nothing more and is never on screen.
  virtual void Destroy() = 0;
  virtual float GetHeightInPixels() const = 0;
  // Empty until it has loaded.
  virtual const ResponseInfo& GetResponseInfo() const = 0;

 protected:
  BannerView() = default;
  BannerView(const BannerView&) = default;
  BannerView& operator=(const BannerView&) = default;
};

}  // namespace engine
