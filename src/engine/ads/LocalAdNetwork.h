#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/ads/HouseBannerStrip.h"
#include "engine/ads/LocalAdSettings.h"
#include "engine/core/Random.h"
#include "engine/routine/Routine.h"

namespace engine {

class Clock;
class LocalBannerView;
class LocalFullScreenAd;
class RoutineRunner;
class Runtime;

// Our own ad network: house ads, served on this device and drawn by the
// game's UI. Fill, latency, failures and paid values come from its settings,
// and its draws from its own seeded random source, so a test gets exactly the
// case it sets. Everything it reports is raised from the frame loop (a
// routine of the runtime), never from inside the call that asked.
//
// It must not outlive the runtime it was made with.
class LocalAdNetwork : public AdNetwork {
 public:
  // What was asked of the network, in order.
  struct Request {
    AdKind kind;
    std::string unitId;
    std::vector<std::string> keywords;
  };

  LocalAdNetwork(Runtime& runtime, LocalAdSettings settings);
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void SetRaiseEventsOnMainThread(bool onMainThread) override { mainThreadAsked_ = onMainThread; }
  void Initialize(InitCallback onComplete) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) override;
  void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCallback onLoad) override;
  int AddAppStateListener(AppStateListener listener) override;
  void RemoveAppStateListener(int id) override;
  void NotifyAppState(AppState state) override;

  // ---- what the game's UI draws and does
  // The full-screen ad on show, if any.
  std::optional<HouseAdScreen> Screen() const;
  // The banner on screen (loaded and shown), if any.
  std::optional<HouseBannerStrip> Banner() const;
  // The player closes the full-screen ad; false when there is none or its
  // close button is not there yet. Closing a rewarded ad before its end
  // forfeits the reward.
  bool CloseScreen();
  bool ClickScreen();
  bool ClickBanner();
  // While a UI presents the house ads the player closes them. Without one (a
  // headless run) a full-screen ad plays itself out: to the end of its
  // countdown, rewarded if it is a rewarded ad, then closed.
  void SetPresenterAttached(bool attached) { presenterAttached_ = attached; }
  bool PresenterAttached() const { return presenterAttached_; }

  // ---- for tests and tools
  const LocalAdSettings& Settings() const { return settings_; }
  std::uint64_t Seed() const { return random_.SeedValue(); }
  bool IsInitialized() const { return initialized_; }
  bool RaisesEventsOnMainThreadAsked() const { return mainThreadAsked_; }
  const std::vector<Request>& Requests() const { return requests_; }
  int RequestCount(AdKind kind) const;
  // Events waiting for a later frame.
  std::size_t PendingCount() const;

 private:
  friend class LocalBannerView;
  friend class LocalFullScreenAd;

  struct Pending {
    const void* key;
    double due;
    std::uint64_t notBeforeFrame;
    std::uint64_t order;
    std::function<void()> fn;
    bool done;
  };
  struct LoadDraw {
    float latency;
    std::optional<AdError> error;
    std::string headline;
  };

  // Runs fn at the first frame at least delay seconds (unscaled: ads go on
  // while the game is paused) from now, and never inside the current call.
  void Schedule(const void* key, float delay, std::function<void()> fn);
  void Cancel(const void* key);
  Routine Pump();
  void RaiseDue();
  void AdvanceScreen();

  // The draws of one load, always the same number of them.
  LoadDraw DrawLoad(AdKind kind, const std::string& unitId);
  void LoadFullScreen(AdKind kind, const std::string& unitId, const AdRequest& request, LoadCallback onLoad);
  void LoadBanner(LocalBannerView& banner, const AdRequest& request);
  // Show() of a full-screen ad, once it is known it can be shown.
  void Open(const std::shared_ptr<LocalFullScreenAd>& ad);
  void CloseNow(const std::shared_ptr<LocalFullScreenAd>& ad);
  void Forget(const LocalFullScreenAd& ad);
  void Forget(const LocalBannerView& banner);
  double Now() const;
  float Density() const;
  std::string NextResponseId();

  Runtime& runtime_;
  RoutineRunner& routines_;
  const Clock& clock_;
  LocalAdSettings settings_;
  Random random_;
  // Ads and banners hold a weak copy: a handle outliving the network finds
  // it gone instead of touching freed memory.
  std::shared_ptr<int> alive_;

  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t lastPumpFrame_ = 0;
  std::vector<Request> requests_;
  std::vector<LocalBannerView*> banners_;
  std::shared_ptr<LocalFullScreenAd> screen_;
  std::map<int, AppStateListener> appStateListeners_;
  int nextListenerId_ = 1;
  int nextResponse_ = 1;
  bool initialized_ = false;
  bool mainThreadAsked_ = false;
  bool presenterAttached_ = false;
};

}  // namespace engine
