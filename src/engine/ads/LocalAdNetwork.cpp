/*
 * Every request becomes a closure in pending_ with a due time and a key, and a routine started by
 * the constructor runs the due ones once a frame, so the answer never comes inside the asking
 * call. After those events the same pass advances the ad in screen_, the single full-screen slot
 * that Open fills and that closing or Forget empties. The key is the ad or banner concerned, or
 * the network itself, and lets Forget drop what is queued for one object. Initialisation must have
 * completed, not just been asked for, before a load can succeed.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>

#include "engine/ads/LocalBannerView.h"
#include "engine/ads/LocalFullScreenAd.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The routines' own slack: a due time met up to float rounding counts.
constexpr double kTimeSlack = 1e-5;
// A phone's short side in density-independent units: the banner's 320 fit in it.
constexpr float kReferenceWidth = 360.0f;

// A rate of 1 happens and a rate of 0 does not, whatever the draw. In between the draw must be
// below the rate: at 0.25 a draw of 0.2 happens, a draw of 0.25 does not.
bool Happens(float rate, float draw) { return rate >= 1.0f || (rate > 0.0f && draw < rate); }

}  // namespace

// A seed of 0 means one is taken from the runtime's random source. random_ is built from
// settings_, not from the parameter, which has been moved from by then; this relies on settings_
// being declared before random_.
LocalAdNetwork::LocalAdNetwork(Runtime& runtime, LocalAdSettings settings)
    : runtime_(runtime),
      routines_(runtime.Routines()),
      clock_(runtime.GetClock()),
      settings_(std::move(settings)),
      random_(settings_.seed != 0 ? settings_.seed : runtime.GetRandom().NextBits()),
      alive_(std::make_shared<int>(0)),
      lastPumpFrame_(runtime.GetClock().FrameCount()) {
  // DrawLoad picks a headline by index, so the list needs at least one entry.
  if (settings_.headlines.empty()) settings_.headlines.push_back("House ad");
  routines_.Start(this, Pump());
}

LocalAdNetwork::~LocalAdNetwork() {
  // The pump goes first, so that no later frame resumes a routine of a destroyed network.
  routines_.StopAll(this);
  // Expires the weak copies before the clearing below, which may release the last reference to an
  // ad: by then the ad already sees the network as gone.
  alive_.reset();
  // What is left holds handlers of its owner, which is going too.
  pending_.clear();
  screen_.reset();
}

// ---- the frame loop -------------------------------------------------------

double LocalAdNetwork::Now() const { return clock_.UnscaledTime(); }

void LocalAdNetwork::Schedule(const void* key, float delay, std::function<void()> fn) {
  pending_.push_back({key, Now() + static_cast<double>(std::max(delay, 0.0f)), lastPumpFrame_ + 1, nextOrder_++,
                      std::move(fn), false});
}

// Entries are only marked, since RaiseDue may be in the middle of the list when a handler gets
// here. They leave the list, closures included, at the end of the next pass.
void LocalAdNetwork::Cancel(const void* key) {
  for (auto& p : pending_) {
    if (p.key == key) p.done = true;
  }
}

std::size_t LocalAdNetwork::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(pending_.begin(), pending_.end(), [](const Pending& p) { return !p.done; }));
}

Routine LocalAdNetwork::Pump() {
  for (;;) {
    co_await NextFrame();
    // Set before any handler runs, so that whatever a handler schedules gets a later frame. Events
    // come before the screen, so an ad opened in this pass already has its opening time when
    // AdvanceScreen looks at it.
    lastPumpFrame_ = clock_.FrameCount();
    RaiseDue();
    AdvanceScreen();
  }
}

void LocalAdNetwork::RaiseDue() {
  const double now = Now();
  const std::uint64_t frame = clock_.FrameCount();
  // Only what was asked before this pass: a handler asking again waits for
  // the next frame. Earliest due first, then in the order asked.
  const std::uint64_t limit = nextOrder_;
  // The list is searched afresh for each event, because the handler just run may have cancelled or
  // added entries. Positions are kept as indices, which stay valid when the list grows.
  for (;;) {
    std::size_t best = pending_.size();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      const Pending& p = pending_[i];
      if (p.done || p.order >= limit || p.notBeforeFrame > frame || now + kTimeSlack < p.due) continue;
      if (best == pending_.size() || p.due < pending_[best].due ||
          (p.due == pending_[best].due && p.order < pending_[best].order)) {
        best = i;
      }
    }
    if (best == pending_.size()) break;
    // Marked before the call, so the entry is neither picked again nor counted as pending while
    // its handler runs.
    pending_[best].done = true;
    // Moved out: the handler may schedule more and move the list.
    std::function<void()> fn = std::move(pending_[best].fn);
    fn();
  }
  // Erased only after the last handler of the pass, as erasing shifts the indices used above.
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.done; }),
                 pending_.end());
}

void LocalAdNetwork::AdvanceScreen() {
  // A negative openedAt_ means the ad has taken the screen but its opening event has not run, so
  // no countdown is under way.
  if (!screen_ || screen_->openedAt_ < 0.0) return;
  // Held here: a handler may destroy the ad or show another.
  const std::shared_ptr<LocalFullScreenAd> ad = screen_;
  const LocalAdSettings::KindSettings& kind = settings_.For(ad->kind_);
  const double elapsed = Now() - ad->openedAt_ + kTimeSlack;
  if (ad->kind_ == AdKind::Rewarded && !ad->rewarded_ && elapsed >= kind.durationSeconds) {
    // Set before the callback, so the reward is granted once whatever the callback does. The
    // callback is copied for the same reason as the ad is held.
    ad->rewarded_ = true;
    const auto onReward = ad->onReward_;
    if (onReward) onReward(AdReward{settings_.rewardType, settings_.rewardAmount});
  }
  // Checked again because onReward may have destroyed or closed the ad. The later of the two times
  // counts: a duration of 30 with a close button after 5 closes at 30, a duration of 5 with a
  // button after 8 closes at 8. A rewarded ad has therefore been rewarded before it closes itself.
  if (!presenterAttached_ && screen_ == ad && !ad->destroyed_ &&
      elapsed >= std::max(kind.durationSeconds, kind.closableAfterSeconds)) {
    CloseNow(ad);
  }
}

// ---- start and loads -------------------------------------------------------

void LocalAdNetwork::Initialize(InitCallback onComplete) {
  // The flag is set before the callback, so the callback can start loads at once. Loads asked
  // before this event runs are refused.
  Schedule(this, settings_.initLatencySeconds, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    if (onComplete) onComplete(InitializationStatus{true, "local house ads ready"});
  });
}

// Only successful loads take an id, at delivery: if the second of two loads arrives first, it gets
// the lower number.
std::string LocalAdNetwork::NextResponseId() { return "house-" + std::to_string(nextResponse_++); }

// The two refusals use no randomness and no latency. Past them all four draws are made in a fixed
// order, even when a rate makes one irrelevant, so the outcome of one load does not shift the
// draws of the next.
LocalAdNetwork::LoadDraw LocalAdNetwork::DrawLoad(AdKind kind, const std::string& unitId) {
  if (unitId.empty()) return {0.0f, AdError{AdError::kInvalidRequest, "The ad unit id is empty."}, {}};
  if (!initialized_) return {0.0f, AdError{AdError::kInternal, "The ad network is not initialised yet."}, {}};
  LoadDraw draw;
  draw.latency = random_.Range(settings_.loadLatencyMinSeconds, settings_.loadLatencyMaxSeconds);
  const float failure = random_.Value();
  const float fill = random_.Value();
  draw.headline =
      settings_.headlines[static_cast<std::size_t>(random_.Range(0, static_cast<int>(settings_.headlines.size())))];
  // This load is already in the list of requests.
  if (RequestCount(kind) <= settings_.failFirstLoads || Happens(settings_.loadFailureRate, failure)) {
    draw.error = AdError{AdError::kNetwork, "Network error: the house ad server did not answer."};
  } else if (!Happens(settings_.fillRate, fill)) {
    draw.error = AdError{AdError::kNoFill, "No fill."};
  }
  return draw;
}

void LocalAdNetwork::LoadFullScreen(AdKind kind, const std::string& unitId, const AdRequest& request,
                                    LoadCallback onLoad) {
  // Recorded before the draw, which counts this request, and kept even if the load is refused.
  requests_.push_back({kind, unitId, request.keywords});
  LoadDraw draw = DrawLoad(kind, unitId);
  // The outcome is already fixed here: a load asked too early fails even if initialisation
  // completes before delivery. No ad exists yet to serve as key, so the network is the key and no
  // Forget cancels it.
  Schedule(this, draw.latency, [this, kind, unitId, draw = std::move(draw), onLoad = std::move(onLoad)] {
    if (!onLoad) return;
    if (draw.error) {
      onLoad(nullptr, draw.error);
      return;
    }
    auto ad = std::make_shared<LocalFullScreenAd>(*this, kind, unitId, draw.headline,
                                                  ResponseInfo{NextResponseId(), settings_.adapterClassName});
    onLoad(ad, std::nullopt);
  });
}

void LocalAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) {
  LoadFullScreen(AdKind::Interstitial, unitId, request, std::move(onLoad));
}

void LocalAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoad) {
  LoadFullScreen(AdKind::Rewarded, unitId, request, std::move(onLoad));
}

void LocalAdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation /*orientation*/, const AdRequest& request,
                                 LoadCallback onLoad) {
  // House cards fit either orientation.
  LoadFullScreen(AdKind::AppOpen, unitId, request, std::move(onLoad));
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize size, AdPosition position) {
  auto banner = std::make_unique<LocalBannerView>(*this, unitId, size, position);
  // The caller owns the banner; this list only points at it, until Forget takes it out.
  banners_.push_back(banner.get());
  return banner;
}

