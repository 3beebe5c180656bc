/*
 * Loads four kinds of ad ahead of need, shows them on request and reports back to the game through
 * callbacks and posted events. A request function raises its kind's counter and starts a load; the
 * answer either makes the ad ready or books a retry after a growing delay. Showing an interstitial
 * or rewarded ad moves it from its slot to a shown list, where it stays until it closes or fails
 * to open. Only the primary controller sets up the network, analytics and listeners, and Shutdown
 * takes them down in order.
 */
#include "game/ads/AdsController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/analytics/Analytics.h"
#include "engine/analytics/InlineBackgroundTasks.h"
#include "engine/analytics/ThreadBackgroundTasks.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/InterstitialRequest.h"
#include "game/core/Services.h"

namespace game {
namespace {

constexpr const char* kTag = "Ads";
// How long a loaded app-open ad may be shown.
constexpr std::time_t kAppOpenValiditySeconds = 60;

void Info(const std::string& text) { engine::Log::Info(kTag, text); }
void Error(const std::string& text) { engine::Log::Error(kTag, text); }
void Post(EventID id) { EventDispatcherExtension::PostEvent(id); }

// Worker threads are used only with a real clock; the browser build and the other clock modes get
// the inline kind.
std::unique_ptr<engine::BackgroundTasks> DefaultTasks(const engine::Runtime& runtime) {
#if defined(__EMSCRIPTEN__)
  (void)runtime;
  return std::make_unique<engine::InlineBackgroundTasks>();
#else
  if (runtime.Config().clockMode == engine::Clock::Mode::Real) return std::make_unique<engine::ThreadBackgroundTasks>();
  return std::make_unique<engine::InlineBackgroundTasks>();
#endif
}

}  // namespace

// Set by the primary controller in OnCreate and cleared in Shutdown, and there only if it still
// points to the one shutting down.
AdsController* AdsController::s_instance = nullptr;
// Static, so it outlives an instance: OnCreate resets it, or a new controller would start with its
// predecessor's answer.
bool AdsController::isFullAdsAvailable_ = false;

AdsController::AdsController() = default;
AdsController::AdsController(Options options) : options_(std::move(options)) {}

AdsController::~AdsController() { Shutdown(); }

AdsController* AdsController::Instance() {
  if (AdsController* live = ExistingInstance()) return live;
  if (!engine::Runtime::HasCurrent()) {
    Error("no runtime to hold the ads controller");
    return nullptr;
  }
  engine::Node& node = engine::Runtime::Current().CreateNode(kNodeName);
  node.AddComponent<AdsController>();
  Info(std::string("Create singleton : ") + kNodeName);
  return s_instance;
}

// A controller whose node is already marked destroyed counts as absent, even while s_instance
// still points to it.
AdsController* AdsController::ExistingInstance() {
  return s_instance != nullptr && !s_instance->GetNode().IsDestroyed() ? s_instance : nullptr;
}

engine::AdNetwork* AdsController::Network() const { return network_.get(); }

// ---- start-up --------------------------------------------------------------

void AdsController::OnCreate() {
  // A duplicate, such as the one a later scene builds, removes its own node and returns before
  // isPrimary_ is set. It therefore registers no listener, and its Shutdown does nothing.
  if (s_instance != nullptr && s_instance != this && !s_instance->GetNode().IsDestroyed()) {
    GetRuntime().Destroy(GetNode());
    return;
  }
  GetRuntime().KeepAcrossLoads(GetNode());
  s_instance = this;
  isPrimary_ = true;
  isFullAdsAvailable_ = false;
  Info("Ads controller started.");
  EventDispatcherExtension::AddListener(EventID::Show_Interstitial,
                                        ActionCallback::Bind<&AdsController::OnShowInterstitial>(this));

  // Settings given in the options replace the stored ones, which are then not loaded at all.
  AdsSettings settings = options_.settings ? *options_.settings : AdsSettings::Load(GetRuntime().Res());
  AppIdAndroid = settings.AppIdAndroid;
  BannerIdAndroid = settings.BannerIdAndroid;
  InterstitialIdAndroid = settings.InterstitialIdAndroid;
  RewardVideoIdAndroid = settings.RewardVideoIdAndroid;
  OpenAdsID = settings.OpenAdsID;
  RewardedKeyword = settings.RewardedKeyword;

  // Comes before the network starts, because the first ad requests already log events and LogEvent
  // drops them while analytics_ is null.
  StartAnalytics();

  auto local = std::make_unique<engine::LocalAdNetwork>(GetRuntime(), std::move(settings.LocalNetwork));
  // A plain view of the object that network_ owns from the next line on; Shutdown clears it before
  // the network goes.
  localNetwork_ = local.get();
  network_ = std::move(local);
  // Set ahead of Initialize, so it is in force from the first callback: the handlers change plain
  // members and start routines without any locking.
  network_->SetRaiseEventsOnMainThread(true);
  network_->Initialize([this](const engine::InitializationStatus&) { OnAdsInitialized(); });
}

void AdsController::StartAnalytics() {
  // Tasks given in the options are moved out of them, so they serve this one start.
  std::unique_ptr<engine::BackgroundTasks> tasks =
      options_.tasks ? std::move(options_.tasks) : DefaultTasks(GetRuntime());
  // The log's lines carry the device's time, which the worker thread may read.
  analytics_ = std::make_unique<engine::Analytics>(GetRuntime().Config().dataDir, std::move(tasks),
                                                   [] { return static_cast<std::int64_t>(Services::Now()); });
  // The continuation may run on a worker thread: it touches only the flag,
  // the log and the analytics log, which take that.
  analytics_->CheckDependencies([this](engine::DependencyStatus status) {
    if (status == engine::DependencyStatus::Available) {
      Info("Analytics is ready.");
      isAnalyticsReady_.store(true);
      analytics_->LogEvent(engine::Analytics::kEventAppOpen);
    } else {
      Error(std::string("Analytics dependencies are not available: ") + engine::DependencyStatusName(status));
    }
  });
}

// Asks for every kind up front, so that a later show can find an ad already loaded. The listener's
// id is kept because Shutdown needs it to unsubscribe.
void AdsController::OnAdsInitialized() {
  RequestRewardedAd();
  RequestBanner();
  RequestInterstitial();
  LoadAppOpenAd();
  appStateListener_ = network_->AddAppStateListener([this](engine::AppState state) { OnAppStateChanged(state); });
}

void AdsController::OnDestroy() { Shutdown(); }

// The event carries a pointer to the sender's own request object, and the answer goes back through
// it: shown tells the sender that its callbacks were taken over. With a parameter of another type,
// a null pointer or no ad available, the request is left untouched and the callbacks stay with the
// sender.
void AdsController::OnShowInterstitial(const std::any& param) {
  auto* const* found = std::any_cast<InterstitialRequest*>(&param);
  if (found == nullptr || *found == nullptr || !IsFullAdsAvailable()) return;
  InterstitialRequest& request = **found;
  request.shown = true;
  ShowInterstitialAd(std::move(request.closed), std::move(request.reward));
}

void AdsController::Shutdown() {
  // OnDestroy and the destructor both come here. The flag makes the second call do nothing, as it
  // does for a duplicate that never became primary.
  if (!isPrimary_) return;
  isPrimary_ = false;
  // Binds the same method and object as OnCreate did, so that the dispatcher can match the two.
  EventDispatcherExtension::RemoveListener(EventID::Show_Interstitial,
                                           ActionCallback::Bind<&AdsController::OnShowInterstitial>(this));
  if (network_ && appStateListener_ != 0) network_->RemoveAppStateListener(appStateListener_);
  appStateListener_ = 0;
  // Ads are destroyed while the network that made them still stands. The shown lists follow, since
  // an interstitial or rewarded ad leaves its slot when it is shown.
  for (AdPtr* ad : {&rewardedAd, &interstitialAd, &appOpenAd}) {
    if (*ad) (*ad)->Destroy();
    ad->reset();
  }
  for (auto* shown : {&shownInterstitials_, &shownRewarded_}) {
    for (const AdPtr& ad : *shown) ad->Destroy();
    shown->clear();
  }
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
  localNetwork_ = nullptr;
  network_.reset();
  // The check's continuation writes to members: it must be over first.
  if (analytics_) analytics_->WaitForBackgroundWork();
  // A newer controller may have taken the place already, once this one's node was marked
  // destroyed; its pointer must stay.
  if (s_instance == this) s_instance = nullptr;
  isFullAdsAvailable_ = false;
}

void AdsController::LogEvent(const char* name) {
  if (analytics_) analytics_->LogEvent(name);
}

// The adUnit argument is a short label for the kind of ad ("Banner", "Full", "Rewarded" or
// "OpenApp"), not the unit id from the settings. The value is logged as the integer the network
// gave, without conversion.
void AdsController::LogImpression(const engine::AdValue& value, const char* adUnit, const std::string& network) {
  if (!analytics_) return;
  analytics_->LogEvent("ad_impression", {
                                            engine::AnalyticsParameter::Int("valuemicros", value.valueMicros),
                                            engine::AnalyticsParameter::String(
                                                "precision", engine::AdValuePrecisionName(value.precision)),
                                            engine::AnalyticsParameter::String("adunitid", adUnit),
                                            engine::AnalyticsParameter::String("network", network),
                                        });
}

// ---- asking again after a failed load ---------------------------------------

float AdsController::RetryDelaySeconds(int failures) {
  constexpr float kFirst = 2.0f;
  constexpr float kLongest = 60.0f;
  float delay = kFirst;
  // Doubles once for each failure after the first: 2, 4, 8, 16, 32, then 64, which the return cuts
  // to 60. The test on delay ends the loop there, so a long run of failures neither takes more
  // turns nor overflows.
  for (int i = 1; i < failures && delay < kLongest; ++i) delay *= 2.0f;
  return std::min(delay, kLongest);
}

// Each kind has its own counter, which rises with every request. Comparing a remembered number
// with it tells whether a newer request has gone out since.
int& AdsController::RequestCounter(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Banner: return bannerRequest_;
    case engine::AdKind::Interstitial: return interstitialRequest_;
    case engine::AdKind::Rewarded: return rewardedRequest_;
    case engine::AdKind::AppOpen: return appOpenRequest_;
  }
  // Reached only by a value that none of the cases names; a reference has to refer to some
  // counter.
  return bannerRequest_;
}

