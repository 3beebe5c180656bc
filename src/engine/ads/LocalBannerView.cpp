/*
 * Holds a banner's visibility, handlers and one-time impression, and leaves loading and timing to
 * LocalAdNetwork. The raw network pointer is used only through Network(), which gives null once
 * the network's token has expired, so a banner may outlive its network. Destroy is final: later
 * calls to SetEvents, Load and Show do nothing.
 */
#include "engine/ads/LocalBannerView.h"

#include "engine/ads/LocalAdNetwork.h"

namespace engine {

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string unitId, AdSize size, AdPosition position)
    : network_(&network), networkAlive_(network.alive_), unitId_(std::move(unitId)), size_(size), position_(position) {}

// Runs after Destroy as well, so the network can be asked to forget the same banner twice.
LocalBannerView::~LocalBannerView() {
  if (LocalAdNetwork* network = Network()) network->Forget(*this);
}

LocalAdNetwork* LocalBannerView::Network() const { return networkAlive_.expired() ? nullptr : network_; }

void LocalBannerView::SetEvents(BannerEvents events) {
  if (!destroyed_) events_ = std::move(events);
}

void LocalBannerView::Load(const AdRequest& request) {
  LocalAdNetwork* network = Network();
  if (destroyed_ || network == nullptr) return;
  network->LoadBanner(*this, request);
}

void LocalBannerView::Show() {
  if (destroyed_) return;
  visible_ = true;
  MaybeRecordImpression();
}

void LocalBannerView::Hide() { visible_ = false; }

void LocalBannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  visible_ = false;
  events_ = {};
  if (LocalAdNetwork* network = Network()) network->Forget(*this);
}

float LocalBannerView::GetHeightInPixels() const {
  const LocalAdNetwork* network = Network();
  // Scales by the network's density: a height of 50 at density 2 gives 100. Without a network
  // there is no density, hence 0.
  return network != nullptr ? static_cast<float>(size_.height) * network->Density() : 0.0f;
}

float LocalBannerView::GetWidthInPixels() const {
  const LocalAdNetwork* network = Network();
  return network != nullptr ? static_cast<float>(size_.width) * network->Density() : 0.0f;
}

void LocalBannerView::MaybeRecordImpression() {
  LocalAdNetwork* network = Network();
  if (!IsOnScreen() || impressionRecorded_ || network == nullptr) return;
  // Set before scheduling, so hiding and showing the banner again cannot count a second
  // impression.
  impressionRecorded_ = true;
  const LocalAdSettings& settings = network->Settings();
  const AdValue value{settings.banner.paidValueMicros, settings.precision, settings.currencyCode};
  network->Schedule(this, 0.0f, [this, value, alive = std::weak_ptr<int>(alive_)] {
    // A copy, because a handler may call SetEvents or Destroy and so replace the function that is
    // still running.
    const BannerEvents events = events_;
    if (events.onImpression) events.onImpression();
    // The impression's handler may have destroyed or freed the banner.
    if (alive.expired() || destroyed_) return;
    if (events.onPaid) events.onPaid(value);
  });
}

}  // namespace engine