void LocalAdNetwork::LoadBanner(LocalBannerView& banner, const AdRequest& request) {
  requests_.push_back({AdKind::Banner, banner.unitId_, request.keywords});
  LoadDraw draw = DrawLoad(AdKind::Banner, banner.unitId_);
  // Keyed by the banner: destroying it takes its pending load away.
  Schedule(&banner, draw.latency, [this, b = &banner, draw = std::move(draw)] {
    if (draw.error) {
      // Copied, because the handler may release the banner and with it the stored function.
      const auto handler = b->events_.onFailedToLoad;
      if (handler) handler(*draw.error);
      return;
    }
    b->loaded_ = true;
    b->headline_ = draw.headline;
    b->response_ = ResponseInfo{NextResponseId(), settings_.adapterClassName};
    // Before the handler, which may let go of the banner: nothing touches it after.
    b->MaybeRecordImpression();
    const auto handler = b->events_.onLoaded;
    if (handler) handler();
  });
}

int LocalAdNetwork::RequestCount(AdKind kind) const {
  return static_cast<int>(
      std::count_if(requests_.begin(), requests_.end(), [kind](const Request& r) { return r.kind == kind; }));
}

// ---- showing ---------------------------------------------------------------

void LocalAdNetwork::Open(const std::shared_ptr<LocalFullScreenAd>& ad) {
  const std::weak_ptr<LocalFullScreenAd> weak = ad;
  // Captures the ad by reference, which is fine only because it is called within Open. The queued
  // closure holds a weak pointer, so a failed show does not keep the ad alive.
  auto fail = [this, weak, &ad](AdError error) {
    Schedule(ad.get(), 0.0f, [weak, error] {
      const auto a = weak.lock();
      if (!a || a->destroyed_) return;
      const auto handler = a->events_.onFailedToOpen;
      if (handler) handler(error);
    });
  };
  // Tested before the random draw, so a show refused here does not shift later draws.
  if (screen_) {
    fail(AdError{AdError::kNotReady, "Another ad is on screen."});
    return;
  }
  if (Happens(settings_.openFailureRate, random_.Value())) {
    fail(AdError{AdError::kInternal, "The house ad could not be opened."});
    return;
  }
  // On screen from now, so a second show in the same frame finds it taken.
  screen_ = ad;
  Schedule(ad.get(), 0.0f, [this, weak] {
    const auto a = weak.lock();
    if (!a || a->destroyed_) return;
    // The countdown starts here, not at Show().
    a->openedAt_ = Now();
    // One copy serves all three events, so replacing the handlers in onOpened takes effect only
    // for later ones. Each handler may destroy the ad, hence the checks in between.
    const FullScreenAdEvents events = a->events_;
    if (events.onOpened) events.onOpened();
    if (a->destroyed_) return;
    if (events.onImpression) events.onImpression();
    if (a->destroyed_) return;
    if (events.onPaid) {
      const auto& kind = settings_.For(a->kind_);
      events.onPaid(AdValue{kind.paidValueMicros, settings_.precision, settings_.currencyCode});
    }
  });
}

