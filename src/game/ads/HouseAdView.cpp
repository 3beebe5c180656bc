/*
 * Draws the local ad network's banner and full-screen ad on a canvas and sends the player's clicks
 * back to that network. OnCreate builds both node trees once and leaves them hidden; OnUpdate then
 * reads the network's current screen and banner each frame and shows, fills or hides the nodes to
 * match. The view decides nothing about an ad's life: a click only calls the network, and the
 * result appears when a later update reads its state. The network is looked up afresh through the
 * live controller, so the view also copes with there being none.
 */
#include "game/ads/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/ads/HouseAdScreen.h"
#include "engine/ads/HouseBannerStrip.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdsController.h"
#include "game/ui/ButtonClickSound.h"

namespace game {
namespace {

using engine::Rgba;
using engine::Vec2;

constexpr Rgba kBackdrop = Rgba::FromHex(0x141A33, 0.86f);
constexpr Rgba kInk = Rgba::FromHex(0x3A2614);
constexpr Rgba kSoftInk = Rgba::FromHex(0x7A6A8A);
constexpr Rgba kWhite = Rgba::FromHex(0xFFFFFF);

// The card, in layout units, and what sits on it (from its top edge down).
constexpr Vec2 kCardSize{620.0f, 900.0f};
// The app-open card has no countdown line.
constexpr float kAppOpenCardHeight = 820.0f;
constexpr Vec2 kPictureSize{540.0f, 440.0f};
constexpr float kPictureTop = 40.0f;
// Offsets are to an element's centre. The picture ends 40 + 440 = 480 below the card's top, and
// the 130 high headline around -565 spans -500 to -630, which leaves a gap of 20.
constexpr float kHeadlineY = -565.0f;
constexpr float kHeadlineSize = 44.0f;
constexpr std::size_t kHeadlineLine = 26;
// The button spans -664 to -776, so it still fits the shorter app-open card of 820 with 44 units
// to spare.
constexpr float kActionY = -720.0f;
constexpr Vec2 kActionSize{380.0f, 112.0f};
constexpr float kCountdownSize = 36.0f;
constexpr Vec2 kCloseSize{84.0f, 84.0f};
constexpr Vec2 kBadgeSize{96.0f, 52.0f};
// Art slice borders, in atlas pixels (1.5 to a layout unit).
constexpr engine::SliceBorders kCardBorders{66, 66, 66, 66};
constexpr engine::SliceBorders kActionBorders{60, 60, 60, 60};
constexpr engine::SliceBorders kBadgeBorders{36, 36, 36, 36};
constexpr engine::SliceBorders kBannerBorders{30, 30, 30, 30};

// Both anchors are the same point of the parent, so the size delta is the element's real size and
// the position is its offset from that point.
engine::RectTransform& Hang(engine::Node& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent, name);
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

// With the anchors on opposite corners and no size delta, the element takes the parent's size and
// follows it when that changes.
engine::RectTransform& Stretch(engine::Node& parent, const char* name) {
  engine::RectTransform& rect = engine::RectTransform::Create(parent, name);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

engine::UiImage& Image(engine::RectTransform& rect, const char* sprite, engine::SliceBorders borders = {}) {
  engine::UiImage& image = rect.GetNode().AddComponent<engine::UiImage>();
  image.SetSprite(sprite);
  image.SetBorders(borders);
  return image;
}

engine::UiText& Text(engine::Node& parent, const char* name, Vec2 anchor, Vec2 at, Vec2 size, float fontSize,
                     Rgba colour, engine::TextAlign align = engine::TextAlign::Centre) {
  engine::UiText& text = Hang(parent, name, anchor, at, size).GetNode().AddComponent<engine::UiText>();
  text.SetFontSize(fontSize);
  text.SetColour(colour);
  text.SetAlignment(align);
  // Only the backdrop, the card and the buttons take the pointer.
  text.SetRaycastTarget(false);
  return text;
}

// Rounds up, so 2.2 reads as 3, and never goes below 1. The small subtraction absorbs float error:
// 3.00005 stays 3 instead of jumping to 4.
int WholeSeconds(float seconds) { return std::max(1, static_cast<int>(std::ceil(seconds - 1e-4f))); }

}  // namespace

HouseAdView& HouseAdView::Create(engine::Node& canvas) {
  engine::RectTransform& rect = Stretch(canvas, kNodeName);
  return rect.GetNode().AddComponent<HouseAdView>();
}

// Null, with a warning, when the root is missing or carries no canvas; callers must expect a scene
// without house ads.
HouseAdView* HouseAdView::AddTo(engine::Runtime& runtime, const char* canvasRoot) {
  engine::Node* root = runtime.FindRoot(canvasRoot);
  if (root == nullptr || root->GetComponent<engine::Canvas>() == nullptr) {
    engine::Log::Warning("Ads", std::string("no canvas \"") + canvasRoot + "\" in the scene: house ads are not shown");
    return nullptr;
  }
  return &Create(*root);
}

// ---- building ----------------------------------------------------------------

void HouseAdView::OnCreate() {
  engine::Node& self = GetNode();

  // The banner first: a full-screen ad covers it.
  bannerRect_ = &Hang(self, "Banner", {0.5f, 0.0f}, {0.0f, 0.0f}, {640.0f, 100.0f});
  // With its pivot on the bottom edge the banner grows upwards from the foot of the canvas when
  // ShowBanner changes its height.
  bannerRect_->SetPivot({0.5f, 0.0f});
  Image(*bannerRect_, "ads/banner", kBannerBorders);
  engine::Node& banner = bannerRect_->GetNode();
  // The network is looked up at the click, not captured here, so the handler holds no pointer that
  // could outlive it.
  ButtonClickSound::Dress(banner).AddOnClick([] {
    if (engine::LocalAdNetwork* network = Network()) network->ClickBanner();
  });
  // The icon's and headline's sizes here are only starting values; ShowBanner lays both out again
  // from the banner's real height. The icon ignores the pointer so that a click on it reaches the
  // banner behind.
  Image(Hang(banner, "Icon", {0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "ads/banner_icon").SetRaycastTarget(false);
  bannerHeadline_ =
      &Text(banner, "Headline", {0.0f, 0.5f}, {0.0f, 0.0f}, {400.0f, 40.0f}, 34.0f, kInk, engine::TextAlign::Left);
  engine::RectTransform& bannerBadge = Hang(banner, "Badge", {1.0f, 1.0f}, {-38.0f, -26.0f}, {56.0f, 30.0f});
  Image(bannerBadge, "ads/badge", kBadgeBorders).SetRaycastTarget(false);
  Text(bannerBadge.GetNode(), "Label", {0.5f, 0.5f}, {0.0f, 1.0f}, {56.0f, 30.0f}, 20.0f, kInk).SetText("Ad");
  banner.SetActive(false);

  // The full-screen ad: the backdrop takes every touch over the screen.
  screenRect_ = &Stretch(self, "Screen");
  engine::Node& screen = screenRect_->GetNode();
  screen.AddComponent<engine::UiImage>().SetColour(kBackdrop);

  cardRect_ = &Hang(screen, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
  Image(*cardRect_, "ads/card", kCardBorders);
  engine::Node& card = cardRect_->GetNode();
  // The whole card counts as a click on the ad. The action and close buttons are its children and
  // have handlers of their own.
  ButtonClickSound::Dress(card).AddOnClick([] {
    if (engine::LocalAdNetwork* network = Network()) network->ClickScreen();
  });
  // The position is that of the picture's centre: 40 + 440 / 2 puts it 260 below the card's top.
  Image(Hang(card, "Picture", {0.5f, 1.0f}, {0.0f, -kPictureTop - kPictureSize.y / 2}, kPictureSize),
        "ads/illustration")
      .SetRaycastTarget(false);
  // Sits inside the picture's top left corner: its centre is 40 + 24 + 48 = 112 from the card's
  // left and 40 + 22 + 26 = 88 from its top.
  engine::RectTransform& badge =
      Hang(card, "Badge", {0.0f, 1.0f},
           {kPictureTop + 24.0f + kBadgeSize.x / 2, -kPictureTop - 22.0f - kBadgeSize.y / 2}, kBadgeSize);
  Image(badge, "ads/badge", kBadgeBorders).SetRaycastTarget(false);
  Text(badge.GetNode(), "Label", {0.5f, 0.5f}, {0.0f, 2.0f}, kBadgeSize, 34.0f, kInk).SetText("Ad");

  headline_ =
      &Text(card, "Headline", {0.5f, 1.0f}, {0.0f, kHeadlineY}, {kCardSize.x - 60.0f, 130.0f}, kHeadlineSize, kInk);

  engine::RectTransform& actionRect = Hang(card, "Action", {0.5f, 1.0f}, {0.0f, kActionY}, kActionSize);
  Image(actionRect, "ads/button", kActionBorders);
  action_ = &actionRect.GetNode();
  // Goes through Act because what the button does depends on the kind of ad shown at the time of
  // the click.
  ButtonClickSound::Dress(*action_).AddOnClick([this] { Act(); });
  actionLabel_ = &Text(*action_, "Label", {0.5f, 0.5f}, {0.0f, 6.0f}, kActionSize, 46.0f, kWhite);

  countdown_ =
      &Text(card, "Countdown", {0.5f, 0.0f}, {0.0f, 62.0f}, {kCardSize.x - 60.0f, 50.0f}, kCountdownSize, kSoftInk);

  closeRect_ = &Hang(card, "Close", {1.0f, 1.0f}, {-30.0f, -30.0f}, kCloseSize);
  Image(*closeRect_, "ads/close");
  ButtonClickSound::Dress(closeRect_->GetNode()).AddOnClick([this] { Close(); });
  screen.SetActive(false);
}

// ---- each frame ----------------------------------------------------------------

engine::LocalAdNetwork* HouseAdView::Network() {
  AdsController* ads = AdsController::ExistingInstance();
  return ads != nullptr ? ads->LocalNetwork() : nullptr;
}

// An explicit playerCloses wins; without one, the view presents only when the runtime's clock is
// in real mode.
bool HouseAdView::Presents() const {
  return playerCloses.value_or(GetRuntime().Config().clockMode == engine::Clock::Mode::Real);
}

void HouseAdView::OnUpdate() {
  engine::LocalAdNetwork* network = Network();
  // Said again every frame, not just once, because another view's Release can clear the flag on
  // the same network.
  if (network != nullptr && Presents()) {
    network->SetPresenterAttached(true);
    presentingTo_ = network;
  } else if (presentingTo_ != nullptr) {
    // Reached when the network has gone or Presents has turned false after this view had attached
    // itself.
    Release();
  }
  KeepOnTop();
  // Drawing does not depend on Presents: an ad is shown even when the view is not attached as its
  // presenter.
  ShowScreen(network != nullptr ? network->Screen() : std::nullopt);
  ShowBanner(network != nullptr ? network->Banner() : std::nullopt);
}

// A disabled view gets no more updates to notice a change, so it must detach itself here.
void HouseAdView::OnDisable() { Release(); }

void HouseAdView::Release() {
  // Clearing the pointer first makes a second call do nothing. The old pointer is only compared
  // until it proves to be the live network, as its target may be gone by now.
  engine::LocalAdNetwork* network = std::exchange(presentingTo_, nullptr);
  // Only the live network. Another scene's view that presents too says so
  // again in its next update, which comes before the network's frame loop.
  if (network != nullptr && network == Network()) network->SetPresenterAttached(false);
}

// What is added to the canvas after the view (a popup's own layer, say) must
// not come over an ad: the view stays its canvas's last child.
void HouseAdView::KeepOnTop() {
  engine::Node& self = GetNode();
  engine::Node* parent = self.Parent();
  // The usual case: already the last child, or without a parent, so the tree is left alone.
  if (parent == nullptr || &parent->Child(parent->ChildCount() - 1) == &self) return;
  // The tree has no reordering of its own: out and back in puts it last.
  self.SetParent(nullptr, false);
  self.SetParent(parent, false);
}

void HouseAdView::ShowScreen(const std::optional<engine::HouseAdScreen>& screen) {
  engine::Node& node = screenRect_->GetNode();
  // Switched only on a change, since this runs every frame.
  if (node.ActiveSelf() != screen.has_value()) node.SetActive(screen.has_value());
  if (!screen) return;
  // Kept for Act, which has only the click and not the screen's data.
  shownKind_ = screen->kind;
  headline_->SetText(Wrap(screen->headline, kHeadlineLine));
  countdown_->SetText(Countdown(*screen));
  // The close button's visibility is what holds the player back until the network allows closing;
  // Close itself does not check.
  closeRect_->GetNode().SetActive(screen->canClose);
  const bool appOpen = screen->kind == engine::AdKind::AppOpen;
  // The height is set each time because one card serves all kinds, and an app-open ad may follow a
  // taller one.
  cardRect_->SetSizeDelta({kCardSize.x, appOpen ? kAppOpenCardHeight : kCardSize.y});
  // The app-open card leads back to the game, so it waits for its close.
  action_->SetActive(!appOpen || screen->canClose);
  actionLabel_->SetText(appOpen ? "Continue" : "Play now");
}

void HouseAdView::ShowBanner(const std::optional<engine::HouseBannerStrip>& banner) {
  engine::Node& node = bannerRect_->GetNode();
  if (node.ActiveSelf() != banner.has_value()) node.SetActive(banner.has_value());
  if (!banner) return;
  // The network measures its banner in screen pixels.
  const engine::Canvas* canvas = engine::Canvas::Of(GetNode());
  // Falls back to 1 without a canvas or with a scale of 0, which would otherwise divide by zero
  // below. At scale 2 a strip of 1280 by 200 pixels becomes 640 by 100 units.
  const float scale = canvas != nullptr && canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
  const Vec2 size{banner->widthPixels / scale, banner->heightPixels / scale};
  const bool same = size.x == bannerLaidOutSize_.x && size.y == bannerLaidOutSize_.y;
  // The layout below is redone only when the size or headline differs from the last one applied.
  // Exact float comparison is enough, as the same inputs give the same quotient.
  if (same && banner->headline == bannerLaidOutText_) return;
  bannerLaidOutSize_ = size;
  bannerLaidOutText_ = banner->headline;
  bannerRect_->SetSizeDelta(size);
  // Everything scales with the height. For 640 by 100 the icon is 80 wide around x = 55, the text
  // starts at 55 + 40 + 16 = 111, is 640 - 111 - 60 = 469 wide and is centred at 345.5, in size
  // 30.
  const float icon = size.y * 0.8f;
  // The name must match the one OnCreate gives the icon, as the result is dereferenced at once.
  engine::RectTransform* iconRect = engine::RectTransform::Of(*node.Find("Icon"));
  iconRect->SetSizeDelta({icon, icon});
  iconRect->SetAnchoredPosition({size.y * 0.55f, 0.0f});
  engine::RectTransform* text = engine::RectTransform::Of(bannerHeadline_->GetNode());
  const float textLeft = size.y * 0.55f + icon * 0.5f + 16.0f;
  // A very narrow strip would give a negative width, so it stops at 0.
  const float textWidth = std::max(0.0f, size.x - textLeft - 60.0f);
  text->SetSizeDelta({textWidth, size.y * 0.4f});
  text->SetAnchoredPosition({textLeft + textWidth * 0.5f, 0.0f});
  bannerHeadline_->SetFontSize(size.y * 0.3f);
  bannerHeadline_->SetText(banner->headline);
}

void HouseAdView::Close() {
  if (engine::LocalAdNetwork* network = Network()) network->CloseScreen();
}

// Continue on an app-open card closes the ad; Play now on other kinds counts as a click on it.
void HouseAdView::Act() {
  engine::LocalAdNetwork* network = Network();
  if (network == nullptr) return;
  if (shownKind_ == engine::AdKind::AppOpen) {
    network->CloseScreen();
  } else {
    network->ClickScreen();
  }
}

// ---- what is on show -----------------------------------------------------------

bool HouseAdView::ScreenShown() const { return screenRect_->GetNode().ActiveInHierarchy(); }
// Asks for the state in the hierarchy, so a banner under a hidden parent does not count. One
// covered by a full-screen ad still does.
bool HouseAdView::BannerShown() const { return bannerRect_->GetNode().ActiveInHierarchy(); }
bool HouseAdView::CloseShown() const { return closeRect_->GetNode().ActiveInHierarchy(); }
// The label keeps its last text while hidden, so an empty string is returned unless the ad is on
// show.
std::string HouseAdView::CountdownText() const { return ScreenShown() ? countdown_->Text() : std::string(); }
std::string HouseAdView::HeadlineText() const { return ScreenShown() ? headline_->Text() : std::string(); }
std::string HouseAdView::BannerText() const { return BannerShown() ? bannerHeadline_->Text() : std::string(); }

// An interstitial counts down to its close button, so 4.2 seconds reads "Close in 5" and the line
// empties once it can close. A rewarded video counts to its reward, whether or not it can be
// closed yet. Other kinds have no line.
std::string HouseAdView::Countdown(const engine::HouseAdScreen& screen) {
  switch (screen.kind) {
    case engine::AdKind::Interstitial:
      return screen.canClose ? std::string() : "Close in " + std::to_string(WholeSeconds(screen.secondsUntilClose));
    case engine::AdKind::Rewarded:
      if (screen.watchedFully) return "Reward earned!";
      return "Reward in " + std::to_string(WholeSeconds(screen.secondsLeft));
    case engine::AdKind::AppOpen:
    case engine::AdKind::Banner: break;
  }
  return {};
}

// Splitting on whitespace drops line breaks and repeated spaces of the source text. Lengths are
// bytes, so a letter stored in several bytes counts more than once.
std::string HouseAdView::Wrap(const std::string& text, std::size_t lineLength) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  const auto greedy = [&words](std::size_t length) {
    std::string out;
    std::size_t line = 0;
    int lines = words.empty() ? 0 : 1;
    for (const std::string& word : words) {
      // The 1 is the space before the word. A word longer than the limit is never cut: it gets a
      // line to itself and overruns.
      if (line > 0 && line + 1 + word.size() > length) {
        out += '\n';
        line = 0;
        ++lines;
      } else if (line > 0) {
        out += ' ';
        ++line;
      }
      out += word;
      line += word.size();
    }
    return std::make_pair(out, lines);
  };
  // As few lines as the length allows, then as even as they can be: the
  // shortest length that needs no more lines.
  const int lines = greedy(lineLength).second;
  // "Build the tallest tower in town" at 26 first breaks before "town". Two lines still suffice
  // down to 17, while 16 needs three, so the result is "Build the tallest" over "tower in town".
  std::size_t length = lineLength;
  while (length > 1 && greedy(length - 1).second == lines) --length;
  return greedy(length).first;
}

}  // namespace game
