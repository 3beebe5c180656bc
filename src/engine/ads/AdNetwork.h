#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdError.h"
#include "engine/ads/AdPosition.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/AppState.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/FullScreenAd.h"
#include "engine/ads/InitializationStatus.h"
#include "engine/ads/ScreenOrientation.h"

namespace engine {

// What the game needs of an ad network: start it, load and show the four
// kinds of ads, hear of the app going to the background and back. Every
// callback and event comes on the main thread.
class AdNetwork {
 public:
  // The ad on success, or null and the reason.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;
  using InitCallback = std::function<void(const InitializationStatus&)>;
  using AppStateListener = std::function<void(AppState)>;

  virtual ~AdNetwork() = default;

  // Asks for ad events on the engine's main thread, for networks that could
  // raise them elsewhere. Called before Initialize.
  virtual void SetRaiseEventsOnMainThread(bool onMainThread) = 0;
  virtual void Initialize(InitCallback onComplete) = 0;

  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) = 0;
  virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                           LoadCallback onLoad) = 0;

  // Listeners of the app's state changes; the id takes the listener back.
  virtual int AddAppStateListener(AppStateListener listener) = 0;
  virtual void RemoveAppStateListener(int id) = 0;
  // The platform's report that the app went to the background or came back;
  // the listeners hear of it from the frame loop.
  virtual void NotifyAppState(AppState state) = 0;

 protected:
  AdNetwork() = default;
  AdNetwork(const AdNetwork&) = default;
  AdNetwork& operator=(const AdNetwork&) = default;
};

}  // namespace engine