void AdsController::RetryLater(engine::AdKind kind) {
  if (!network_) return;
  // Counted per kind, so a banner that keeps failing does not lengthen the wait for a rewarded
  // video.
  const int failures = ++loadFailures_[static_cast<std::size_t>(kind)];
  const float seconds = RetryDelaySeconds(failures);
  Info(std::string("Asking again for the ") + engine::AdKindName(kind) + " ad in " +
       std::to_string(static_cast<int>(seconds)) + " s.");
  // The counter's present value is copied into the routine. A retry booked at request 3 ends
  // without asking if request 4 has gone out by the time it wakes.
  StartRoutine(RetryAfter(kind, RequestCounter(kind), seconds));
}

engine::Routine AdsController::RetryAfter(engine::AdKind kind, int request, float seconds) {
  // Real seconds: the network does not slow down with the game.
  co_await engine::RealSeconds(seconds);
  if (!network_ || RequestCounter(kind) != request) co_return;  // asked for anew meanwhile
  switch (kind) {
    case engine::AdKind::Banner: RequestBanner(); break;
    case engine::AdKind::Interstitial: RequestInterstitial(); break;
    case engine::AdKind::Rewarded: RequestRewardedAd(); break;
    case engine::AdKind::AppOpen: LoadAppOpenAd(); break;
  }
}

