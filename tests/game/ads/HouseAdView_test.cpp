// The house ads as the player meets them on the canvas: the countdown, the
// close button and what closing does, the banner strip, and touches that
// stop at an ad. The pointer goes through the engine's Input as the window
// feeds it; the network runs on the fixed clock with a seed.
#include "game/ads/HouseAdView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AdPreview.h"
#include "app/CommandLine.h"
#include "engine/ads/HouseAdScreen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsTestSupport.h"
#include "game/grid/BubbleGridManager.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/UiManager.h"
#include "game/ui/popups/LevelPopup.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using engine::AdKind;
using engine::Vec2;
using testing_support::LogCapture;

// Puts a house ad view and an ordinary popup button on one canvas, so that a test can see which of
// the two a touch reaches.
class HouseAdViewTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Needed because looping tests call SetUp again on the same object.
    clicks.clear();
  }

  // A scene's canvas with a popup button under the view, as the game lays them.
  HouseAdView& Build(bool playerCloses = true) {
    // Goes by default for a view with a player. On this fixed clock a view left to decide for
    // itself lets ads close on their own, which would end the waits most tests here look at.
    canvas = &runtime->CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::UiEventSystem>();
    engine::RectTransform& popup = engine::RectTransform::Create(*canvas, "Popup");
    popup.SetSizeDelta({300.0f, 300.0f});
    popup.GetNode().AddComponent<engine::UiImage>();
    // Records the frame of every click, so an empty list proves that the popup heard nothing.
    popup.GetNode().AddComponent<engine::Button>().AddOnClick([this] { clicks.push_back(Frame()); });
    view = &HouseAdView::Create(*canvas);
    view->playerCloses = playerCloses;
    return *view;
  }

  // A press and a release at a screen point, a frame each.
  void Tap(Vec2 screen) {
    // The press and the release need a step each, because the click comes with the release. A tap
    // therefore moves the clock on by two frames, which tests that count frames have to allow for.
    engine::Input& input = runtime->GetInput();
    input.BeginFrame();
    input.PressPointer(screen);
    Step();
    input.BeginFrame();
    input.ReleasePointer(screen);
    Step();
    input.BeginFrame();
  }
  bool OverUi(Vec2 screen) {
    // Moves the pointer without stepping, so the answer reflects the UI as the last frame left it.
    runtime->GetInput().MovePointer(screen);
    return runtime->GetInput().IsPointerOverUi();
  }
  Vec2 ScreenMiddle() { return runtime->ScreenSize() * 0.5f; }
  Vec2 CloseButton() { return view->CloseRect().ScreenCentre(); }
  engine::Node* canvas = nullptr;
  HouseAdView* view = nullptr;
  std::vector<std::uint64_t> clicks;
};

// Follows one interstitial from its first frame to its callbacks, checking the countdown on both
// sides of each change.
TEST_F(HouseAdViewTest, AnInterstitialCountsDownAndOffersItsCloseOnlyWhenItMayClose) {
  Make();
  Build();
  Ready();
  ads->ShowInterstitialAd(Note("closed"), Note("reward"));
  Step();  // the view finds it before it has opened: the whole wait still to come
  ASSERT_TRUE(view->ScreenShown());
  EXPECT_EQ(view->CountdownText(), "Close in 5");
  EXPECT_FALSE(view->CloseShown());
  EXPECT_EQ(view->HeadlineText(), "House ad");
  Step();  // opened in the frame before: the count starts there, at frame 32
  struct Mark {
    int frames;  // after the frame it opened in
    const char* countdown;
    bool close;
  };
  // At 60 frames a second the five seconds are 300 frames and the text rounds up. After 59 frames
  // about 4.02 s remain, shown as 5; after 60 exactly 4 remain, shown as 4. At 300 the text goes
  // and the close button comes in the same frame.
  const std::vector<Mark> marks = {
      {1, "Close in 5", false},   {59, "Close in 5", false},  {60, "Close in 4", false}, {61, "Close in 4", false},
      {240, "Close in 1", false}, {299, "Close in 1", false}, {300, "", true},
  };
  // One frame has already passed since the ad opened. The marks are totals, so each turn steps
  // only the difference from the one before.
  int at = 1;
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.frames);
    Step(m.frames - at);
    at = m.frames;
    EXPECT_EQ(view->CountdownText(), m.countdown);
    EXPECT_EQ(view->CloseShown(), m.close);
    EXPECT_TRUE(journal.empty());
  }
  // With a player to close it, it waits for them however long it is up.
  Step(600);
  ASSERT_TRUE(view->ScreenShown());
  EXPECT_TRUE(view->CloseShown());

  // Pressed in one frame, released (clicked) in the next: the ad leaves the
  // screen at once, its close comes from the network's frame loop, and the
  // controller hands back closed, then reward, one frame after that.
  Tap(CloseButton());
  // The frame in which the release was handled; the callbacks are expected exactly one frame
  // later.
  const std::uint64_t clicked = Frame();
  EXPECT_FALSE(Network().Screen());
  EXPECT_FALSE(view->ScreenShown());
  EXPECT_TRUE(journal.empty());
  Step();
  const std::string next = std::to_string(clicked + 1);
  // Comparing the whole journal fixes the order as well as the frame: closed comes before reward.
  EXPECT_EQ(journal, (std::vector<std::string>{next + " closed", next + " reward"}));
  Step(600);
  // Ten more seconds add nothing, so each callback ran once.
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(view->ScreenShown());
}

