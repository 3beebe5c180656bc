/*
 * Fills the two top rows of a grid through the shared fixture, checks which cells hold bubbles and
 * of which kind, then expects the idle grid to be ready for a shot after ten frames.
 */
#include "gtest/gtest.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "support/GameFixture.h"

TEST(GridSmoke, PopulatesAndScrolls) {
  testing_support::GameFixture game;
  game.Populate(testing_support::GameFixture::Level({"0011", "22"}, {0, 0, 0, 4}));
  ASSERT_NE(game.At(0), nullptr);
  EXPECT_EQ(game.At(0)->BehaviourId(), 0);
  // Rows are 11 cells wide, so index 11 is the first cell of the second row.
  EXPECT_EQ(game.At(11)->BehaviourId(), 2);
  EXPECT_EQ(game.At(4), nullptr);
  game.Step(10);
  EXPECT_TRUE(game.Grid().IsReadyForNextShot());
}