// Takes an ad off its shown list and destroys it. A null ad, or one no longer on the list, is
// ignored, so a second event for the same ad does no harm.
void AdsController::Release(std::vector<AdPtr>& shown, const AdPtr& ad) {
  if (!ad) return;
  const auto it = std::find(shown.begin(), shown.end(), ad);
  if (it == shown.end()) return;
  // Held until this returns: the network is still inside the ad's handler.
  const AdPtr keep = ad;
  // Taken off the list before Destroy, so an event raised from inside that call would find nothing
  // left to release.
  shown.erase(it);
  keep->Destroy();
}

// ---- banner ----------------------------------------------------------------

void AdsController::RequestBanner() {
  if (_bannerView) _bannerView->Destroy();
  _bannerView = network_->CreateBanner(BannerIdAndroid, engine::AdSize::Banner(), engine::AdPosition::Bottom);
  // The paid handler gets a raw pointer because the events are stored with this very banner: an
  // owning one would make the banner keep itself alive.
  engine::BannerView* banner = _bannerView.get();
  const int request = ++bannerRequest_;
  engine::BannerEvents events;
  events.onLoaded = [this] {
    LoadSucceeded(engine::AdKind::Banner);
    isBannerAvailable = true;
    Post(EventID::Banner_Available);
    // True here when ShowBanner was called before the banner had arrived, so the waiting wish is
    // granted now, and once only.
    if (isCanShow && _bannerView) {
      isCanShow = false;
      _bannerView->Show();
      Post(EventID::Banner_Show);
    }
    LogEvent("ads_banner_loaded");
  };
  events.onFailedToLoad = [this, request](const engine::AdError& error) {
    Error("Banner view failed to load an ad with error : " + error.ToString());
    isBannerAvailable = false;
    Post(EventID::Banner_Unavailable);
    LogEvent("ads_banner_load_fail");
    // Only the newest request books a retry. A late failure from a replaced banner would otherwise
    // start a second chain of requests beside the current one.
    if (request == bannerRequest_) RetryLater(engine::AdKind::Banner);
  };
  events.onPaid = [this, banner](const engine::AdValue& value) {
    LogImpression(value, "Banner", banner->GetResponseInfo().adapterClassName);
  };
  events.onImpression = [] { Info("Banner view recorded an impression."); };
  events.onClicked = [] { Info("Banner view was clicked."); };
  events.onOpened = [] { Info("Banner view full screen content opened."); };
  events.onClosed = [] { Info("Banner view full screen content closed."); };
  // The handlers go in before Load, so that a load which answers at once is heard too.
  _bannerView->SetEvents(std::move(events));
  _bannerView->Load(engine::AdRequest{});
  LogEvent("ads_banner_request");
}