TEST_F(HouseAdViewTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    int watchFrames;        // after it opened; the tap's press and release follow
    std::string countdown;  // then
    bool rewarded;
  };
  // The rewarded ad lasts 15 s, or 900 frames. After 180 frames 12 s remain. After 898 two frames
  // remain, about 0.03 s, which rounds up to 1. At 960 the ad has been over for a second.
  const std::vector<Case> cases = {
      {"closed after 3 s", 180, "Reward in 12", false},
      // Released in the last frame before the 15 s are up.
      {"closed just before the end", 898, "Reward in 1", false},
      {"watched to the end", 960, "Reward earned!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh runtime and controller, so neither a loaded ad nor a pending callback
    // carries over from the case before.
    TearDown();
    SetUp();
    journal.clear();
    Make();
    Build();
    Ready();
    ads->ShowRewardVideo(Note("rewarded"), Note("closed"), Note("failed"));
    Step();  // opens
    Step();
    EXPECT_EQ(view->CountdownText(), "Reward in 15");
    EXPECT_TRUE(view->CloseShown()) << "a rewarded ad may be skipped at once";
    // One of the watched frames was already stepped above, hence the minus one.
    Step(c.watchFrames - 1);
    EXPECT_EQ(view->CountdownText(), c.countdown);
    ASSERT_TRUE(view->ScreenShown()) << "it stays up until the player closes it";
    Tap(CloseButton());
    Step(2);
    // The tap ended in the frame the ad closed and two more were stepped, so one back from now is
    // the frame after the close.
    const std::uint64_t closedAt = Frame() - 1;
    const std::vector<std::string> expected =
        c.rewarded ? std::vector<std::string>{"rewarded"} : std::vector<std::string>{};
    ASSERT_FALSE(journal.empty());
    std::vector<std::string> names;
    // Cuts the frame number off, turning an entry like "933 closed" into "closed", so that the
    // names can be compared alone.
    for (const std::string& line : journal) names.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(names.back(), "closed");
    EXPECT_EQ(journal.back(), std::to_string(closedAt) + " closed") << "one frame after the ad closed";
    // With the closing entry removed, whatever came before it must be the reward or nothing. A
    // "failed" entry would show up here as well.
    names.pop_back();
    EXPECT_EQ(names, expected);
    const std::vector<std::string> events = Events();
    // The analytics must agree with the callbacks: an ad closed early logs no completed reward.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ads_reward_complete"), c.rewarded ? 1 : 0);
    Step(1000);
    // The one extra entry is the close, which comes in every case.
    EXPECT_EQ(journal.size(), expected.size() + 1) << "nothing later";
  }
}

// Both buttons on the app open card dismiss it, unlike an interstitial's action button, which is a
// click that leaves the ad up.
TEST_F(HouseAdViewTest, TheAppOpenCardGoesOnToTheGameWithItsButtonOrItsClose) {
  for (const char* way : {"Action", "Close"}) {
    SCOPED_TRACE(way);
    TearDown();
    SetUp();
    LogCapture log;
    Make();
    Build();
    Ready();
    // Nothing in the test asks the controller for this ad; the foreground notice alone has to
    // bring it up.
    Network().NotifyAppState(engine::AppState::Foreground);
    Step(3);  // heard, shown, opened
    ASSERT_TRUE(view->ScreenShown());
    ASSERT_EQ(Network().Screen()->kind, AdKind::AppOpen);
    EXPECT_EQ(view->CountdownText(), "") << "no countdown on the card";
    EXPECT_TRUE(view->CloseShown());
    // The path is relative to the ad's screen node, so renaming the card or its buttons breaks
    // this lookup.
    engine::Node* button = view->ScreenRect().GetNode().Find(std::string("Card/") + way);
    ASSERT_NE(button, nullptr);
    Step(600);
    ASSERT_TRUE(view->ScreenShown()) << "the card waits for the player";
    Tap(engine::RectTransform::Of(*button)->ScreenCentre());
    EXPECT_FALSE(view->ScreenShown());
    Step();
    // The close is reported from the network's loop, one frame after the card has left the screen.
    EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
  }
}

