// The local ad network: when it reports (frames of the fixed clock), what its
// seed decides, and what the UI sees and does while a house ad is on show.
#include "engine/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/LocalBannerView.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Settings with round numbers: the network is ready at frame 1, and a load
// asked at frame F reports at frame F + 30.
LocalAdSettings Quick() {
  LocalAdSettings s;
  // A non-zero seed keeps every run the same; with zero the network takes a seed from the
  // runtime's random source instead.
  s.seed = 7;
  // Even without latency the answer comes only with the next step, which is why Init() steps once
  // before it checks.
  s.initLatencySeconds = 0.0f;
  // Equal bounds leave one possible latency: 0.5 s at 60 frames a second is 30 frames.
  s.loadLatencyMinSeconds = 0.5f;
  s.loadLatencyMaxSeconds = 0.5f;
  return s;
}

// Each test calls Make(), then Init(), then loads ads. Handlers write to the journal through
// Note(), so comparing the journal checks what was reported, in which order and on which frame.
class LocalAdNetworkTest : public ::testing::Test {
 public:
  // Replaces any earlier network but keeps the runtime, so the frame count runs on from case to
  // case. Tests that call this in a loop must therefore compare frame differences, not absolute
  // frames.
  void Make(LocalAdSettings settings = Quick()) { network = std::make_unique<LocalAdNetwork>(rt, std::move(settings)); }
  // One step is enough only while the initialisation latency is at most a frame. The journal is
  // emptied so that tests start without the "init" entry; the thread ids are kept. A failed ASSERT
  // here leaves this helper only, not the test that called it.
  void Init() {
    network->Initialize([this](const InitializationStatus& s) { Note(s.ready ? "init" : "init-failed"); });
    rt.Step();
    ASSERT_TRUE(network->IsInitialized());
    journal.clear();
  }
  std::uint64_t Frame() const { return const_cast<Runtime&>(rt).GetClock().FrameCount(); }
  // The frame number goes in front, so an event at frame 6 reads "6 init". The thread id is kept
  // beside it for the checks that handlers run on the thread that steps the runtime.
  void Note(const std::string& what) {
    journal.push_back(std::to_string(Frame()) + " " + what);
    threads.push_back(std::this_thread::get_id());
  }
  // The handlers hold their own copy of the name but point back at the fixture, so they stay
  // usable after this call for as long as the fixture lives.
  FullScreenAdEvents Recorder(const std::string& name) {
    FullScreenAdEvents e;
    e.onPaid = [this, name](const AdValue& v) { Note(name + " paid " + std::to_string(v.valueMicros)); };
    e.onImpression = [this, name] { Note(name + " impression"); };
    e.onClicked = [this, name] { Note(name + " clicked"); };
    e.onOpened = [this, name] { Note(name + " opened"); };
    e.onClosed = [this, name] { Note(name + " closed"); };
    e.onFailedToOpen = [this, name](const AdError& err) { Note(name + " failed-to-open " + std::to_string(err.code)); };
    return e;
  }
  // Loads one ad of the kind and steps until it reports.
  std::shared_ptr<FullScreenAd> LoadNow(AdKind kind, const std::string& unit = "unit") {
    std::shared_ptr<FullScreenAd> got;
    std::optional<AdError> failure;
    bool reported = false;
    // The callback writes into this call's locals, which works because the loop below keeps the
    // call alive until the report arrives.
    auto cb = [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
      got = std::move(ad);
      failure = std::move(error);
      reported = true;
    };
    if (kind == AdKind::Interstitial) network->LoadInterstitial(unit, {}, cb);
    if (kind == AdKind::Rewarded) network->LoadRewarded(unit, {}, cb);
    if (kind == AdKind::AppOpen) network->LoadAppOpen(unit, ScreenOrientation::Portrait, {}, cb);
    // The limit of 600 frames, 10 s, turns a report that never comes into a failed expectation
    // instead of a hang.
    for (int i = 0; i < 600 && !reported; ++i) rt.Step();
    EXPECT_TRUE(reported);
    // Overwritten by each load, so it must be read before the next one. After a filled load it
    // holds whatever error came with the ad, normally none.
    lastError = failure;
    return got;
  }

