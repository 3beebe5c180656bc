// The ads controller's rules on the local network set to each case: what it
// asks for and when, the callbacks it hands back and on which frame, the
// events it posts and the analytics lines it writes.
#include "game/ads/AdsController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdsTestSupport.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using engine::AdKind;
using testing_support::LogCapture;

using AdsControllerTest = AdsFixture;

TEST_F(AdsControllerTest, StartUpAsksForEachKindOnceTheNetworkIsReady) {
  LogCapture log;
  Make();
  EXPECT_EQ(AdsController::Instance(), ads);
  EXPECT_TRUE(log.Contains("Ads controller started."));
  EXPECT_TRUE(Network().RaisesEventsOnMainThreadAsked());
  EXPECT_TRUE(Network().Requests().empty()) << "nothing before the network is ready";
  EXPECT_TRUE(ads->IsAnalyticsReady());
  EXPECT_TRUE(log.Contains("Analytics is ready."));
  EXPECT_EQ(Lines(), std::vector<std::string>{Line("app_open")});

  // One step is enough for the network to become ready, and the four requests go out in that frame
  // in a fixed order.
  Step();
  ASSERT_EQ(Network().Requests().size(), 4u);
  const std::vector<AdKind> order = {AdKind::Rewarded, AdKind::Banner, AdKind::Interstitial, AdKind::AppOpen};
  const std::vector<std::string> units = {"unit/rewarded", "unit/banner", "unit/inter", "unit/open"};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(Network().Requests()[i].kind, order[i]) << i;
    EXPECT_EQ(Network().Requests()[i].unitId, units[i]) << i;
  }
  // The keyword goes with the rewarded request; the banner's goes out without one.
  EXPECT_EQ(Network().Requests()[0].keywords, std::vector<std::string>{"test-keyword"});
  EXPECT_TRUE(Network().Requests()[1].keywords.empty());
  EXPECT_TRUE(log.Contains("Loading the interstitial ad."));
  EXPECT_TRUE(log.Contains("Loading the app open ad."));

  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
  Ready();
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_TRUE(AdsController::IsFullAdsAvailable());
  EXPECT_TRUE(ads->IsBannerAvailable());
  EXPECT_TRUE(ads->IsAdAvailable());
  // The interstitial and the app open ad become available without posting anything.
  EXPECT_EQ(posted, (std::vector<std::string>{"RewardVideo_Available", "Banner_Available"}));
  EXPECT_TRUE(log.Contains("Rewarded ad loaded with response : { responseId: house-"));
  EXPECT_TRUE(log.Contains("App open ad loaded with response : "));
  // Four kinds were asked for but three appear: the app open ad's request and load write no
  // analytics line.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"app_open", "ads_reward_request", "ads_banner_request", "ads_inter_request",
                                      "ads_reward_loaded", "ads_banner_loaded", "ads_inter_loaded"}));
  // 50 seconds more: a load that succeeded is not repeated while its ad waits to be shown.
  Step(3000);
  for (const AdKind kind : order) EXPECT_EQ(Network().RequestCount(kind), 1) << "each kind asked once";
}

