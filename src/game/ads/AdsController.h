#pragma once

#include <any>
#include <array>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdNetwork.h"
#include "engine/analytics/BackgroundTasks.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/ads/AdsSettings.h"

namespace engine {
class Analytics;
class LocalAdNetwork;
struct AdValue;
struct ResponseInfo;
}  // namespace engine

namespace game {

// The game's one contact with the ad network and with analytics. It starts
// both at launch, keeps a banner, an interstitial, a rewarded video and an
// app-open ad loaded, shows them when asked, hands the game's callbacks back
// from a routine one frame after the network reports, posts the ad events on
// the bus and records ad traffic as analytics events. Kept across scene loads.
class AdsController : public engine::Component {
 public:
  static constexpr const char* kNodeName = "Singleton - AdsController";
  using Callback = std::function<void()>;

  struct Options {
    // None: read from the assets.
    std::optional<AdsSettings> settings;
    // Where the analytics check runs. None: a worker thread in a window,
    // inline in a headless run (its log line then lands at the same place
    // every run) and in the browser.
    std::unique_ptr<engine::BackgroundTasks> tasks;
  };

  AdsController();
  explicit AdsController(Options options);
  ~AdsController() override;

  // The live controller, made on a new root node when there is none.
  static AdsController* Instance();
  // The live controller or null; never makes one (for the platform's loop).
  static AdsController* ExistingInstance();

  // ---- what the game reads
  bool IsRewardVideoAvailable() const { return isRewardVideoAvailable_; }
  static bool IsFullAdsAvailable() { return isFullAdsAvailable_; }
  bool IsAnalyticsReady() const { return isAnalyticsReady_.load(); }

  // ---- what the game asks
  void ShowBanner();
  void HideBanner();
  // The banner's height in pixels; 0 without a banner.
  float GetBannerHeight() const;
  // Any callback may be empty. failed runs at once when no video can be shown.
  void ShowRewardVideo(Callback onRewardVideoRewardedCallback, Callback onRewardVideoClosedCallback,
                       Callback onRewardVideoFailedCallback);
  // Either callback may be empty. Without an ad to show, closed runs at once
  // and reward never.
  void ShowInterstitialAd(Callback interstitialClosedCallback, Callback interstitialRewardCallback);
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  // An app-open ad is held, can be shown, and loaded less than a minute ago.
  bool IsAdAvailable() const;

  // ---- settings of the build (from AdsSettings)
  std::string AppIdAndroid;
  std::string BannerIdAndroid;
  std::string InterstitialIdAndroid;
  std::string RewardVideoIdAndroid;
  std::string OpenAdsID;
  std::string RewardedKeyword;

  // ---- for the platform, the UI that draws house ads, and tests
  // The network; the platform reports the app's state changes to it.
  engine::AdNetwork* Network() const;
  // The local network, whose house ads the UI draws.
  engine::LocalAdNetwork* LocalNetwork() const { return localNetwork_; }
  engine::Analytics* GetAnalytics() const { return analytics_.get(); }
  bool IsBannerAvailable() const { return isBannerAvailable; }
  bool IsCanShow() const { return isCanShow; }
  bool HasPendingFullCallbacks() const { return onAdsFullClosed != nullptr || onAdsFullReward != nullptr; }
  bool HasPendingRewardVideoCallbacks() const {
    return onRewardVideoRewarded != nullptr || onRewardVideoClosed != nullptr;
  }
  std::time_t ExpireTime() const { return _expireTime; }
  // Seconds before a kind is asked for again after this many failed loads
  // in a row: 2, 4, 8 ... and never more than a minute.
  static float RetryDelaySeconds(int failures);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  using AdPtr = std::shared_ptr<engine::FullScreenAd>;

  // The model's request for an interstitial, on the bus.
  void OnShowInterstitial(const std::any& param);

  void StartAnalytics();
  void OnAdsInitialized();
  void OnAppStateChanged(engine::AppState state);
  void Shutdown();

  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedAd();
  void OnInterstitialLoaded(AdPtr ad, std::optional<engine::AdError> error);
  void OnRewardedLoaded(AdPtr ad, std::optional<engine::AdError> error);
  void OnAppOpenLoaded(AdPtr ad, std::optional<engine::AdError> error);
  void OnInterstitialClosed(const AdPtr& ad);
  void OnInterstitialFailedToOpen(const AdPtr& ad, const engine::AdError& error);
  void OnRewardedClosed(const AdPtr& ad);
  void OnRewardedFailedToOpen(const AdPtr& ad, const engine::AdError& error);
  void OnRewardEarned();

  // A failed load of a kind: ask again later, unless it was asked for anew
  // meanwhile. A load that comes back starts the delays over.
  void RetryLater(engine::AdKind kind);
  engine::Routine RetryAfter(engine::AdKind kind, int request, float seconds);
  int& RequestCounter(engine::AdKind kind);
  void LoadSucceeded(engine::AdKind kind) { loadFailures_[static_cast<std::size_t>(kind)] = 0; }

  void LogEvent(const char* name);
  void LogImpression(const engine::AdValue& value, const char* adUnit, const std::string& network);
  static void Release(std::vector<AdPtr>& shown, const AdPtr& ad);

  engine::Routine InvokeFullCallbacksNextFrame();
  engine::Routine InvokeFullClosedOnlyNextFrame();
  engine::Routine InvokeRewardedNextFrame();
  engine::Routine InvokeRewardClosedNextFrame();

  static AdsController* s_instance;
  static bool isFullAdsAvailable_;

  Options options_;
  bool isPrimary_ = false;
  bool isRewardVideoAvailable_ = false;
  std::atomic<bool> isAnalyticsReady_{false};
  bool isBannerAvailable = false;
  bool isCanShow = false;
  Callback onAdsFullClosed;
  Callback onAdsFullReward;
  Callback onRewardVideoRewarded;
  Callback onRewardVideoClosed;

  std::unique_ptr<engine::Analytics> analytics_;
  std::unique_ptr<engine::AdNetwork> network_;
  engine::LocalAdNetwork* localNetwork_ = nullptr;
  std::unique_ptr<engine::BannerView> _bannerView;
  AdPtr rewardedAd;
  AdPtr interstitialAd;
  AdPtr appOpenAd;
  // Ads on show, kept (with their events) until they close: the next one is
  // requested while they are still on screen.
  std::vector<AdPtr> shownInterstitials_;
  std::vector<AdPtr> shownRewarded_;
  // Only the latest load of a kind counts; an older one that reports late
  // must not replace a newer ad or clear its flag.
  int interstitialRequest_ = 0;
  int rewardedRequest_ = 0;
  int appOpenRequest_ = 0;
  int bannerRequest_ = 0;
  // Failed loads in a row, by kind.
  std::array<int, 4> loadFailures_{};
  int appStateListener_ = 0;
  std::time_t _expireTime = 0;
};

}  // namespace game