  // Declared before the network that is built on it: members are destroyed in reverse order, so
  // the network goes first.
  Runtime rt;
  std::unique_ptr<LocalAdNetwork> network;
  std::vector<std::string> journal;
  std::vector<std::thread::id> threads;
  std::optional<AdError> lastError;
};

TEST_F(LocalAdNetworkTest, InitialisationCompletesAfterItsLatencyFromTheFrameLoop) {
  LocalAdSettings s = Quick();
  s.initLatencySeconds = 0.1f;  // 6 frames
  Make(s);
  network->Initialize([this](const InitializationStatus& st) { Note(st.ready ? "init" : "init-failed"); });
  EXPECT_TRUE(journal.empty()) << "never inside the call that asked";
  // The runtime is new, so five steps reach frame 5 and the sixth reaches frame 6, where 0.1 s ×
  // 60 = 6 frames are over.
  rt.RunFrames(5);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(network->IsInitialized());
  rt.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"6 init"}));
  EXPECT_EQ(threads.front(), std::this_thread::get_id());
}

// The wait is the latency times 60 frames: 0.25 s gives 15 and 2 s gives 120. Zero still gives 1,
// because a load never reports inside the call that asked for it.
TEST_F(LocalAdNetworkTest, ALoadReportsAtTheFrameItsLatencyEnds) {
  struct Case {
    float latency;
    int frames;
  };
  const std::vector<Case> cases = {{0.0f, 1}, {0.25f, 15}, {0.5f, 30}, {2.0f, 120}};
  for (const Case& c : cases) {
    LocalAdSettings s = Quick();
    s.loadLatencyMinSeconds = s.loadLatencyMaxSeconds = c.latency;
    Make(s);
    Init();
    const std::uint64_t asked = Frame();
    std::optional<std::uint64_t> at;
    network->LoadInterstitial("unit", {}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) {
      EXPECT_NE(ad, nullptr);
      at = Frame();
    });
    // The limit only has to exceed the longest case, 120 frames.
    for (int i = 0; i < 200 && !at; ++i) rt.Step();
    ASSERT_TRUE(at) << c.latency;
    EXPECT_EQ(*at - asked, static_cast<std::uint64_t>(c.frames)) << c.latency;
  }
}

TEST_F(LocalAdNetworkTest, LoadsGoOnWhileTheGameIsPaused) {
  Make();
  Init();
  // A time scale of zero stops game time. If the latency were counted in scaled time, LoadNow()
  // would give up after its 600 steps.
  rt.GetClock().SetTimeScale(0.0f);
  EXPECT_NE(LoadNow(AdKind::Rewarded), nullptr);
}

// Neither case waits for the 30 frames of load latency: the refusal arrives one frame after the
// request, with a null ad and an error code.
TEST_F(LocalAdNetworkTest, BadLoadsFailOnTheNextFrameWithTheirReason) {
  struct Case {
    const char* name;
    bool initialise;
    std::string unit;
    int code;
  };
  const std::vector<Case> cases = {
      {"before initialisation", false, "unit", AdError::kInternal},
      {"empty unit id", true, "", AdError::kInvalidRequest},
  };
  for (const Case& c : cases) {
    Make();
    // Make() has just built a new network, so skipping this leaves it uninitialised even after an
    // earlier case.
    if (c.initialise) Init();
    const std::uint64_t asked = Frame();
    std::optional<std::uint64_t> at;
    network->LoadRewarded(c.unit, {}, [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
      EXPECT_EQ(ad, nullptr) << c.name;
      // Inside a lambda ASSERT returns from the lambda only. The frame then stays unset, and the
      // ASSERT after the step ends the test.
      ASSERT_TRUE(error) << c.name;
      EXPECT_EQ(error->code, c.code) << c.name;
      at = Frame();
    });
    rt.Step();
    ASSERT_TRUE(at) << c.name;
    EXPECT_EQ(*at, asked + 1) << c.name;
  }
}