TEST_F(AdsControllerTest, WithNoFillNothingIsShown) {
  LogCapture log;
  AdsSettings s = Settings();
  s.LocalNetwork.fillRate = 0.0f;
  Make(s);
  Ready();
  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
  EXPECT_FALSE(ads->IsBannerAvailable());
  EXPECT_FALSE(ads->IsAdAvailable());
  EXPECT_EQ(posted, (std::vector<std::string>{"RewardVideo_Unavailable", "Banner_Unavailable"}));
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : code 3: No fill."));
  EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : code 3: No fill."));
  EXPECT_TRUE(log.Contains("app open ad failed to load an ad with error : code 3: No fill."));

  // The closed callback runs inside the call, the reward never; the caller's
  // step still happens.
  ads->ShowInterstitialAd(Note("closed"), Note("reward"));
  // 31 is the frame Ready ended on, and no Step follows the call: the callback ran before
  // ShowInterstitialAd returned. The video's failed callback below does the same.
  EXPECT_EQ(journal, std::vector<std::string>{"31 closed"});
  ads->ShowRewardVideo(Note("rewarded"), Note("rv closed"), Note("failed"));
  EXPECT_EQ(journal, (std::vector<std::string>{"31 closed", "31 failed"}));
  EXPECT_TRUE(log.Contains("ShowInterstitialAd"));
  // The two show lines are written when a show is asked for, even with no ad to show.
  EXPECT_EQ(Events(), (std::vector<std::string>{"app_open", "ads_reward_request", "ads_banner_request",
                                                "ads_inter_request", "ads_reward_load_fail", "ads_banner_load_fail",
                                                "ads_inter_load_fail", "ads_inter_show", "ads_reward_show"}));
  // Long enough for several retries; none may bring a callback back or raise a flag.
  Step(3000);
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_FALSE(ads->HasPendingFullCallbacks());
  EXPECT_FALSE(ads->HasPendingRewardVideoCallbacks());
  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
}

// The frames on which each kind was asked for, while the runtime steps.
class AdsRetryTest : public AdsFixture {
 protected:
  // The index of a kind here is its index in asked too.
  static constexpr AdKind kKinds[] = {AdKind::Rewarded, AdKind::Banner, AdKind::Interstitial, AdKind::AppOpen};
  std::vector<std::uint64_t> asked[4];
  // Counts the requests before and after each step and notes the frame for each new one, so a
  // request made between two calls of this is not seen. Make must have run first.
  void StepWatching(int frames) {
    for (int f = 0; f < frames; ++f) {
      std::size_t counts[4];
      for (std::size_t k = 0; k < 4; ++k) counts[k] = static_cast<std::size_t>(Network().RequestCount(kKinds[k]));
      Step();
      for (std::size_t k = 0; k < 4; ++k) {
        for (auto n = counts[k]; n < static_cast<std::size_t>(Network().RequestCount(kKinds[k])); ++n) {
          asked[k].push_back(Frame());
        }
      }
    }
  }
};

TEST_F(AdsRetryTest, AKindThatFailsToLoadIsAskedAgainAfterTwoThenFourThenEightSecondsUntilItLoads) {
  LogCapture log;
  AdsSettings s = Settings();
  s.LocalNetwork.failFirstLoads = 3;  // each kind: three failures, then ads
  Make(s);
  // 30 seconds. The last request goes out at 931 and loads at 961, and the 839 frames after that
  // show that no fifth one comes.
  StepWatching(30 * 60);
  // Loads take 0.5 s (30 frames): asked at frame 1, failed at 31, asked 2 s
  // (120 frames) later, failed 30 frames on, asked 4 s later, and so on.
  const std::vector<std::uint64_t> expected = {1, 31 + 120, 181 + 240, 451 + 480};
  // The sums come to 1, 151, 421 and 931.
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(asked[k], expected) << engine::AdKindName(kKinds[k]);
  // The fourth load of each came back: everything the game offers is there.
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_TRUE(AdsController::IsFullAdsAvailable());
  EXPECT_TRUE(ads->IsBannerAvailable());
  EXPECT_TRUE(ads->IsAdAvailable());
  EXPECT_TRUE(log.Contains("Asking again for the Rewarded ad in 2 s."));
  EXPECT_TRUE(log.Contains("Asking again for the Interstitial ad in 8 s."));
  ads->ShowRewardVideo(Note("rewarded"), Note("closed"), Note("failed"));
  EXPECT_TRUE(journal.empty()) << "the video shows";
}

