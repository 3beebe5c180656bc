/*
 * Lets a full-screen ad open once and hands the opening itself to the network. The first Show
 * marks the ad and calls Open; later ones only schedule an onFailedToOpen event. After Destroy, or
 * once the network is gone, Show does nothing.
 */
#include "engine/ads/LocalFullScreenAd.h"

#include "engine/ads/LocalAdNetwork.h"

namespace engine {

LocalFullScreenAd::LocalFullScreenAd(LocalAdNetwork& network, AdKind kind, std::string unitId, std::string headline,
                                     ResponseInfo response)
    : network_(&network),
      networkAlive_(network.alive_),
      kind_(kind),
      unitId_(std::move(unitId)),
      headline_(std::move(headline)),
      response_(std::move(response)) {}

LocalAdNetwork* LocalFullScreenAd::Network() const { return networkAlive_.expired() ? nullptr : network_; }

void LocalFullScreenAd::SetEvents(FullScreenAdEvents events) {
  if (!destroyed_) events_ = std::move(events);
}

bool LocalFullScreenAd::CanShowAd() const { return !destroyed_ && !shown_ && Network() != nullptr; }

void LocalFullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
  LocalAdNetwork* network = Network();
  if (destroyed_ || network == nullptr) return;
  if (shown_) {
    // Weak, so the pending event does not keep a released ad alive.
    const std::weak_ptr<LocalFullScreenAd> weak = weak_from_this();
    network->Schedule(this, 0.0f, [weak] {
      const auto a = weak.lock();
      if (!a || a->destroyed_) return;
      const auto handler = a->events_.onFailedToOpen;
      if (handler) handler(AdError{AdError::kAlreadyShown, "The ad has been shown already."});
    });
    return;
  }
  // Set before Open, so a Show made while opening takes the already-shown path. For kinds other
  // than Rewarded, onReward is dropped.
  shown_ = true;
  if (kind_ == AdKind::Rewarded) onReward_ = std::move(onReward);
  // Throws std::bad_weak_ptr unless a shared_ptr already owns the ad.
  network->Open(shared_from_this());
}

void LocalFullScreenAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  events_ = {};
  onReward_ = {};
  if (LocalAdNetwork* network = Network()) network->Forget(*this);
}

}  // namespace engine