// Outcome of 16 loads as text: F filled, N no fill, E network error.
std::string Outcomes(LocalAdNetworkTest& t, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const auto ad = t.LoadNow(AdKind::Interstitial);
    if (ad) {
      out += 'F';
    } else {
      // Any error other than no-fill counts as 'E', and so does a load that gave neither an ad nor
      // an error.
      out += t.lastError && t.lastError->code == AdError::kNoFill ? 'N' : 'E';
    }
  }
  return out;
}

// The rates at their ends fix the result whatever the seed. With fill and failure both at 1 every
// load is an error, so the failure rate wins over the fill rate.
TEST_F(LocalAdNetworkTest, FillAndFailuresFollowTheRatesAndTheSeed) {
  struct Case {
    float fill;
    float failure;
    const char* expected;  // empty: a mix, the same for the same seed
  };
  const std::vector<Case> cases = {
      {1.0f, 0.0f, "FFFFFFFFFFFFFFFF"},
      {0.0f, 0.0f, "NNNNNNNNNNNNNNNN"},
      {1.0f, 1.0f, "EEEEEEEEEEEEEEEE"},
      {0.5f, 0.0f, ""},
      {1.0f, 0.5f, ""},
  };
  for (const Case& c : cases) {
    LocalAdSettings s = Quick();
    s.fillRate = c.fill;
    s.loadFailureRate = c.failure;
    Make(s);
    Init();
    const std::string first = Outcomes(*this, 16);
    // A new network with the same settings starts its random sequence again; the old one would go
    // on to its next 16 outcomes. The frame count is not reset, so outcomes must not depend on it.
    Make(s);
    Init();
    const std::string again = Outcomes(*this, 16);
    EXPECT_EQ(first, again) << "the same seed gives the same outcomes";
    if (c.expected[0] != '\0') {
      EXPECT_EQ(first, c.expected);
    } else {
      // Half fill without failures must mix 'F' with 'N'; full fill with half failures must mix
      // 'F' with 'E'.
      const char other = c.failure > 0.0f ? 'E' : 'N';
      EXPECT_NE(first.find('F'), std::string::npos) << first;
      EXPECT_NE(first.find(other), std::string::npos) << first;
    }
  }
}

TEST_F(LocalAdNetworkTest, LatencyIsDrawnBetweenItsBoundsAndRepeatsWithTheSeed) {
  LocalAdSettings s = Quick();
  s.loadLatencyMinSeconds = 0.2f;
  s.loadLatencyMaxSeconds = 1.0f;
  std::vector<std::vector<std::uint64_t>> runs;
  for (int run = 0; run < 2; ++run) {
    Make(s);
    Init();
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < 10; ++i) {
      const std::uint64_t asked = Frame();
      LoadNow(AdKind::Interstitial);
      frames.push_back(Frame() - asked);
      // 0.2 s × 60 = 12 frames and 1.0 s × 60 = 60 frames, both bounds included.
      EXPECT_GE(frames.back(), 12u);
      EXPECT_LE(frames.back(), 60u);
    }
    runs.push_back(frames);
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Counts how many of the ten waits equal the first one; ten would mean that the latency was
  // never really drawn.
  EXPECT_NE(std::count(runs[0].begin(), runs[0].end(), runs[0][0]), 10) << "all loads took the same time";
}

TEST_F(LocalAdNetworkTest, WithoutASeedItTakesOneFromTheRuntimesRandomSource) {
  LocalAdSettings s = Quick();
  s.seed = 0;
  Make(s);
  const std::uint64_t first = network->Seed();
  network.reset();
  // Seeding the source with its own seed value takes it back to its start, so the second network
  // draws the same number as the first.
  rt.GetRandom().Seed(rt.GetRandom().SeedValue());
  Make(s);
  EXPECT_EQ(network->Seed(), first);
  EXPECT_NE(first, 0u);
}

