/*
 * Plays one whole shot on a real level: a press shows the aim line, the release fires, and the
 * bubble must come to rest in the cell the line pointed at.
 */
#include "engine/scene/Node.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"
#include "gtest/gtest.h"
#include "support/GameFixture.h"

TEST(ShotSmoke, AimAndReleaseFlyTheShotIntoTheGrid) {
  testing_support::GameFixture game(3);
  auto level = testing_support::GameFixture::Level({"00000000000", "1111111111"}, {0, 0, 0, 4});
  game::Gameplay::Instance()->Session().StartSession(level, false, false);
  game.Populate(level);
  game.Step(2);
  auto* cannon = game::BubbleCannon::Instance();
  ASSERT_NE(cannon, nullptr);
  EXPECT_TRUE(cannon->IsCanShoot());
  ASSERT_EQ(cannon->BulletIds().size(), 2u);

  auto& input = game.Runtime().GetInput();
  input.BeginFrame();
  input.PressPointer({270.0f, 300.0f});
  game.Step();
  EXPECT_TRUE(cannon->IsShowLineShot());
  EXPECT_GT(cannon->ShownAimObjects(), 0);
  const int target = cannon->IndexOnGrid();
  // Row 0 fills cells 0 to 10, so a free landing cell starts at 11. The target is read before the
  // release, to compare with the landing later.
  EXPECT_GE(target, 11);
  input.BeginFrame();
  input.ReleasePointer({270.0f, 300.0f});
  game.Step();
  // Opens a frame without pointer events, so the release is not carried into the steps that
  // follow.
  input.BeginFrame();
  // The bubble leaves at the dog's shooting event, a few frames in.
  game.Step(20);
  EXPECT_EQ(game::Gameplay::Instance()->Session().BulletCount(), 29);
  game.Step(120);
  ASSERT_NE(game.At(target), nullptr) << "the shot did not land where the line said";
  EXPECT_TRUE(cannon->IsCanShoot());
}