TEST_F(AdsRetryTest, TheDelayBeforeAskingAgainGrowsToAMinuteAndStaysThere) {
  AdsSettings s = Settings();
  s.LocalNetwork.failFirstLoads = 1000;  // the network never comes back
  Make(s);
  // Four minutes. The eighth request goes out at frame 1 + 7 * 30 + 182 * 60 = 11131, well inside
  // the 14400; the ninth would be due at 14761.
  StepWatching(240 * 60);
  // Seconds from each failure (30 frames after its request) to the next request.
  const std::vector<int> delays = {2, 4, 8, 16, 32, 60, 60};
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(engine::AdKindName(kKinds[k]));
    // Seven delays need eight requests, or the i + 1 below would run past the end.
    ASSERT_GE(asked[k].size(), delays.size() + 1);
    for (std::size_t i = 0; i < delays.size(); ++i) {
      // The first gap as an example: 151 - 1 - 30 = 120 frames, which is 2 s.
      EXPECT_EQ(asked[k][i + 1] - asked[k][i] - 30, static_cast<std::uint64_t>(delays[i] * 60)) << i;
    }
  }
  EXPECT_FALSE(ads->IsRewardVideoAvailable());
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
}

TEST_F(AdsControllerTest, AShownInterstitialHandsBackClosedThenRewardOneFrameAfterItCloses) {
  struct Case {
    const char* name;
    bool playerCloses;     // else it plays itself out
    int closeAfterFrames;  // after it opened
  };
  // 420 is past the 300 frames after which the ad ends itself in the first case, so the second
  // also shows that it waits for the player.
  for (const Case c : {Case{"plays out", false, 300}, Case{"the player closes it", true, 420}}) {
    SCOPED_TRACE(c.name);
    // Rebuilds the fixture by hand, so that each case starts from a new runtime and the frame
    // numbers begin again.
    TearDown();
    SetUp();
    journal.clear();
    Make();
    // With a presenter the ad stays up until CloseScreen; without one it ends itself after 300
    // frames.
    Network().SetPresenterAttached(c.playerCloses);
    Ready();
    const std::uint64_t shown = Frame();
    ads->ShowInterstitialAd(Note("closed"), Note("reward"));
    ASSERT_TRUE(Network().Screen());
    EXPECT_EQ(Network().Screen()->kind, AdKind::Interstitial);
    EXPECT_EQ(Network().RequestCount(AdKind::Interstitial), 2) << "the next one is asked for at once";
    EXPECT_TRUE(ads->HasPendingFullCallbacks());
    Step();  // opened
    Step(30);
    // The next one has loaded while the first is still on screen...
    EXPECT_EQ(Events().back(), "ads_inter_loaded");
    EXPECT_TRUE(AdsController::IsFullAdsAvailable());
    Step(c.closeAfterFrames - 30);
    if (c.playerCloses) {
      ASSERT_TRUE(Network().CloseScreen());
      Step();
    }
    // ...and the first one's close still arrives.
    const std::uint64_t closed = shown + 1 + static_cast<std::uint64_t>(c.closeAfterFrames) + (c.playerCloses ? 1 : 0);
    EXPECT_EQ(Frame(), closed);
    EXPECT_TRUE(journal.empty()) << "not in the frame the ad closed";
    EXPECT_EQ(Network().RequestCount(AdKind::Interstitial), 3) << "and again when it closes";
    Step();
    const std::string f = std::to_string(closed + 1);
    // Both come in the same frame, closed first, and the reward does not depend on how the ad was
    // ended.
    EXPECT_EQ(journal, (std::vector<std::string>{f + " closed", f + " reward"}));
    EXPECT_FALSE(ads->HasPendingFullCallbacks());
    Step(600);
    EXPECT_EQ(journal.size(), 2u) << "single-shot";
    const std::vector<std::string> tail = {"ads_inter_show",    "ad_impression",           "ads_inter_loaded",
                                           "ads_inter_request", "ads_inter_show_complete", "ads_inter_loaded"};
    const std::vector<std::string> events = Events();
    // Guards the index below, which reaches one line before the tail.
    ASSERT_GE(events.size(), tail.size() + 1);
    // The request at the show is written before the show's own line.
    EXPECT_EQ(events[events.size() - tail.size() - 1], "ads_inter_request");
    EXPECT_EQ(std::vector<std::string>(events.end() - static_cast<std::ptrdiff_t>(tail.size()), events.end()), tail);
    // The impression is the second line of the tail, hence the + 1: six lines back from the end,
    // then one on.
    EXPECT_EQ(Lines()[Lines().size() - tail.size() + 1], Impression(12000, "Full"));
  }
}

