// What the controller records: a scripted headless session's exact log, the
// dependency check finishing on a worker thread, and a log that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/analytics/ThreadBackgroundTasks.h"
#include "game/ads/AdsTestSupport.h"
#include "support/LogCapture.h"

namespace game {
namespace {

using testing_support::LogCapture;
using AdsAnalyticsTest = AdsFixture;

// Holds the tasks until the test lets them go to a worker thread, so the
// moment the check finishes is the test's choice.
class HeldTasks : public engine::BackgroundTasks {
 public:
  // Only stores the task, so the call returns with nothing run.
  void Run(std::function<void()> task) override { held_.push_back(std::move(task)); }
  // Hands over what is still held first; without that the worker would have nothing to wait for
  // and the tasks would never run.
  void WaitAll() override {
    Release();
    worker_.WaitAll();
  }
  void Release() {
    for (auto& task : held_) {
      // Copies the task, since held_ is cleared below while the worker may not have started it.
      worker_.Run([this, task] {
        ranOn_ = std::this_thread::get_id();
        task();
      });
    }
    // Emptied so that a Release followed by WaitAll runs no task twice.
    held_.clear();
  }
  // Read only after WaitAll.
  std::thread::id RanOn() const { return ranOn_; }
  std::size_t HeldCount() const { return held_.size(); }

 private:
  engine::ThreadBackgroundTasks worker_;
  std::vector<std::function<void()>> held_;
  std::thread::id ranOn_;
};

TEST_F(AdsAnalyticsTest, AScriptedSessionWritesExactlyTheseLines) {
  Make();
  Ready();
  ads->ShowBanner();
  Step(9);  // 40
  // Asked at frame 40, opened at 41, played for 300 frames to 341, and the callback comes one
  // frame later. The video below goes the same way: 400, 401, 900 frames to 1301, callback at
  // 1302.
  ads->ShowInterstitialAd(Note("back to the map"), nullptr);
  Step(360);  // 400: it played out at 341
  EXPECT_EQ(journal, std::vector<std::string>{"342 back to the map"});
  ads->ShowRewardVideo(Note("ten more shots"), nullptr, Note("no video"));
  Step(1000);  // 1400: the reward at 1301
  EXPECT_EQ(journal.back(), "1302 ten more shots");
  Network().NotifyAppState(engine::AppState::Background);
  Network().NotifyAppState(engine::AppState::Foreground);
  Step(400);

  // The interstitial is asked for three times: at the start, as it is shown and as it closes, with
  // the request written ahead of the show and show_complete lines. The app open ad leaves just its
  // impression.
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         Line("app_open"),           Line("ads_reward_request"),      Line("ads_banner_request"),
                         Line("ads_inter_request"),  Line("ads_reward_loaded"),       Line("ads_banner_loaded"),
                         Line("ads_inter_loaded"),   Impression(1500, "Banner"),      Line("ads_inter_request"),
                         Line("ads_inter_show"),     Impression(12000, "Full"),       Line("ads_inter_loaded"),
                         Line("ads_inter_request"),  Line("ads_inter_show_complete"), Line("ads_inter_loaded"),
                         Line("ads_reward_show"),    Impression(25000, "Rewarded"),   Line("ads_reward_complete"),
                         Line("ads_reward_request"), Line("ads_reward_loaded"),       Impression(8000, "OpenApp"),
                     }));
}

TEST_F(AdsAnalyticsTest, TheCheckFinishesOnAWorkerThreadAndOnlySetsTheFlagLogsAndRecordsAppOpen) {
  auto tasks = std::make_unique<HeldTasks>();
  // Kept because ownership moves away in the next line; the test still needs to say when the check
  // runs.
  HeldTasks* held = tasks.get();
  Make(Settings(), std::move(tasks));
  ASSERT_EQ(held->HeldCount(), 1u);
  EXPECT_FALSE(ads->IsAnalyticsReady());
  // Nothing waits for it: the ads go on and their events are recorded.
  Ready();
  ads->ShowBanner();
  Step();
  // app_open is not at the front here because the check has not run yet.
  const std::vector<std::string> before = Lines();
  EXPECT_EQ(before.front(), Line("ads_reward_request"));
  const auto requests = Network().Requests().size();
  const auto postedBefore = posted;

  LogCapture log;
  held->Release();
  // The worker must be done before the flag, the log and the thread id are read.
  ads->GetAnalytics()->WaitForBackgroundWork();
  // A default id would mean that no task ran at all, so the second check alone would prove
  // nothing.
  EXPECT_NE(held->RanOn(), std::thread::id());
  EXPECT_NE(held->RanOn(), std::this_thread::get_id());
  EXPECT_TRUE(ads->IsAnalyticsReady());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "Analytics is ready.");
  std::vector<std::string> after = before;
  after.push_back(Line("app_open"));
  EXPECT_EQ(Lines(), after);
  EXPECT_EQ(Network().Requests().size(), requests);
  EXPECT_EQ(posted, postedBefore);
}

TEST_F(AdsAnalyticsTest, AnUnwritableLogLeavesTheFlagDownAndTheGameGoesOn) {
  // A directory where the log file belongs makes opening it for append fail.
  std::filesystem::create_directories(data.Path() / "analytics.jsonl");
  LogCapture log;
  Make();
  EXPECT_FALSE(ads->IsAnalyticsReady());
  EXPECT_TRUE(log.Contains("Analytics dependencies are not available: UnavailableLogFile"));
  Ready();
  // Once, though Ready brings several events to record.
  EXPECT_EQ(log.Count("cannot append to"), 1);
  EXPECT_TRUE(AdsController::IsFullAdsAvailable());
  ads->ShowInterstitialAd(Note("closed"), nullptr);
  Step(400);
  EXPECT_EQ(journal, std::vector<std::string>{"333 closed"});
}

}  // namespace
}  // namespace game