void AdsController::ShowBanner() {
  // Stays set when no banner is ready, which leaves the showing to the onLoaded handler.
  isCanShow = true;
  if (_bannerView && isBannerAvailable) {
    _bannerView->Show();
    Post(EventID::Banner_Show);
  }
}

void AdsController::HideBanner() {
  // Withdraws the wish as well as hiding the view, or a banner still loading would appear as soon
  // as it arrived.
  isCanShow = false;
  if (_bannerView) {
    _bannerView->Hide();
    Post(EventID::Banner_Hide);
  }
}

// Zero only when there is no banner view: an existing one is asked for its height whether or not
// it has loaded or is hidden.
float AdsController::GetBannerHeight() const { return _bannerView ? _bannerView->GetHeightInPixels() : 0.0f; }

// ---- interstitial ----------------------------------------------------------

void AdsController::RequestInterstitial() {
  // Empties the slot first, so the old ad cannot be shown while the new one loads. An interstitial
  // on screen is not touched, since it is no longer in the slot.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd.reset();
  }
  Info("Loading the interstitial ad.");
  const int request = ++interstitialRequest_;
  network_->LoadInterstitial(InterstitialIdAndroid, engine::AdRequest{},
                             [this, request](AdPtr ad, std::optional<engine::AdError> error) {
                               // An answer to an older request is dropped and its ad destroyed, or
                               // it would replace the newer one in the slot. With requests 4 and 5
                               // both under way, only the answer to 5 goes on.
                               if (request != interstitialRequest_) {
                                 if (ad) ad->Destroy();
                                 return;
                               }
                               OnInterstitialLoaded(std::move(ad), std::move(error));
                             });
  LogEvent("ads_inter_request");
}