TEST_F(HouseAdViewTest, TheCardsOwnButtonIsAClickOnTheAdAndLeavesItUp) {
  LogCapture log;
  Make();
  Build();
  Ready();
  ads->ShowInterstitialAd(Note("closed"), nullptr);
  Step(2);
  engine::Node* action = view->ScreenRect().GetNode().Find("Card/Action");
  ASSERT_NE(action, nullptr);
  // Only two frames into the ad, long before it may be closed, the action button already answers.
  Tap(engine::RectTransform::Of(*action)->ScreenCentre());
  Step();
  EXPECT_TRUE(log.Contains("Interstitial ad was clicked."));
  EXPECT_TRUE(view->ScreenShown());
  // The closed callback must not run, because a click on the ad is not the end of it.
  EXPECT_TRUE(journal.empty());
}

TEST_F(HouseAdViewTest, TheBannerStripComesAndGoesWithTheBanner) {
  Make();
  Build();
  Ready();
  Step();
  EXPECT_FALSE(view->BannerShown()) << "loaded, but not asked for";
  ads->ShowBanner();
  Step();
  ASSERT_TRUE(view->BannerShown());
  EXPECT_EQ(view->BannerText(), "House ad");
  // The network's 480 x 75 pixels on the 540-pixel-wide screen, at the bottom.
  const engine::UiRect rect = view->BannerRect().CanvasRect();
  // The canvas is 720 units wide for 540 pixels, so one pixel is 4/3 of a unit: 480 x 75 pixels
  // become 640 x 100 units.
  EXPECT_FLOAT_EQ(rect.width, 640.0f);
  EXPECT_FLOAT_EQ(rect.height, 100.0f);
  const engine::Canvas& c = *canvas->GetComponent<engine::Canvas>();
  // The strip's lower edge lies exactly on the canvas's, with no gap beneath it.
  EXPECT_FLOAT_EQ(rect.YMin(), c.Rect().YMin());
  // A touch on the strip is the banner's, not the game's.
  const Vec2 onStrip{ScreenMiddle().x, runtime->ScreenSize().y - 10.0f};
  EXPECT_TRUE(OverUi(onStrip));
  LogCapture log;
  Tap(onStrip);
  Step();
  EXPECT_TRUE(log.Contains("Banner view was clicked."));

  ads->HideBanner();
  Step();
  EXPECT_FALSE(view->BannerShown());
  // A hidden strip must also stop catching touches, or the bottom of the screen would stay dead to
  // the game.
  EXPECT_FALSE(OverUi(onStrip));
  // The banner returns in the next frame, with no wait for another load.
  ads->ShowBanner();
  Step();
  EXPECT_TRUE(view->BannerShown());
}

TEST_F(HouseAdViewTest, AFullScreenAdTakesEveryTouchAndStaysOverWhatComesLater) {
  Make();
  Build();
  Ready();
  // Well outside the 300-unit popup in the middle, so only a full-screen ad can catch a touch
  // here.
  const Vec2 corner{20.0f, 20.0f};  // nothing of the UI there
  EXPECT_FALSE(OverUi(corner));
  Tap(ScreenMiddle());
  EXPECT_EQ(clicks.size(), 1u) << "the popup's button answers while no ad is up";

  ads->ShowInterstitialAd(nullptr, nullptr);
  Step();
  // A popup layer added to the canvas after the view still goes under the ad.
  engine::RectTransform& later = engine::RectTransform::Create(*canvas, "LaterPopup");
  later.SetSizeDelta({200.0f, 200.0f});
  later.GetNode().AddComponent<engine::UiImage>();
  int laterClicks = 0;
  later.GetNode().AddComponent<engine::Button>().AddOnClick([&laterClicks] { ++laterClicks; });
  Step();
  // One step is enough for the view to have moved itself back to the end of the canvas's children.
  EXPECT_EQ(&canvas->Child(canvas->ChildCount() - 1), &view->GetNode());
  EXPECT_TRUE(OverUi(corner));
  Tap(ScreenMiddle());
  // The second tap lands where there is no button at all, and the ad must still be up after it.
  Tap(corner);
  EXPECT_EQ(clicks.size(), 1u) << "nothing under the ad hears the touch";
  EXPECT_EQ(laterClicks, 0);
  EXPECT_TRUE(view->ScreenShown());

  // The close button appears only after the five-second wait, so a tap any earlier would do
  // nothing for the test.
  Step(300);
  Tap(CloseButton());
  Step();
  EXPECT_FALSE(OverUi(corner));
  Tap(ScreenMiddle());
  // The smaller popup lies over the first one in the middle, so its button is the one that gets
  // the click.
  EXPECT_EQ(laterClicks, 1) << "the popup on top answers again";
}