TEST_F(LocalAdNetworkTest, AnInterstitialOpensOnTheNextFrameAndClosesWhenThePlayerCan) {
  Make();
  Init();
  // With a presenter attached the ad waits for CloseScreen() instead of closing by itself when its
  // time is up.
  network->SetPresenterAttached(true);
  auto ad = LoadNow(AdKind::Interstitial);
  ASSERT_NE(ad, nullptr);
  ad->SetEvents(Recorder("inter"));
  ASSERT_TRUE(ad->CanShowAd());
  const std::uint64_t shown = Frame();
  ad->Show();
  // The ad is used up and on the screen as soon as Show() returns, but its events wait for the
  // next step, so the journal is still empty here.
  EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
  ASSERT_TRUE(network->Screen());
  EXPECT_FALSE(network->Screen()->canClose);
  EXPECT_TRUE(journal.empty());
  rt.Step();
  const std::string f = std::to_string(shown + 1);
  EXPECT_EQ(journal, (std::vector<std::string>{f + " inter opened", f + " inter impression", f + " inter paid 12000"}));

  // The countdown runs 5 s from the opening; the close button comes at its end.
  rt.RunFrames(299);
  // The opening frame plus 299 leaves one frame of the 300 in 5 s, so 1/60 s remains and closing
  // is still refused.
  EXPECT_NEAR(network->Screen()->secondsLeft, 1.0f / 60.0f, 1e-4f);
  EXPECT_FALSE(network->Screen()->canClose);
  EXPECT_FALSE(network->CloseScreen());
  rt.Step();
  EXPECT_TRUE(network->Screen()->canClose);
  EXPECT_FLOAT_EQ(network->Screen()->secondsLeft, 0.0f);
  rt.RunFrames(100);  // the player takes their time
  EXPECT_TRUE(network->ClickScreen());
  EXPECT_TRUE(network->CloseScreen());
  EXPECT_FALSE(network->Screen()) << "off the screen at once";
  journal.clear();
  // Click and close were both asked for since the last step; one step reports them in the order of
  // the calls.
  rt.Step();
  const std::string c = std::to_string(Frame());
  EXPECT_EQ(journal, (std::vector<std::string>{c + " inter clicked", c + " inter closed"}));
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id()) << "every event on the main thread";
}

// The ads last 5 s, 15 s and 3 s at 60 frames a second, counted from the opening frame. No
// presenter is attached, so the network closes each of them itself.
TEST_F(LocalAdNetworkTest, WithoutAPresenterAFullScreenAdPlaysItselfOut) {
  struct Case {
    AdKind kind;
    int closesAfterFrames;
    std::vector<std::string> events;  // after the opening, "+N what": N frames after it opened
  };
  const std::vector<Case> cases = {
      {AdKind::Interstitial, 300, {"closed"}},
      {AdKind::Rewarded, 900, {"reward", "closed"}},
      {AdKind::AppOpen, 180, {"closed"}},
  };
  for (const Case& c : cases) {
    Make();
    Init();
    auto ad = LoadNow(c.kind);
    ASSERT_NE(ad, nullptr);
    ad->SetEvents(Recorder("ad"));
    // The reward handler is passed for every kind, and the check on the journal's size shows that
    // only the rewarded ad calls it.
    ad->Show([this](const AdReward& r) { Note("reward " + r.type + " " + std::to_string(r.amount)); });
    rt.Step();
    const std::uint64_t opened = Frame();
    journal.clear();
    rt.RunFrames(c.closesAfterFrames - 1);
    EXPECT_TRUE(journal.empty()) << AdKindName(c.kind);
    EXPECT_TRUE(network->Screen());
    rt.Step();
    ASSERT_EQ(journal.size(), c.events.size()) << AdKindName(c.kind);
    const std::string f = std::to_string(opened + static_cast<std::uint64_t>(c.closesAfterFrames));
    // Reward and closing fall on the same frame, the reward first.
    EXPECT_EQ(journal.back(), f + " ad closed");
    if (c.kind == AdKind::Rewarded) {
      EXPECT_EQ(journal.front(), f + " reward reward 1");
    }
    EXPECT_FALSE(network->Screen());
  }
}