// Called from the pump, so the handler runs directly instead of being scheduled. The slot is
// emptied first, which lets the handler show another ad.
void LocalAdNetwork::CloseNow(const std::shared_ptr<LocalFullScreenAd>& ad) {
  if (screen_ == ad) screen_.reset();
  const auto handler = ad->events_.onClosed;
  if (handler) handler();
}

// Frees the slot without a closed event, as anything queued for the ad is cancelled.
void LocalAdNetwork::Forget(const LocalFullScreenAd& ad) {
  Cancel(&ad);
  if (screen_.get() == &ad) screen_.reset();
}

void LocalAdNetwork::Forget(const LocalBannerView& banner) {
  // Queued loads and clicks hold a plain pointer to the banner; cancelling them keeps them from
  // running on one that is gone.
  Cancel(&banner);
  banners_.erase(std::remove(banners_.begin(), banners_.end(), &banner), banners_.end());
}

std::optional<HouseAdScreen> LocalAdNetwork::Screen() const {
  if (!screen_) return std::nullopt;
  const LocalFullScreenAd& ad = *screen_;
  const LocalAdSettings::KindSettings& kind = settings_.For(ad.kind_);
  HouseAdScreen s;
  s.kind = ad.kind_;
  s.unitId = ad.unitId_;
  s.headline = ad.headline_;
  s.secondsLeft = kind.durationSeconds;
  s.secondsUntilClose = kind.closableAfterSeconds;
  // Until the ad has opened, the full times stand and it cannot be closed. With a duration of 30
  // and a button after 5, 3 seconds in gives 27 left and 2 until the button; 12 seconds in gives
  // 18 and 0.
  if (ad.openedAt_ >= 0.0) {
    const double elapsed = Now() - ad.openedAt_;
    s.secondsLeft = static_cast<float>(std::max(0.0, kind.durationSeconds - elapsed));
    s.canClose = elapsed + kTimeSlack >= kind.closableAfterSeconds;
    s.secondsUntilClose = s.canClose ? 0.0f : static_cast<float>(kind.closableAfterSeconds - elapsed);
  }
  s.watchedFully = ad.rewarded_;
  return s;
}