TEST_F(HouseAdViewTest, OnlyAViewWithAPlayerKeepsTheAdUpUntilItIsClosed) {
  struct Case {
    const char* name;
    // Three states: true and false are the caller's word, and an empty value leaves the view to
    // decide, which on the fixed clock means not waiting.
    std::optional<bool> playerCloses;
    bool dropTheView;  // destroyed while the ad is up
    bool waits;
  };
  const std::vector<Case> cases = {
      {"a player closes", true, false, true},
      {"headless (the fixed clock)", std::nullopt, false, false},
      {"no player", false, false, false},
      {"the view goes", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Make();
    Build();
    view->playerCloses = c.playerCloses;
    Ready();
    ads->ShowInterstitialAd(Note("closed"), nullptr);
    Step(60);
    // Destroyed one second into a five-second ad. An ad that went on waiting for a view that is
    // gone would never close, so the network has to finish it alone.
    if (c.dropTheView) runtime->Destroy(view->GetNode());
    Step(600);
    // By now 660 frames have passed, more than twice the ad's length, so a screen still up is
    // waiting for a player.
    EXPECT_EQ(Network().Screen().has_value(), c.waits);
    // An ad that ended has run its closed callback once; one that waits has run nothing.
    EXPECT_EQ(journal.size(), c.waits ? 0u : 1u);
  }
}

// Without the canvas AddTo returns null and logs a line instead of failing the scene; with it, the
// view becomes a child of that canvas.
TEST_F(HouseAdViewTest, AddToNeedsTheScenesCanvas) {
  LogCapture log;
  Make();
  EXPECT_EQ(HouseAdView::AddTo(*runtime, "Canvas"), nullptr);
  EXPECT_TRUE(log.Contains("no canvas \"Canvas\" in the scene: house ads are not shown"));
  runtime->CreateNode("Canvas").AddComponent<engine::Canvas>();
  HouseAdView* added = HouseAdView::AddTo(*runtime, "Canvas");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetNode().Parent(), runtime->FindRoot("Canvas"));
}