TEST_F(AdsControllerTest, AnInterstitialThatFailsToOpenStillHandsBackItsClosedCallback) {
  LogCapture log;
  AdsSettings s = Settings();
  s.LocalNetwork.openFailureRate = 1.0f;
  Make(s);
  Ready();
  // Shown at 31, failed at 32, closed callback at 33: a failure takes the same one-frame delay as
  // a normal close, so the caller's flow goes on.
  ads->ShowInterstitialAd(Note("closed"), Note("reward"));
  Step();
  EXPECT_TRUE(log.Contains("Interstitial ad failed to open full screen content with error : "));
  EXPECT_TRUE(journal.empty());
  Step();
  EXPECT_EQ(journal, std::vector<std::string>{"33 closed"});
  Step(600);
  EXPECT_EQ(journal.size(), 1u) << "no reward without an ad";
  EXPECT_FALSE(ads->HasPendingFullCallbacks());
}

TEST_F(AdsControllerTest, ARewardedVideoWatchedToTheEndRewardsThenClosesEachOneFrameLater) {
  LogCapture log;
  Make();
  Ready();
  ads->ShowRewardVideo(Note("rewarded"), Note("closed"), Note("failed"));
  EXPECT_TRUE(ads->HasPendingRewardVideoCallbacks());
  EXPECT_EQ(Network().Screen()->kind, AdKind::Rewarded);
  Step();  // opened at 32
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content opened."));
  EXPECT_TRUE(log.Contains("Rewarded ad recorded an impression."));
  // Until the next load reports the flag stays up, though no ad is held.
  ads->ShowRewardVideo(Note("rewarded 2"), nullptr, Note("failed 2"));
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_EQ(journal, std::vector<std::string>{"32 failed 2"});
  journal.clear();
  Step(900);  // the 15 s run out at 932: the reward, then the close
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));
  EXPECT_EQ(Network().RequestCount(AdKind::Rewarded), 2) << "asked again when it closes";
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  Step();
  // The two come in the same frame, the reward first, whereas the interstitial hands back closed
  // and then reward.
  EXPECT_EQ(journal, (std::vector<std::string>{"933 rewarded", "933 closed"}));
  // Gives the next load time to report, which posts the second RewardVideo_Available.
  Step(30);
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
  EXPECT_EQ(posted, (std::vector<std::string>{"RewardVideo_Available", "Banner_Available", "RewardVideo_Available"}));
  const std::vector<std::string> events = Events();
  // ads_reward_show is there twice because the show that failed wrote its line as well.
  const std::vector<std::string> tail = {"ads_reward_show",     "ad_impression",      "ads_reward_show",
                                         "ads_reward_complete", "ads_reward_request", "ads_reward_loaded"};
  EXPECT_EQ(std::vector<std::string>(events.end() - static_cast<std::ptrdiff_t>(tail.size()), events.end()), tail);
  EXPECT_EQ(Lines()[Lines().size() - tail.size() + 1], Impression(25000, "Rewarded"));
}

TEST_F(AdsControllerTest, ARewardedVideoClosedEarlyOnlyClosesTheFlowNeverRewards) {
  Make();
  Network().SetPresenterAttached(true);
  Ready();
  ads->ShowRewardVideo(Note("rewarded"), Note("closed"), Note("failed"));
  // Shown at 31, on screen at 32, now at 131 and far short of 932, where the reward would be due.
  // It closes at 132, with the callback at 133.
  Step(100);
  ASSERT_TRUE(Network().CloseScreen());
  Step(2);
  EXPECT_EQ(journal, std::vector<std::string>{"133 closed"});
  Step(1000);
  EXPECT_EQ(journal.size(), 1u);
  // The analytics must not claim a finished video either.
  const std::vector<std::string> events = Events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "ads_reward_complete"), 0);
}

