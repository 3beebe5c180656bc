#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdPosition.h"
#include "engine/ads/AdSize.h"
#include "engine/ads/BannerView.h"

namespace engine {

class LocalAdNetwork;

// A house banner of the local network. On screen while loaded and shown.
class LocalBannerView : public BannerView {
 public:
  LocalBannerView(LocalAdNetwork& network, std::string unitId, AdSize size, AdPosition position);
  ~LocalBannerView() override;
  LocalBannerView(const LocalBannerView&) = delete;
  LocalBannerView& operator=(const LocalBannerView&) = delete;

  void SetEvents(BannerEvents events) override;
  void Load(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  float GetHeightInPixels() const override;
  const ResponseInfo& GetResponseInfo() const override { return response_; }

  const std::string& UnitId() const { return unitId_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsOnScreen() const { return loaded_ && visible_ && !destroyed_; }
  float GetWidthInPixels() const;
  const std::string& Headline() const { return headline_; }

 private:
  friend class LocalAdNetwork;

  LocalAdNetwork* Network() const;
  // The first time it is on screen counts as its impression.
  void MaybeRecordImpression();

  LocalAdNetwork* network_;
  std::weak_ptr<int> networkAlive_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  BannerEvents events_;
  ResponseInfo response_;
  std::string headline_;
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  bool impressionRecorded_ = false;
  // Gone with the banner, for its own pending events to notice.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
