#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FramePacer;

constexpr double kPeriod = 1.0 / 60.0;
constexpr double kExact = 1e-9;

// Plays frames on a simulated clock: each waits as the pacer says, works for its time, waits
// again and is shown. Returns when each frame was shown.
class Frames {
 public:
  std::vector<double> Play(const std::vector<double>& work, int rate = 60) {
    std::vector<double> shown;
    for (double w : work) {
      now_ = pacer.StartAt(now_, rate);
      starts.push_back(now_);
      pacer.Started(now_);
      now_ += w;
      now_ = pacer.ShowAt(now_);
      shown.push_back(now_);
      pacer.Shown();
      now_ += 0.0002;  // showing the picture
    }
    return shown;
  }

  FramePacer pacer;
  std::vector<double> starts;

 private:
  double now_ = 100.0;
};

TEST(FramePacerTest, FramesAreShownOnePeriodApartFromTheFirstWhateverTheirWork) {
  Frames frames;
  std::vector<double> work;
  // 1 to 3 ms a frame, the first among the longest (the pacer learns the work from the frames it sees).
  for (int i = 0; i < 601; ++i) work.push_back(0.003 - 0.001 * (i % 3));
  const std::vector<double> shown = frames.Play(work);
  for (std::size_t k = 0; k < shown.size(); ++k) EXPECT_NEAR(shown[k], shown[0] + k * kPeriod, kExact) << k;
  // 600 periods in exactly ten seconds.
  EXPECT_NEAR(shown.back() - shown.front(), 10.0, kExact);
}

TEST(FramePacerTest, WorkStartsTheLongestRecentWorkAndAMarginBeforeTheFrameIsDue) {
  Frames frames;
  std::vector<double> work(10, 0.002);
  work.push_back(0.006);
  work.resize(10 + 1 + FramePacer::kHistory + 1, 0.002);  // frames 0 to 41
  const std::vector<double> shown = frames.Play(work);
  EXPECT_NEAR(frames.starts[5], shown[5] - (0.002 + FramePacer::kMargin), kExact);
  // The long frame's work (late by 2.5 ms, its lead being 3.5) sets the lead of the next kHistory frames...
  EXPECT_NEAR(shown[10], shown[0] + 10 * kPeriod + 0.0025, kExact);
  constexpr double kLongLead = 0.006 + FramePacer::kMargin;
  EXPECT_NEAR(frames.starts[11], shown[11] - kLongLead, kExact);
  EXPECT_NEAR(frames.starts[10 + FramePacer::kHistory], shown[10 + FramePacer::kHistory] - kLongLead, kExact);
  // ...and is forgotten after.
  constexpr double kShortLead = 0.002 + FramePacer::kMargin;
  EXPECT_NEAR(frames.starts[11 + FramePacer::kHistory], shown[11 + FramePacer::kHistory] - kShortLead, kExact);
  for (std::size_t k = 11; k < shown.size(); ++k) EXPECT_NEAR(shown[k], shown[0] + k * kPeriod, kExact) << k;
}

TEST(FramePacerTest, AFrameLateByLessThanAPeriodIsShownAtOnceAndTheNextIsBackOnTime) {
  Frames frames;
  std::vector<double> work(5, 0.002);
  work.push_back(0.014);  // started 3.5 ms before it was due: 10.5 ms late
  work.resize(10, 0.002);
  const std::vector<double> shown = frames.Play(work);
  EXPECT_NEAR(shown[5], shown[0] + 5 * kPeriod + 0.0105, kExact);
  // The next one starts at once (its lead is now 15.5 ms) and is shown when it is due.
  EXPECT_NEAR(frames.starts[6], shown[5] + 0.0002, kExact);
  for (std::size_t k = 6; k < shown.size(); ++k) EXPECT_NEAR(shown[k], shown[0] + k * kPeriod, kExact) << k;
}

TEST(FramePacerTest, AfterAStallOfMoreThanAPeriodTheScheduleStartsAfreshRatherThanRush) {
  Frames frames;
  std::vector<double> work(5, 0.002);
  work.push_back(0.1);
  work.resize(10, 0.002);
  const std::vector<double> shown = frames.Play(work);
  EXPECT_GT(shown[5], shown[0] + 5 * kPeriod + kPeriod);
  for (std::size_t k = 6; k < shown.size(); ++k) EXPECT_NEAR(shown[k], shown[5] + (k - 5) * kPeriod, kExact) << k;
}

TEST(FramePacerTest, NoRateMeansNoWaitsAndANewRateStartsAfresh) {
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(pacer.StartAt(5.0, 0), 5.0);
  pacer.Started(5.0);
  EXPECT_DOUBLE_EQ(pacer.ShowAt(5.001), 5.001);
  pacer.Shown();
  EXPECT_DOUBLE_EQ(pacer.StartAt(5.002, 0), 5.002);

  // At 30 a second, then 60: the first frame at the new rate starts and is shown at once.
  EXPECT_DOUBLE_EQ(pacer.StartAt(6.0, 30), 6.0);
  pacer.Started(6.0);
  EXPECT_DOUBLE_EQ(pacer.ShowAt(6.001), 6.001);
  pacer.Shown();
  EXPECT_NEAR(pacer.ShowAt(6.002), 6.001 + 1.0 / 30.0, kExact);
  pacer.Shown();
  EXPECT_DOUBLE_EQ(pacer.StartAt(6.05, 60), 6.05);
  pacer.Started(6.05);
  EXPECT_DOUBLE_EQ(pacer.ShowAt(6.052), 6.052);
}

}  // namespace