TEST_F(AdsControllerTest, ARewardedVideoThatFailsToOpenLeavesItsCallbackPending) {
  LogCapture log;
  AdsSettings s = Settings();
  s.LocalNetwork.openFailureRate = 1.0f;
  Make(s);
  Ready();
  ads->ShowRewardVideo(Note("rewarded"), Note("closed"), Note("failed"));
  Step();
  EXPECT_TRUE(log.Contains("Rewarded ad failed to open full screen content with error : code 0: "));
  // The failure is recorded first, then the next video is asked for at once.
  EXPECT_EQ(Events().back(), "ads_reward_request");
  EXPECT_EQ(Events()[Events().size() - 2], "ads_reward_show_fail");
  Step(2000);
  // Unlike the interstitial, which hands back its closed callback after a failed opening. A caller
  // cannot count on hearing back from a video that failed to open.
  EXPECT_TRUE(journal.empty()) << "neither the reward nor the close nor the failure runs";
  EXPECT_TRUE(ads->HasPendingRewardVideoCallbacks());
  // The next video was asked for, so rewarded videos go on this run.
  EXPECT_EQ(Network().RequestCount(AdKind::Rewarded), 2);
  EXPECT_TRUE(ads->IsRewardVideoAvailable());
}

TEST_F(AdsControllerTest, TheBannerFollowsTheLastShowOrHideAskedBeforeAndAfterItLoads) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // asked before the banner has loaded
    std::vector<std::string> after;
    std::vector<std::string> posted;
    bool onScreen;
  };
  // A show before the load posts nothing until the banner arrives, then Banner_Show follows
  // Banner_Available; a hide posts at once, loaded or not. The last wish decides what is on
  // screen.
  const std::vector<Case> cases = {
      {"nothing asked", {}, {}, {"Banner_Available"}, false},
      {"shown before load", {"show"}, {}, {"Banner_Available", "Banner_Show"}, true},
      {"shown then hidden before load", {"show", "hide"}, {}, {"Banner_Hide", "Banner_Available"}, false},
      {"hidden then shown before load", {"hide", "show"}, {}, {"Banner_Hide", "Banner_Available", "Banner_Show"}, true},
      {"shown after load", {}, {"show"}, {"Banner_Available", "Banner_Show"}, true},
      {"shown and hidden after load", {}, {"show", "hide"}, {"Banner_Available", "Banner_Show", "Banner_Hide"}, false},
      {"shown before, hidden after", {"show"}, {"hide"}, {"Banner_Available", "Banner_Show", "Banner_Hide"}, false},
  };
  // Words other than show and hide are passed over in silence, so a misspelt row would ask for
  // nothing.
  auto ask = [this](const std::vector<std::string>& what) {
    for (const auto& w : what) {
      if (w == "show") ads->ShowBanner();
      if (w == "hide") ads->HideBanner();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Make();
    Step();  // the banner exists from here
    ask(c.before);
    Ready();
    ask(c.after);
    Step();
    std::vector<std::string> banner;
    for (const auto& p : posted) {
      // rfind from position 0 is a prefix test; it drops the RewardVideo events, which are not at
      // issue here.
      if (p.rfind("Banner", 0) == 0) banner.push_back(p);
    }
    EXPECT_EQ(banner, c.posted);
    EXPECT_EQ(Network().Banner().has_value(), c.onScreen);
  }
}

TEST_F(AdsControllerTest, ShowAndHideBeforeTheBannerExistsOnlyRecordTheWish) {
  Make();
  EXPECT_FLOAT_EQ(ads->GetBannerHeight(), 0.0f);
  ads->ShowBanner();
  ads->HideBanner();
  ads->ShowBanner();
  // Before the first Step even HideBanner posts nothing; once the banner exists, a hide posts
  // Banner_Hide at once.
  EXPECT_TRUE(posted.empty());
  Ready();
  // Of show, hide, show the last one wins, and Banner_Show comes out once.
  EXPECT_EQ(posted, (std::vector<std::string>{"RewardVideo_Available", "Banner_Available", "Banner_Show"}));
  // 50 units on the 540-pixel-wide headless screen.
  EXPECT_FLOAT_EQ(ads->GetBannerHeight(), 75.0f);
}

