// PlaySound starts each sound at most once a frame.
#include "game/bubbles/BubbleTestSupport.h"
#include "support/LogCapture.h"

namespace bubble_tests {
namespace {

using S = game::SoundType;

// Start times are compared with == on doubles, which works because the clock stands still between
// Step calls.
class SoundTest : public BubbleTest {
 protected:
  double Now() { return Rt().GetClock().Time(); }
};

TEST_F(SoundTest, NeverPlayedIsMinusOne) {
  for (int t = 0; t < game::kSoundTypeCount; ++t) {
    // -1.0 marks a sound that was never started, so it cannot pass for a start at time 0.
    EXPECT_EQ(Sound().LastTimePlay(static_cast<S>(t)), -1.0) << t;
    EXPECT_EQ(Sound().PlayCount(static_cast<S>(t)), 0) << t;
  }
  EXPECT_EQ(game::SoundManager::Instance(), &Sound());
}

TEST_F(SoundTest, TwentyCallsInOneFrameStartItOnce) {
  for (int i = 0; i < 20; ++i) Sound().PlaySound(S::Bubblepop_1);
  EXPECT_EQ(Sound().PlayCount(S::Bubblepop_1), 1);
  EXPECT_EQ(Sound().LastTimePlay(S::Bubblepop_1), Now());
  const double first = Now();

  Step();
  // The static call reaches the same manager, so the new frame adds one start to the earlier one:
  // 2, not 40.
  for (int i = 0; i < 20; ++i) game::SoundManager::Play(S::Bubblepop_1);
  EXPECT_EQ(Sound().PlayCount(S::Bubblepop_1), 2);
  EXPECT_EQ(Sound().LastTimePlay(S::Bubblepop_1), Now());
  EXPECT_GT(Now(), first);
}

TEST_F(SoundTest, DifferentSoundsStartInTheSameFrame) {
  Sound().PlaySound(S::Bubble_bounce);
  Sound().PlaySound(S::Garock);
  // Repeats the first sound after another one, so remembering only the last sound played would not
  // be enough.
  Sound().PlaySound(S::Bubble_bounce);
  EXPECT_EQ(Sound().PlayCount(S::Bubble_bounce), 1);
  EXPECT_EQ(Sound().PlayCount(S::Garock), 1);
  EXPECT_EQ(Sound().LastTimePlay(S::Garock), Now());
  EXPECT_EQ(Sound().PlayCount(S::Bomb_3x3), 0);
}

TEST_F(SoundTest, TwentyBubblesCutInOneFramePopOnce) {
  Load(GameFixture::Level({"11111111111", "1111111111"}));
  int swept = 0;
  // Walks a copy, so sweeping cannot disturb the loop. The rows hold 11 + 10 = 21 bubbles, and
  // stopping at 20 leaves one.
  for (game::Bubble* b : std::vector<game::Bubble*>(Matrix().bubbleList())) {
    if (b == nullptr || swept == 20) continue;
    Matrix().RemoveAndSweep(*b, game::SweepEffect::Shuriken);
    ++swept;
  }
  ASSERT_EQ(swept, 20);
  // Each bubble still scores its 20 points, 20 * 20 = 400; only the sound is limited.
  EXPECT_EQ(Session().Score(), 400);
  EXPECT_EQ(Sound().PlayCount(S::Bubblepop_1), 1);
  Step();
  // The bubble left over is the last cell of the second row.
  Matrix().RemoveAndSweep(*At(9, 1), game::SweepEffect::Shuriken);
  EXPECT_EQ(Session().Score(), 420);
  EXPECT_EQ(Sound().PlayCount(S::Bubblepop_1), 2);
}

TEST_F(SoundTest, ASecondManagerGoesAway) {
  auto& second = Rt().CreateNode("SoundManager 2").AddComponent<game::SoundManager>();
  // Checked before any Step: the duplicate is already marked destroyed when AddComponent returns.
  EXPECT_TRUE(second.GetNode().IsDestroyed());
  EXPECT_EQ(game::SoundManager::Instance(), &Sound());
  Step();
  game::SoundManager::Play(S::Tap);
  EXPECT_EQ(Sound().PlayCount(S::Tap), 1);
}

TEST_F(SoundTest, AnUnknownTypeIsLoggedAndSkipped) {
  testing_support::LogCapture log;
  // The count is one past the last valid type.
  Sound().PlaySound(static_cast<S>(game::kSoundTypeCount));
  EXPECT_EQ(log.Count("not found in sound data"), 1);
}

}  // namespace
}  // namespace bubble_tests