void AdsController::OnInterstitialLoaded(AdPtr ad, std::optional<engine::AdError> error) {
  // A missing ad counts as a failure even when no error came with it; the log then says "no ad".
  if (error || !ad) {
    Error("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : std::string("no ad")));
    isFullAdsAvailable_ = false;
    LogEvent("ads_inter_load_fail");
    RetryLater(engine::AdKind::Interstitial);
    return;
  }
  LoadSucceeded(engine::AdKind::Interstitial);
  isFullAdsAvailable_ = true;
  interstitialAd = ad;
  // The handlers are stored in the ad, so a shared pointer inside them would keep it alive through
  // itself. Once the ad is gone, lock() gives null, which Release ignores.
  const std::weak_ptr<engine::FullScreenAd> weak = ad;
  // Copied now, so the paid handler needs no pointer to the ad.
  const std::string network = ad->GetResponseInfo().adapterClassName;
  engine::FullScreenAdEvents events;
  events.onPaid = [this, network](const engine::AdValue& value) { LogImpression(value, "Full", network); };
  events.onImpression = [] { Info("Interstitial ad recorded an impression."); };
  events.onClicked = [] { Info("Interstitial ad was clicked."); };
  events.onOpened = [] { Info("Interstitial ad full screen content opened."); };
  events.onClosed = [this, weak] { OnInterstitialClosed(weak.lock()); };
  events.onFailedToOpen = [this, weak](const engine::AdError& e) { OnInterstitialFailedToOpen(weak.lock(), e); };
  ad->SetEvents(std::move(events));
  LogEvent("ads_inter_loaded");
}

void AdsController::ShowInterstitialAd(Callback interstitialClosedCallback, Callback interstitialRewardCallback) {
  Info("ShowInterstitialAd");
  if (interstitialAd && interstitialAd->CanShowAd()) {
    // Kept in members until the ad closes or fails to open; a routine then takes them out on the
    // next frame.
    onAdsFullClosed = std::move(interstitialClosedCallback);
    onAdsFullReward = std::move(interstitialRewardCallback);
    // Out of the slot the next request empties, so its events go on.
    AdPtr ad = std::exchange(interstitialAd, nullptr);
    // Listed before Show, so that an ad which closes or fails within that call is found by
    // Release.
    shownInterstitials_.push_back(ad);
    ad->Show();
    RequestInterstitial();
  } else {
    // Cleared before the call: the callback may well ask for another ad.
    onAdsFullClosed = nullptr;
    onAdsFullReward = nullptr;
    // With nothing to show, the closed callback runs at once, inside this call, and not a frame
    // later as after a real ad. The reward callback is dropped.
    if (interstitialClosedCallback) interstitialClosedCallback();
  }
  LogEvent("ads_inter_show");
}

void AdsController::OnInterstitialClosed(const AdPtr& ad) {
  Release(shownInterstitials_, ad);
  StartRoutine(InvokeFullCallbacksNextFrame());
  RequestInterstitial();
  LogEvent("ads_inter_show_complete");
}

// Makes no request of its own, because ShowInterstitialAd asks for the next ad right after Show.
void AdsController::OnInterstitialFailedToOpen(const AdPtr& ad, const engine::AdError& error) {
  Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
  Release(shownInterstitials_, ad);
  // The closed callback carries the game on (back to the map after a level):
  // an ad that never opened must not hold it up. No reward without an ad.
  StartRoutine(InvokeFullClosedOnlyNextFrame());
}

engine::Routine AdsController::InvokeFullCallbacksNextFrame() {
  // The wait takes the game's callbacks out of the network's close handler, which must return
  // first.
  co_await engine::NextFrame();
  // Taken before either runs: they may store the callbacks of a new show.
  Callback closed = std::exchange(onAdsFullClosed, nullptr);
  Callback reward = std::exchange(onAdsFullReward, nullptr);
  // Closed runs before reward, and a callback left empty by the caller is skipped.
  if (closed) closed();
  if (reward) reward();
}

engine::Routine AdsController::InvokeFullClosedOnlyNextFrame() {
  co_await engine::NextFrame();
  Callback closed = std::exchange(onAdsFullClosed, nullptr);
  // Thrown away here, or the close of a later ad could pay out the reward of this one.
  onAdsFullReward = nullptr;
  if (closed) closed();
}

// ---- rewarded video --------------------------------------------------------

void AdsController::RequestRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  engine::AdRequest request;
  // The rewarded request is the only one that carries a keyword, taken from the settings.
  request.keywords.push_back(RewardedKeyword);
  const int id = ++rewardedRequest_;
  network_->LoadRewarded(RewardVideoIdAndroid, request, [this, id](AdPtr ad, std::optional<engine::AdError> error) {
    // The same guard as for interstitials: only the answer to the latest request may fill the
    // slot.
    if (id != rewardedRequest_) {
      if (ad) ad->Destroy();
      return;
    }
    OnRewardedLoaded(std::move(ad), std::move(error));
  });
  LogEvent("ads_reward_request");
}