TEST_F(AdsControllerTest, TheBannersPaidValueIsRecordedAsAnImpression) {
  LogCapture log;
  Make();
  Ready();
  ads->ShowBanner();
  Step();
  EXPECT_EQ(Lines().back(), Impression(1500, "Banner"));
  EXPECT_TRUE(log.Contains("Banner view recorded an impression."));
  // A click needs the banner on screen, and its event arrives with the next step.
  ASSERT_TRUE(Network().ClickBanner());
  Step();
  EXPECT_TRUE(log.Contains("Banner view was clicked."));
}

TEST_F(AdsControllerTest, TheAppOpenAdShowsOnAReturnWithinAMinuteOfItsLoadAndOnce) {
  struct Case {
    const char* name;
    engine::AppState state;
    std::time_t secondsAfterLoad;
    bool shows;
  };
  // 59 and 60 pin the edge: the ad is good up to but not including the sixtieth second. The last
  // row has a fresh ad, so only the direction of the change keeps it from showing.
  const std::vector<Case> cases = {
      {"at once", engine::AppState::Foreground, 0, true},
      {"59 s later", engine::AppState::Foreground, 59, true},
      {"a minute later", engine::AppState::Foreground, 60, false},
      {"an hour later", engine::AppState::Foreground, 3600, false},
      {"to the background", engine::AppState::Background, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    LogCapture log;
    Make();
    Ready();
    EXPECT_EQ(ads->ExpireTime(), kTime + 60);
    // Moves the device clock without stepping, since expiry goes by that clock and not by frames.
    services->DeviceClock().Fix(kTime + c.secondsAfterLoad);
    EXPECT_EQ(ads->IsAdAvailable(), c.secondsAfterLoad < 60);
    Network().NotifyAppState(c.state);
    Step();
    EXPECT_TRUE(log.Contains(std::string("App State changed to : ") + engine::AppStateName(c.state)));
    EXPECT_EQ(Network().Screen().has_value(), c.shows);
    if (!c.shows) continue;
    EXPECT_EQ(Network().Screen()->kind, AdKind::AppOpen);
    services->DeviceClock().Fix(kTime);  // the log's lines carry the device time
    Step();
    EXPECT_TRUE(log.Contains("App open ad full screen content opened."));
    EXPECT_EQ(Lines().back(), Impression(8000, "OpenApp"));
    Step(200);
    EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
    // Not reloaded: a second return shows nothing.
    Network().NotifyAppState(engine::AppState::Background);
    Network().NotifyAppState(engine::AppState::Foreground);
    Step(2);
    EXPECT_FALSE(Network().Screen());
    EXPECT_FALSE(ads->IsAdAvailable());
    // This is the request from the start: the kind is not asked for again after a showing.
    EXPECT_EQ(Network().RequestCount(AdKind::AppOpen), 1);
  }
}

TEST_F(AdsControllerTest, ShowingAnAppOpenAdThatIsNotThereIsLogged) {
  LogCapture log;
  AdsSettings s = Settings();
  s.LocalNetwork.fillRate = 0.0f;
  Make(s);
  Ready();
  ads->ShowAppOpenAd();
  EXPECT_TRUE(log.Contains("App open ad is not ready yet."));
  EXPECT_FALSE(Network().Screen());
}

TEST_F(AdsControllerTest, AnAppOpenAdOverAnInterstitialFailsToOpenAndIsLogged) {
  LogCapture log;
  Make();
  Ready();
  ads->ShowInterstitialAd(Note("closed"), nullptr);
  Step();
  // The interstitial opened in the step before and fills the screen. The return to the foreground
  // tries the app open ad regardless, and the network refuses it with code 5.
  Network().NotifyAppState(engine::AppState::Foreground);
  Step(2);
  EXPECT_TRUE(
      log.Contains("App open ad failed to open full screen content with error : code 5: Another ad is on screen."));
  EXPECT_EQ(Network().Screen()->kind, AdKind::Interstitial);
}

TEST_F(AdsControllerTest, InstanceMakesTheControllerWhenThereIsNone) {
  LogCapture log;
  // ExistingInstance has to be asked first: it looks without creating, while Instance makes a
  // controller.
  EXPECT_EQ(AdsController::ExistingInstance(), nullptr);
  AdsController* made = AdsController::Instance();
  EXPECT_EQ(AdsController::ExistingInstance(), made);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(log.Contains("Create singleton : Singleton - AdsController"));
  EXPECT_EQ(made->GetNode().Name(), "Singleton - AdsController");
  EXPECT_EQ(AdsController::Instance(), made);
  EXPECT_EQ(log.Count("Create singleton"), 1);
  // Its settings come from the shipped asset.
  EXPECT_FALSE(made->InterstitialIdAndroid.empty());
  EXPECT_FALSE(made->RewardedKeyword.empty());
}

TEST_F(AdsControllerTest, ALaterControllerRemovesItselfAndTheFirstSurvivesSceneLoads) {
  Make();
  AdsController* first = ads;
  // Each load of this scene brings another controller, as a game scene with its own copy would.
  runtime->RegisterScene(
      "Other", [](engine::Runtime& rt) { rt.CreateNode(AdsController::kNodeName).AddComponent<AdsController>(); });
  for (int load = 0; load < 2; ++load) {
    runtime->LoadScene("Other");
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_FALSE(first->GetNode().IsDestroyed());
    // The copy needs a step to go before the roots are counted.
    Step();
    // The bus and the first controller; the copy is gone.
    EXPECT_EQ(runtime->RootCount(), 2u);
  }
  Ready();
  // One request and one app_open for three controllers made: the copies withdrew before starting
  // anything.
  EXPECT_EQ(Network().RequestCount(AdKind::Interstitial), 1) << "the copies asked for nothing";
  const std::vector<std::string> events = Events();
  EXPECT_EQ(events.front(), "app_open");
  EXPECT_EQ(std::count(events.begin(), events.end(), "app_open"), 1);
}

TEST_F(AdsControllerTest, DestroyingTheControllerMidShowRunsNothingLater) {
  Make();
  Ready();
  ads->ShowInterstitialAd(Note("closed"), Note("reward"));
  // The interstitial opened at 32 and is still on screen at 41, with both callbacks pending.
  Step(10);
  runtime->Destroy(*node);
  // Well past the point at which it would have played out and called back.
  Step(1000);
  EXPECT_TRUE(journal.empty());
  // A static question, which has to answer false with no controller alive.
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
  EXPECT_EQ(AdsController::ExistingInstance(), nullptr);
  EXPECT_EQ(runtime->RootCount(), 1u) << "only the bus is left";
}

TEST_F(AdsControllerTest, WithoutItsSettingsAssetTheGamePlaysOnWithoutAds) {
  testing_support::TempDir emptyAssets;
  TearDown();
  // Built by hand instead of with Make: the services before the runtime, and the runtime on an
  // empty asset folder but the usual data folder.
  services.emplace(kTime);
  runtime.emplace(engine::RuntimeConfig{.assetsDir = emptyAssets.Str(), .dataDir = data.Str()});
  LogCapture log;
  AdsController::Options options;
  // Inline tasks run the dependency check on this thread, so the test has no worker to wait for.
  options.tasks = std::make_unique<engine::InlineBackgroundTasks>();
  node = &runtime->CreateNode(AdsController::kNodeName);
  ads = &node->AddComponent<AdsController>(std::move(options));
  EXPECT_TRUE(log.Contains("asset \"AdsSettings\" is missing"));
  Step(120);
  // Without the asset the unit ids are empty; the requests still go out and are refused.
  EXPECT_TRUE(log.Contains("code 1: The ad unit id is empty."));
  EXPECT_FALSE(AdsController::IsFullAdsAvailable());
  ads->ShowInterstitialAd(Note("closed"), nullptr);
  // No Step follows the show, so the closed callback ran inside the call and the player is not
  // held up.
  EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
}  // namespace game