bool LocalAdNetwork::CloseScreen() {
  const std::optional<HouseAdScreen> s = Screen();
  if (!s || !s->canClose) return false;
  // Once out of screen_, the ad is no longer seen by AdvanceScreen, which is how an early close
  // forfeits the reward. A second call in the same frame finds nothing to close.
  const std::shared_ptr<LocalFullScreenAd> ad = screen_;
  // Off the screen at once; the closed event comes from the frame loop. Held
  // until then: an ad that was on screen reports its close even when its
  // owner let go of it.
  screen_.reset();
  Schedule(ad.get(), 0.0f, [ad] {
    if (ad->destroyed_) return;
    const auto handler = ad->events_.onClosed;
    if (handler) handler();
  });
  return true;
}

// Only queues the event: the ad stays on screen and its countdown runs on.
bool LocalAdNetwork::ClickScreen() {
  if (!screen_ || screen_->openedAt_ < 0.0) return false;
  const std::weak_ptr<LocalFullScreenAd> weak = screen_;
  Schedule(screen_.get(), 0.0f, [weak] {
    const auto a = weak.lock();
    if (!a || a->destroyed_) return;
    const auto handler = a->events_.onClicked;
    if (handler) handler();
  });
  return true;
}

float LocalAdNetwork::Density() const {
  // A screen's density does not change when it is turned on its side: it is
  // measured on the short side, as a phone held upright has it.
  const Vec2 screen = runtime_.ScreenSize();
  const float side = std::min(screen.x, screen.y);
  // A screen of 1080 by 1920 gives 3 either way up. Without a usable size the density is 1.
  return side > 0.0f ? side / kReferenceWidth : 1.0f;
}

std::optional<HouseBannerStrip> LocalAdNetwork::Banner() const {
  for (const LocalBannerView* b : banners_) {
    if (b->IsOnScreen())
      return HouseBannerStrip{b->unitId_, b->headline_, b->GetWidthInPixels(), b->GetHeightInPixels()};
  }
  return std::nullopt;
}

// Walks the list in the same order as Banner(), so with several on screen the click goes to the
// one being drawn.
bool LocalAdNetwork::ClickBanner() {
  for (LocalBannerView* b : banners_) {
    if (!b->IsOnScreen()) continue;
    Schedule(b, 0.0f, [b] {
      const auto handler = b->events_.onClicked;
      if (handler) handler();
    });
    return true;
  }
  return false;
}

// ---- the app's state -------------------------------------------------------

int LocalAdNetwork::AddAppStateListener(AppStateListener listener) {
  // Ids count up and are not reused, so an old id cannot remove someone else's listener.
  const int id = nextListenerId_++;
  appStateListeners_[id] = std::move(listener);
  return id;
}

void LocalAdNetwork::RemoveAppStateListener(int id) { appStateListeners_.erase(id); }

void LocalAdNetwork::NotifyAppState(AppState state) {
  Schedule(this, 0.0f, [this, state] {
    // The ids are gathered first because listeners may add or remove others while the map is
    // walked. One added meanwhile does not hear of this change.
    std::vector<int> ids;
    for (const auto& [id, listener] : appStateListeners_) ids.push_back(id);
    for (const int id : ids) {
      // One taken back by an earlier listener is not called.
      const auto it = appStateListeners_.find(id);
      if (it == appStateListeners_.end()) continue;
      // A copy, so that a listener can remove itself while it runs.
      const AppStateListener listener = it->second;
      if (listener) listener(state);
    }
  });
}

}  // namespace engine