// The full length is 15 s × 60 = 900 frames after opening: leaving at 899 earns nothing, and
// staying until 1200 still earns a single reward.
TEST_F(LocalAdNetworkTest, ARewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    int closeAfterFrames;  // after it opened
    bool rewarded;
  };
  const std::vector<Case> cases = {{1, false}, {899, false}, {900, true}, {1200, true}};
  for (const Case& c : cases) {
    Make();
    Init();
    network->SetPresenterAttached(true);
    auto ad = LoadNow(AdKind::Rewarded);
    ASSERT_NE(ad, nullptr);
    ad->SetEvents(Recorder("rv"));
    int rewards = 0;
    ad->Show([&](const AdReward&) { ++rewards; });
    rt.Step();
    EXPECT_TRUE(network->Screen()->canClose) << "skippable from the start";
    rt.RunFrames(c.closeAfterFrames);
    EXPECT_EQ(network->Screen()->watchedFully, c.rewarded);
    ASSERT_TRUE(network->CloseScreen());
    rt.RunFrames(1000);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0) << c.closeAfterFrames;
    // Closing is reported on the first of the 1000 frames just run, hence minus 1000 plus 1. Being
    // the last entry, it also shows that nothing followed it.
    EXPECT_EQ(journal.back(), std::to_string(Frame() - 1000 + 1) + " rv closed");
  }
}

TEST_F(LocalAdNetworkTest, ShowsThatCannotOpenReportFailedToOpen) {
  struct Case {
    const char* name;
    float openFailure;
    bool showTwice;
    bool otherOnScreen;
    int code;
  };
  const std::vector<Case> cases = {
      {"open failure", 1.0f, false, false, AdError::kInternal},
      {"shown already", 0.0f, true, false, AdError::kAlreadyShown},
      {"another ad on screen", 0.0f, false, true, AdError::kNotReady},
  };
  for (const Case& c : cases) {
    LocalAdSettings s = Quick();
    s.openFailureRate = c.openFailure;
    Make(s);
    Init();
    // Gets no handlers, so showing it in the third case adds nothing to the journal.
    auto other = LoadNow(AdKind::Rewarded);
    auto ad = LoadNow(AdKind::Interstitial);
    ASSERT_NE(ad, nullptr);
    if (c.otherOnScreen) {
      other->Show();
      rt.Step();
      ASSERT_TRUE(network->Screen());
    }
    ad->SetEvents(Recorder("ad"));
    if (c.showTwice) {
      ad->Show();
      network->SetPresenterAttached(false);
      // One frame to open and 300 to play fit in 400, so the first showing is over and its events
      // are cleared before the second Show().
      rt.RunFrames(400);  // plays out and closes
      journal.clear();
    }
    ad->Show();
    rt.Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{std::to_string(Frame()) + " ad failed-to-open " + std::to_string(c.code)}))
        << c.name;
    // In the remaining case the other ad rightly keeps the screen.
    if (!c.otherOnScreen) {
      EXPECT_FALSE(network->Screen()) << c.name;
    }
  }
}

TEST_F(LocalAdNetworkTest, ADestroyedAdRaisesNothingMore) {
  Make();
  Init();
  network->SetPresenterAttached(true);
  auto ad = LoadNow(AdKind::Interstitial);
  ad->SetEvents(Recorder("ad"));
  ad->Show();
  // Destroyed before the opening frame, so the opening, impression and paid events that were due
  // are dropped, and nothing is left pending.
  ad->Destroy();
  EXPECT_FALSE(network->Screen());
  EXPECT_FALSE(ad->CanShowAd());
  rt.RunFrames(600);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(network->PendingCount(), 0u);
}