void AdsController::OnRewardedLoaded(AdPtr ad, std::optional<engine::AdError> error) {
  if (error || !ad) {
    Error("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : std::string("no ad")));
    isRewardVideoAvailable_ = false;
    Post(EventID::RewardVideo_Unavailable);
    LogEvent("ads_reward_load_fail");
    RetryLater(engine::AdKind::Rewarded);
    return;
  }
  LoadSucceeded(engine::AdKind::Rewarded);
  Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
  rewardedAd = ad;
  const std::weak_ptr<engine::FullScreenAd> weak = ad;
  const std::string network = ad->GetResponseInfo().adapterClassName;
  engine::FullScreenAdEvents events;
  events.onPaid = [this, network](const engine::AdValue& value) { LogImpression(value, "Rewarded", network); };
  events.onImpression = [] { Info("Rewarded ad recorded an impression."); };
  events.onClicked = [] { Info("Rewarded ad was clicked."); };
  events.onOpened = [] { Info("Rewarded ad full screen content opened."); };
  events.onClosed = [this, weak] { OnRewardedClosed(weak.lock()); };
  events.onFailedToOpen = [this, weak](const engine::AdError& e) { OnRewardedFailedToOpen(weak.lock(), e); };
  ad->SetEvents(std::move(events));
  // Comes after SetEvents, because a listener to the event posted next may show the ad straight
  // away, and its handlers must be in place by then.
  isRewardVideoAvailable_ = true;
  Post(EventID::RewardVideo_Available);
  LogEvent("ads_reward_loaded");
}

void AdsController::ShowRewardVideo(Callback onRewardVideoRewardedCallback, Callback onRewardVideoClosedCallback,
                                    Callback onRewardVideoFailedCallback) {
  // The slot must hold an ad as well, since it is empty from the moment a video is shown until the
  // next one has loaded. Unlike an interstitial, a rewarded ad is not replaced here: its closing
  // or its failure to open makes the next request.
  if (isRewardVideoAvailable_ && rewardedAd && rewardedAd->CanShowAd()) {
    onRewardVideoRewarded = std::move(onRewardVideoRewardedCallback);
    onRewardVideoClosed = std::move(onRewardVideoClosedCallback);
    AdPtr ad = std::exchange(rewardedAd, nullptr);
    shownRewarded_.push_back(ad);
    ad->Show([this](const engine::AdReward&) { OnRewardEarned(); });
  } else if (onRewardVideoFailedCallback) {
    // Runs inside this call, when no video can be shown. If one is shown, this callback is not
    // kept.
    onRewardVideoFailedCallback();
  }
  LogEvent("ads_reward_show");
}

// Earning and closing are separate events with a routine each, so a video closed before the reward
// is earned runs the closed callback without the rewarded one.
void AdsController::OnRewardEarned() {
  LogEvent("ads_reward_complete");
  StartRoutine(InvokeRewardedNextFrame());
}

void AdsController::OnRewardedClosed(const AdPtr& ad) {
  Info("Rewarded ad full screen content closed.");
  Release(shownRewarded_, ad);
  StartRoutine(InvokeRewardClosedNextFrame());
  RequestRewardedAd();
}

void AdsController::OnRewardedFailedToOpen(const AdPtr& ad, const engine::AdError& error) {
  Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
  LogEvent("ads_reward_show_fail");
  Release(shownRewarded_, ad);
  // An ad that never opened never closes, and closing is what asks for the
  // next one: ask now, or no video would load again this run.
  RequestRewardedAd();
}

engine::Routine AdsController::InvokeRewardedNextFrame() {
  co_await engine::NextFrame();
  // Taken out of the member as it is read, so one show pays its reward at most once.
  Callback rewarded = std::exchange(onRewardVideoRewarded, nullptr);
  if (rewarded) rewarded();
}

engine::Routine AdsController::InvokeRewardClosedNextFrame() {
  co_await engine::NextFrame();
  // Emptied before the call, so a callback that starts another video can store a new one without
  // losing it.
  Callback closed = std::exchange(onRewardVideoClosed, nullptr);
  if (closed) closed();
}

// ---- app-open ad -----------------------------------------------------------

void AdsController::LoadAppOpenAd() {
  if (!network_) return;
  // Any earlier app-open ad is given up before the load starts, so IsAdAvailable answers false
  // until the new one arrives.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  Info("Loading the app open ad.");
  const int id = ++appOpenRequest_;
  network_->LoadAppOpen(OpenAdsID, engine::ScreenOrientation::Portrait, engine::AdRequest{},
                        [this, id](AdPtr ad, std::optional<engine::AdError> error) {
                          // A late answer to a replaced request must not overwrite the newer ad or
                          // its expiry time.
                          if (id != appOpenRequest_) {
                            if (ad) ad->Destroy();
                            return;
                          }
                          OnAppOpenLoaded(std::move(ad), std::move(error));
                        });
}

void AdsController::OnAppOpenLoaded(AdPtr ad, std::optional<engine::AdError> error) {
  if (error || !ad) {
    Error("app open ad failed to load an ad with error : " + (error ? error->ToString() : std::string("no ad")));
    RetryLater(engine::AdKind::AppOpen);
    return;
  }
  LoadSucceeded(engine::AdKind::AppOpen);
  Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
  // Counted from the moment of loading, on the device's clock: an ad loaded at second 1000 may be
  // shown through 1059 and has expired at 1060.
  _expireTime = Services::Now() + kAppOpenValiditySeconds;
  appOpenAd = ad;
  const std::string network = ad->GetResponseInfo().adapterClassName;
  engine::FullScreenAdEvents events;
  events.onPaid = [this, network](const engine::AdValue& value) { LogImpression(value, "OpenApp", network); };
  events.onImpression = [] { Info("App open ad recorded an impression."); };
  events.onClicked = [] { Info("App open ad was clicked."); };
  events.onOpened = [] { Info("App open ad full screen content opened."); };
  events.onClosed = [] { Info("App open ad full screen content closed."); };
  events.onFailedToOpen = [](const engine::AdError& e) {
    Error("App open ad failed to open full screen content with error : " + e.ToString());
  };
  ad->SetEvents(std::move(events));
}

// All three must hold: an ad in the slot, its own consent to be shown, and an expiry time still
// ahead.
bool AdsController::IsAdAvailable() const {
  return appOpenAd && appOpenAd->CanShowAd() && Services::Now() < _expireTime;
}

void AdsController::OnAppStateChanged(engine::AppState state) {
  Info(std::string("App State changed to : ") + engine::AppStateName(state));
  // The expiry time is tested here and not in ShowAppOpenAd, so this check is what keeps an old ad
  // from appearing. Without a valid ad, the return to the foreground passes with no error logged.
  if (state == engine::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd();
}

void AdsController::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->CanShowAd()) {
    // There is no shown list for this kind: the ad stays in appOpenAd after Show, until a new load
    // or Shutdown destroys it.
    appOpenAd->Show();
  } else {
    Error("App open ad is not ready yet.");
  }
}

}  // namespace game
