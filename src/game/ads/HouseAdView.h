#pragma once

#include <optional>
#include <string>

#include "engine/ads/AdKind.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class LocalAdNetwork;
class Node;
class RectTransform;
class Runtime;
class UiText;
struct HouseAdScreen;
struct HouseBannerStrip;
}  // namespace engine

namespace game {

// Shows the house ads of the local ad network on a scene's canvas: each
// frame it reads what the network has on show and lays it out over
// everything else on the canvas. A full-screen ad is a card on a dim
// backdrop that catches every touch, so nothing below it (a popup, the
// cannon) hears of them; it carries an "Ad" badge, its headline, the
// countdown, and the close button once the ad may be closed. The banner is a
// strip at the bottom of the screen.
//
// The ads live for the whole run, so each scene's canvas gets a view of its
// own; they all read the one controller's network.
class HouseAdView : public engine::Component {
 public:
  static constexpr const char* kNodeName = "HouseAds";

  // The view on a new node, the last child of the canvas's node.
  static HouseAdView& Create(engine::Node& canvas);
  // The same on the canvas of the scene's root named canvasRoot; null, with
  // a log line, when there is no such canvas.
  static HouseAdView* AddTo(engine::Runtime& runtime, const char* canvasRoot);

  // Whether the player closes the full-screen ads shown here. None: when a
  // player is there to do it, that is, when the clock runs in real time (a
  // window); in a headless run the ads play themselves out.
  std::optional<bool> playerCloses;

  // ---- what is on show (for tests and tools)
  bool ScreenShown() const;
  bool BannerShown() const;
  bool CloseShown() const;
  // The countdown line under the card, empty when there is none.
  std::string CountdownText() const;
  std::string HeadlineText() const;
  std::string BannerText() const;
  engine::RectTransform& ScreenRect() const { return *screenRect_; }
  engine::RectTransform& CloseRect() const { return *closeRect_; }
  engine::RectTransform& BannerRect() const { return *bannerRect_; }

  // The headline broken into lines of at most this many characters, at
  // spaces where it can be: the UI's text does not wrap by itself.
  static std::string Wrap(const std::string& text, std::size_t lineLength);
  // The line under the card for an ad in this state.
  static std::string Countdown(const engine::HouseAdScreen& screen);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  static engine::LocalAdNetwork* Network();
  bool Presents() const;
  // Takes back the word that this view presents the network's ads.
  void Release();
  void KeepOnTop();
  void ShowScreen(const std::optional<engine::HouseAdScreen>& screen);
  void ShowBanner(const std::optional<engine::HouseBannerStrip>& banner);
  void Close();
  // The card's big button: to the game on an app-open card, a click on the ad otherwise.
  void Act();

  engine::RectTransform* screenRect_ = nullptr;
  engine::RectTransform* cardRect_ = nullptr;
  engine::RectTransform* closeRect_ = nullptr;
  engine::RectTransform* bannerRect_ = nullptr;
  engine::Node* action_ = nullptr;
  engine::UiText* actionLabel_ = nullptr;
  engine::UiText* headline_ = nullptr;
  engine::UiText* countdown_ = nullptr;
  engine::UiText* bannerHeadline_ = nullptr;
  // What the strip was last laid out for: it is laid out again only when that changes.
  engine::Vec2 bannerLaidOutSize_{};
  std::string bannerLaidOutText_;
  // The network this view told it presents, to take that back when it goes.
  engine::LocalAdNetwork* presentingTo_ = nullptr;
  engine::AdKind shownKind_ = engine::AdKind::Interstitial;
};

}  // namespace game