TEST(HouseAdViewText, HeadlinesBreakAtSpacesIntoAsFewAndAsEvenLinesAsFit) {
  struct Case {
    std::string text;
    std::size_t length;
    std::string wrapped;
  };
  // Fewest lines come first, then evenness: at 26 the first text could break as 20 and 7
  // characters but is expected as 17 and 10. The limit is inclusive, as the 11-character text at
  // 11 shows. Runs of spaces shrink to one, and a word longer than the limit gets a line to itself
  // rather than being split.
  const std::vector<Case> cases = {
      {"A thousand levels of bubbles", 26, "A thousand levels\nof bubbles"},
      {"Pop, drop and free the dogs", 26, "Pop, drop and\nfree the dogs"},
      {"Three stars on every level?", 26, "Three stars on\nevery level?"},
      {"Three stars on every level?", 40, "Three stars on every level?"},
      {"one two three four five six", 9, "one two\nthree\nfour\nfive six"},
      {"exactly ten", 11, "exactly ten"},
      {"  spaces   collapse  ", 22, "spaces collapse"},
      {"averyveryverylongword fits alone", 10, "averyveryverylongword\nfits alone"},
      {"", 22, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HouseAdView::Wrap(c.text, c.length), c.wrapped) << c.text;
}

TEST(HouseAdViewText, TheCountdownNamesWhatTheWaitIsFor) {
  struct Case {
    AdKind kind;
    float secondsLeft;
    float secondsUntilClose;
    bool canClose;
    bool watched;
    std::string text;
  };
  // An interstitial counts down to its close and a rewarded ad to its reward, so they read
  // different fields. Both round up: 2.5 becomes 3, 14.5 becomes 15 and 0.01 still shows 1. An app
  // open ad has no text even with time left.
  const std::vector<Case> cases = {
      {AdKind::Interstitial, 5.0f, 5.0f, false, false, "Close in 5"},
      {AdKind::Interstitial, 0.0f, 2.5f, false, false, "Close in 3"},  // the close comes after the end
      {AdKind::Interstitial, 0.01f, 0.01f, false, false, "Close in 1"},
      {AdKind::Interstitial, 0.0f, 0.0f, true, false, ""},
      {AdKind::Rewarded, 14.5f, 0.0f, true, false, "Reward in 15"},
      {AdKind::Rewarded, 0.0f, 0.0f, true, true, "Reward earned!"},
      {AdKind::AppOpen, 3.0f, 0.0f, true, false, ""},
  };
  for (const Case& c : cases) {
    // The screen state is filled in by hand, so this needs neither a network nor a clock.
    engine::HouseAdScreen s;
    s.kind = c.kind;
    s.secondsLeft = c.secondsLeft;
    s.secondsUntilClose = c.secondsUntilClose;
    s.canClose = c.canClose;
    s.watchedFully = c.watched;
    EXPECT_EQ(HouseAdView::Countdown(s), c.text) << engine::AdKindName(c.kind) << " " << c.secondsLeft;
  }
}

// ---- the development option -----------------------------------------------------

TEST(HouseAdViewOption, ShowAdNamesTheKind) {
  struct Case {
    std::vector<std::string> args;
    std::optional<AdKind> kind;
    std::string error;
  };
  // An empty error means the parse must succeed. Leaving the option out is fine and gives no kind,
  // but an option name straight after it is not taken as its value.
  const std::vector<Case> cases = {
      {{}, std::nullopt, ""},
      {{"--show-ad", "interstitial"}, AdKind::Interstitial, ""},
      {{"--show-ad", "rewarded"}, AdKind::Rewarded, ""},
      {{"--show-ad", "app-open"}, AdKind::AppOpen, ""},
      {{"--level", "1", "--show-ad", "banner", "--headless", "--frames", "9"}, AdKind::Banner, ""},
      {{"--show-ad"}, std::nullopt, "--show-ad needs a kind: interstitial, rewarded, app-open or banner"},
      {{"--show-ad", "--headless"}, std::nullopt, "--show-ad needs a kind"},
      {{"--show-ad", "video"}, std::nullopt, "bad --show-ad \"video\": expected interstitial, rewarded, app-open"},
  };
  for (const auto& c : cases) {
    const app::ParseResult parsed = app::CommandLine::Parse(c.args);
    // Asserted because the branches below read either the options or the error, depending on this.
    ASSERT_EQ(parsed.options.has_value(), c.error.empty()) << parsed.error;
    if (parsed.options) {
      EXPECT_EQ(parsed.options->showAd, c.kind);
    } else {
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
  EXPECT_NE(app::CommandLine::Usage().find("--show-ad KIND"), std::string::npos);
}

using AdPreviewTest = AdsFixture;

// No view is built here, so nothing holds a full-screen ad open and it plays out by itself.
TEST_F(AdPreviewTest, ShowsTheAdAskedForAsSoonAsOneHasLoadedAndOnce) {
  struct Case {
    AdKind kind;
    bool banner;  // else a full-screen ad
  };
  for (const Case c : {Case{AdKind::Interstitial, false}, Case{AdKind::Rewarded, false}, Case{AdKind::AppOpen, false},
                       Case{AdKind::Banner, true}}) {
    SCOPED_TRACE(engine::AdKindName(c.kind));
    TearDown();
    SetUp();
    Make();
    app::AdPreview preview(c.kind);
    std::uint64_t shownAt = 0;
    // At 60 frames a second this is over 33 s, ample for the half-second load and the longest ad
    // used here, 15 s.
    while (Frame() < 2000) {
      Step();
      // Called after every step, as the preview has to look again each frame until an ad has
      // loaded.
      preview.AfterFrame();
      const bool shown = c.banner ? Network().Banner().has_value() : Network().Screen().has_value();
      // Zero stands for not shown yet, so only the first frame with an ad on screen is kept.
      if (shown && shownAt == 0) shownAt = Frame();
    }
    EXPECT_EQ(shownAt, kLoadedFrame) << "in the frame it loaded";
    EXPECT_TRUE(preview.Done());
    if (!c.banner) {
      EXPECT_FALSE(Network().Screen()) << "played out, and not shown again";
    }
  }
  // With no kind asked for there is nothing to wait for, so the preview is done before any frame.
  app::AdPreview none(std::nullopt);
  EXPECT_TRUE(none.Done());
}

// ---- in the whole game -------------------------------------------------------------

TEST(HouseAdViewInTheGame, ALevelPlaysWithNoBannerOverTheCannon) {
  {
    testing_support::GameFixture game(5, AdsFixture::kTime);
    game.Step(120);
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->IsBannerAvailable());
    const auto* view = game.Runtime().FindRoot("Canvas")->Find(HouseAdView::kNodeName)->GetComponent<HouseAdView>();
    ASSERT_NE(view, nullptr);
    // Checked before the level starts, so that the banner's absence later proves it was taken away
    // rather than missing all along.
    EXPECT_TRUE(view->BannerShown()) << "the map has its banner";
    // Into the first level as a player goes: its popup's Play, the loading
    // screen, then the grid comes into view.
    auto* popup = UiManager::Instance()->ShowPopup<LevelPopup>(std::any(0));
    ASSERT_NE(popup, nullptr);
    popup->Click_Play();
    game.Step(60 * 8);
    ASSERT_FALSE(UiManager::Instance()->IsMainMenu());
    ASSERT_FALSE(game.Matrix().bubbleList().empty()) << "the level is on the grid";
    // The controller refuses the banner during a level and the view follows, so both are checked.
    EXPECT_FALSE(ads->IsCanShow());
    EXPECT_FALSE(view->BannerShown());
  }
}

TEST(HouseAdViewInTheGame, TheCannonDoesNotFireThroughAFullScreenAd) {
  {
    testing_support::GameFixture game(5, AdsFixture::kTime);
    AdsController* ads = AdsController::Instance();
    ASSERT_NE(ads, nullptr);
    engine::Node* canvas = game.Runtime().FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->Find(HouseAdView::kNodeName), nullptr) << "the main scene has its view";
    game.Step(120);
    ASSERT_TRUE(AdsController::IsFullAdsAvailable());

    GameSession& session = Gameplay::Instance()->Session();
    const LevelJSON level = testing_support::GameFixture::Level({"00000000000", "1111111111"});
    session.StartSession(level, false, false);
    game.Populate(level);
    game.Step(30);
    BubbleCannon& cannon = *BubbleCannon::Instance();
    engine::Input& input = game.Runtime().GetInput();
    // The input takes screen points, so the spot in the play field is converted through the main
    // camera.
    const Vec2 aim = engine::Camera::Main()->WorldToScreen({0.0f, 2.0f, 0.0f});
    // The same press and release in separate frames as the view tests use, but stepping the whole
    // game.
    auto tap = [&] {
      input.BeginFrame();
      input.PressPointer(aim);
      game.Step();
      input.BeginFrame();
      input.ReleasePointer(aim);
      game.Step();
      input.BeginFrame();
    };
    // If the cannon could not shoot anyway, the unchanged bullet count below would prove nothing
    // about the ad.
    ASSERT_TRUE(cannon.IsCanShoot());
    input.MovePointer(aim);
    ASSERT_FALSE(input.IsPointerOverUi()) << "the play field is free";

    ads->ShowInterstitialAd(nullptr, nullptr);
    game.Step(2);
    // Counted with the ad already up, as the base for both comparisons that follow.
    const int shots = session.BulletCount();
    tap();
    EXPECT_TRUE(input.IsPointerOverUi());
    game.Step(60);
    EXPECT_EQ(session.BulletCount(), shots) << "the touch stopped at the ad";

    // Headless, the ad plays itself out; then the same touch fires.
    game.Step(300);
    // More than 360 frames have passed since the ad was asked for, enough for its five seconds,
    // and no player is needed to close it.
    ASSERT_FALSE(ads->LocalNetwork()->Screen());
    EXPECT_FALSE(input.IsPointerOverUi());
    tap();
    game.Step(60);
    // Exactly one bullet is spent: the tap made during the ad was dropped, not kept to fire later.
    EXPECT_EQ(session.BulletCount(), shots - 1);
  }
}

}  // namespace
}  // namespace game
