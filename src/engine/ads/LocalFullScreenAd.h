#pragma once

#include <memory>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

class LocalAdNetwork;

// A house ad of the local network that fills the screen. Made by the network
// when a load fills; shown at most once.
class LocalFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  LocalFullScreenAd(LocalAdNetwork& network, AdKind kind, std::string unitId, std::string headline,
                    ResponseInfo response);

  AdKind Kind() const override { return kind_; }
  void SetEvents(FullScreenAdEvents events) override;
  bool CanShowAd() const override;
  void Show(std::function<void(const AdReward&)> onReward = {}) override;
  void Destroy() override;
  const ResponseInfo& GetResponseInfo() const override { return response_; }

  const std::string& UnitId() const { return unitId_; }
  const std::string& Headline() const { return headline_; }
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class LocalAdNetwork;

  LocalAdNetwork* Network() const;

  LocalAdNetwork* network_;
  std::weak_ptr<int> networkAlive_;
  AdKind kind_;
  std::string unitId_;
  std::string headline_;
  ResponseInfo response_;
  FullScreenAdEvents events_;
  std::function<void(const AdReward&)> onReward_;
  // Unscaled time it opened at; negative before.
  double openedAt_ = -1.0;
  bool shown_ = false;
  bool destroyed_ = false;
  bool rewarded_ = false;
};

}  // namespace engine