TEST_F(LocalAdNetworkTest, AnAdDroppedByItsOwnerWhileOnScreenStillCloses) {
  // The owner keeps no handle, but the ad is on screen: the player closes
  // it, and its handlers hear of it.
  Make();
  Init();
  network->SetPresenterAttached(true);
  auto ad = LoadNow(AdKind::Interstitial);
  ad->SetEvents(Recorder("ad"));
  ad->Show();
  ad.reset();
  // One frame to open plus the 300 of the countdown: the first frame on which closing is allowed.
  rt.RunFrames(301);
  ASSERT_TRUE(network->CloseScreen());
  rt.Step();
  EXPECT_EQ(journal.back(), std::to_string(Frame()) + " ad closed");
}

TEST_F(LocalAdNetworkTest, AnAdOutlivingItsNetworkIsHarmless) {
  Make();
  Init();
  auto ad = LoadNow(AdKind::Interstitial);
  auto banner = network->CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
  // The ad and banner handles now outlive the network. Their calls must do nothing, and the
  // banner's height must read zero.
  network.reset();
  EXPECT_FALSE(ad->CanShowAd());
  ad->Show();
  ad->Destroy();
  banner->Load({});
  banner->Show();
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 0.0f);
  rt.RunFrames(60);
}

TEST_F(LocalAdNetworkTest, ABannerIsOnScreenOnlyWhenLoadedAndShownAndCountsOneImpression) {
  Make();
  Init();
  auto banner = network->CreateBanner("strip", AdSize::Banner(), AdPosition::Bottom);
  BannerEvents e;
  e.onLoaded = [this] { Note("loaded"); };
  e.onFailedToLoad = [this](const AdError&) { Note("failed"); };
  e.onImpression = [this] { Note("impression"); };
  e.onPaid = [this](const AdValue& v) { Note("paid " + std::to_string(v.valueMicros)); };
  e.onClicked = [this] { Note("clicked"); };
  banner->SetEvents(e);
  banner->Load({});
  // The request counts at the call, before the load has reported.
  EXPECT_EQ(network->RequestCount(AdKind::Banner), 1);
  rt.RunFrames(30);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0], std::to_string(Frame()) + " loaded");
  EXPECT_FALSE(network->Banner()) << "a loaded banner starts hidden";
  EXPECT_FALSE(network->ClickBanner());

  banner->Show();
  ASSERT_TRUE(network->Banner());
  EXPECT_EQ(network->Banner()->unitId, "strip");
  // 50 units on a 540-pixel-wide screen that is 360 units wide.
  EXPECT_FLOAT_EQ(network->Banner()->heightPixels, 75.0f);
  // 50 × 540 / 360 = 75 pixels.
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), 75.0f);
  rt.Step();
  const std::string f = std::to_string(Frame());
  EXPECT_EQ(journal, (std::vector<std::string>{journal[0], f + " impression", f + " paid 1500"}));

  banner->Hide();
  EXPECT_FALSE(network->Banner());
  banner->Show();
  EXPECT_TRUE(network->ClickBanner());
  rt.RunFrames(5);
  // The four entries are loaded, impression, paid and clicked; hiding and showing again added
  // none.
  EXPECT_EQ(journal.size(), 4u) << "one impression however often it is shown";
  // The click is reported on the first of the five frames just run, four before the current one.
  EXPECT_EQ(journal.back(), std::to_string(Frame() - 4) + " clicked");

  banner->Destroy();
  EXPECT_FALSE(network->Banner());
}

TEST_F(LocalAdNetworkTest, ABannerDestroyedBeforeItsLoadEndsNeverReports) {
  Make();
  Init();
  auto banner = network->CreateBanner("strip", AdSize::Banner(), AdPosition::Bottom);
  BannerEvents e;
  e.onLoaded = [this] { Note("loaded"); };
  banner->SetEvents(e);
  banner->Load({});
  banner->Destroy();
  // Twice the load latency, so a late report would have had time to arrive.
  rt.RunFrames(60);
  EXPECT_TRUE(journal.empty());
}

// The impression handler frees the banner while its events are being raised, so the paid event
// that normally follows on that frame must not come.
TEST_F(LocalAdNetworkTest, ABannerFreedByItsOwnHandlerRaisesNothingMore) {
  Make();
  Init();
  std::unique_ptr<BannerView> banner = network->CreateBanner("strip", AdSize::Banner(), AdPosition::Bottom);
  BannerEvents e;
  e.onLoaded = [&] { banner->Show(); };
  e.onImpression = [&] {
    Note("impression");
    banner.reset();
  };
  e.onPaid = [this](const AdValue&) { Note("paid"); };
  banner->SetEvents(e);
  banner->Load({});
  rt.RunFrames(40);
  EXPECT_EQ(banner, nullptr);
  // Init() ends on frame 1, the load reports on frame 31 and shows the banner, and the impression
  // follows on frame 32.
  EXPECT_EQ(journal, std::vector<std::string>{"32 impression"});
  EXPECT_FALSE(network->Banner());
}

TEST_F(LocalAdNetworkTest, AppStateChangesReachTheListenersOnTheNextFrame) {
  Make();
  Init();
  const int first = network->AddAppStateListener([this](AppState s) { Note(std::string("a ") + AppStateName(s)); });
  int second = 0;
  // Runs after the first listener, so both still hear of Background even though this one removes
  // the first.
  second = network->AddAppStateListener([this, &first](AppState s) {
    Note(std::string("b ") + AppStateName(s));
    network->RemoveAppStateListener(first);
  });
  network->NotifyAppState(AppState::Background);
  EXPECT_TRUE(journal.empty());
  rt.Step();
  network->NotifyAppState(AppState::Foreground);
  // Foreground is waiting for the next step, but by then both listeners are gone, so nobody hears
  // of it.
  network->RemoveAppStateListener(second);
  rt.Step();
  const std::string f = std::to_string(Frame() - 1);
  EXPECT_EQ(journal, (std::vector<std::string>{f + " a Background", f + " b Background"}));
}

TEST_F(LocalAdNetworkTest, RequestsAreJournalledWithTheirKeywords) {
  Make();
  Init();
  AdRequest request;
  request.keywords = {"puzzle"};
  network->LoadRewarded("rv", request, {});
  network->LoadAppOpen("open", ScreenOrientation::Portrait, {}, {});
  // No step has run: requests are recorded at the call, whatever becomes of the load.
  ASSERT_EQ(network->Requests().size(), 2u);
  EXPECT_EQ(network->Requests()[0].kind, AdKind::Rewarded);
  EXPECT_EQ(network->Requests()[0].unitId, "rv");
  EXPECT_EQ(network->Requests()[0].keywords, std::vector<std::string>{"puzzle"});
  EXPECT_EQ(network->Requests()[1].kind, AdKind::AppOpen);
  EXPECT_EQ(network->RequestCount(AdKind::Interstitial), 0);
}

TEST_F(LocalAdNetworkTest, TheDefaultSettingsMakeAdsAvailable) {
  Make(LocalAdSettings{});
  network->Initialize({});
  // The default initialisation latency has to fit in these ten frames.
  rt.RunFrames(10);
  ASSERT_TRUE(network->IsInitialized());
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen}) {
    for (int i = 0; i < 5; ++i) {
      // Every default load must fill, and within the 600 frames LoadNow() allows.
      auto ad = LoadNow(kind);
      ASSERT_NE(ad, nullptr) << AdKindName(kind);
      EXPECT_TRUE(ad->CanShowAd());
      EXPECT_EQ(ad->GetResponseInfo().adapterClassName, "LocalHouseAdsAdapter");
    }
  }
}

}  // namespace
}  // namespace engine
