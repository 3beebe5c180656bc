// The opening of a level as a player meets it: the wait while it loads, the
// camera's sweep down to the grid, the goal shown and closed, the first shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessRun.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/LevelMap.h"
#include "game/ui/MapInWorld.h"
#include "game/ui/UiManager.h"
#include "game/ui/WorldPanel.h"
#include "game/ui/popups/LevelPopup.h"
#include "game/ui/popups/MissionPopup.h"
#include "game/ui/popups/SettingPopup.h"

namespace {

using app_test::HeadlessRun;

constexpr int kLevelWaitFrames = 900;

template <class T>
bool OnTop() {
  const auto& open = game::GamePopup::CurrentPopups();
  return !open.empty() && dynamic_cast<T*>(open.front()) != nullptr;
}

// A tap as a finger makes it: down and up at a screen point, a frame apart.
void Tap(HeadlessRun& run, engine::Vec2 screen) {
  run.Frame([&](engine::Input& input) { input.PressPointer(screen); });
  run.Frame([&](engine::Input& input) { input.ReleasePointer(screen); });
}

engine::Vec2 ScreenCentreOf(const char* path) {
  engine::Node* canvas = engine::Runtime::Current().FindRoot("Canvas");
  engine::Node* node = canvas != nullptr ? canvas->Find(path) : nullptr;
  const engine::RectTransform* rect = node != nullptr ? engine::RectTransform::Of(*node) : nullptr;
  EXPECT_NE(rect, nullptr) << path;
  return rect != nullptr ? rect->ScreenCentre() : engine::Vec2{};
}

TEST(LevelOpening, TheGoalClosesByItselfAfterThePopupThatCoveredItCloses) {
  HeadlessRun run({"--level", "1"});
  ASSERT_TRUE(run.Until(OnTop<game::MissionPopup>, kLevelWaitFrames));
  // The settings open over the goal (the HUD's button, as the settings reach
  // it; the goal's overlay keeps a finger off it), and the player closes them
  // with the back key after a while.
  game::UiManager::Instance()->CurrentGameplayPanel()->Click_Setting();
  run.Frame();
  ASSERT_TRUE(OnTop<game::SettingPopup>());
  ASSERT_TRUE(run.Frames(3 * 60));
  run.Frame([](engine::Input& input) { input.PressBack(); });
  ASSERT_TRUE(OnTop<game::MissionPopup>()) << "the goal comes back";
  // Its own time runs out and it goes: the cannon fires again.
  EXPECT_TRUE(run.Until(HeadlessRun::CanFire, static_cast<int>(game::MissionPopup::kShowTime * 60) + 2));
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
}

// The cannon takes a shot, once there is one: from the title the main scene
// comes only after the fade.
bool CannonReady() {
  return game::BubbleCannon::Instance() != nullptr && game::BubbleGridManager::Instance() != nullptr &&
         HeadlessRun::CanFire();
}

// The title's Play, tapped as a player taps it once the title shows; then
// on the map level 1's button, and its popup's Play.
void PlayFromTheTitle(HeadlessRun& run) {
  ASSERT_TRUE(run.Frames(125));
  Tap(run, ScreenCentreOf("Title/play"));
  ASSERT_TRUE(
      run.Until([] { return game::WorldPanel::Instance() != nullptr && game::WorldPanel::Instance()->IsStarted(); },
                kLevelWaitFrames));
  const game::LevelMap* first = nullptr;
  for (const game::MapInWorld* page : game::WorldPanel::Instance()->mapsInWorld) {
    for (const game::LevelMap* button : page->levelMaps) {
      if (button->LevelPlay() == 0) first = button;
    }
  }
  ASSERT_NE(first, nullptr);
  Tap(run, engine::RectTransform::Of(first->GetNode())->ScreenCentre());
  ASSERT_TRUE(run.Until(OnTop<game::LevelPopup>, 60));
  ASSERT_TRUE(run.Frames(30));
  Tap(run, ScreenCentreOf("Popups/LevelPopup/play"));
}

TEST(LevelOpening, FromTheTitlesPlayTheNextBubbleWaitsOnTheSwapButtonAndATapThereSwaps) {
  HeadlessRun run({});
  PlayFromTheTitle(run);
  ASSERT_TRUE(run.Until(CannonReady, kLevelWaitFrames));
  game::BubbleCannon& cannon = HeadlessRun::Cannon();
  ASSERT_GE(cannon.bulletSkeletons.size(), 2u);
  const engine::Vec3 next = cannon.bulletSkeletons[1]->GetNode().Position();
  const engine::Vec3 button = cannon.swapButton->Position();
  EXPECT_NEAR(next.x, button.x, 1e-4f) << "drawn where the swap button is, beside the shot count";
  EXPECT_NEAR(next.y, button.y, 1e-4f);

  // A tap on the bubble as drawn swaps the two and fires nothing.
  const std::vector<int> before = cannon.BulletIds();
  const int shots = HeadlessRun::Session().BulletCount();
  Tap(run, HeadlessRun::Screen(next.XY()));
  ASSERT_TRUE(run.Until(HeadlessRun::CanFire, 120));
  ASSERT_TRUE(run.Frames(60));
  EXPECT_EQ(HeadlessRun::Session().BulletCount(), shots) << "no shot left";
  ASSERT_GE(cannon.BulletIds().size(), 2u);
  EXPECT_EQ(cannon.BulletIds()[0], before[1]);
  EXPECT_EQ(cannon.BulletIds()[1], before[0]);
}

bool GridFilled() {
  const game::BubbleGridManager* grid = game::BubbleGridManager::Instance();
  if (grid == nullptr || grid->Matrix() == nullptr) return false;
  for (const game::Bubble* b : grid->Matrix()->bubbleList()) {
    if (b != nullptr) return true;
  }
  return false;
}

TEST(LevelOpening, WhileALevelLoadsTheLoadingScreenCoversItAndTheGridIsNeverOutOfPlace) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool fromTitle;
  };
  for (const Case& c :
       std::vector<Case>{{"a level asked for at the start", {"--level", "1"}, false}, {"the title's Play", {}, true}}) {
    SCOPED_TRACE(c.name);
    HeadlessRun run(c.args);
    if (c.fromTitle) PlayFromTheTitle(run);
    int covered = 0;
    int looked = 0;
    for (int frame = 0; frame < kLevelWaitFrames && !OnTop<game::MissionPopup>(); ++frame) {
      ASSERT_TRUE(run.Frame());
      if (!GridFilled()) continue;
      ++looked;
      const game::BubbleGridManager& grid = *game::BubbleGridManager::Instance();
      const float left = grid.Matrix()->GameplayArea().Left();
      ASSERT_NEAR(grid.GetNode().Position().x, left, 1e-4f) << "frame " << frame << ": the grid stands off its place";
      const engine::CanvasGroup* loading = game::UiManager::Instance()->loading;
      if (loading != nullptr && loading->GetNode().ActiveInHierarchy() && loading->Alpha() >= 1.0f) ++covered;
    }
    ASSERT_TRUE(OnTop<game::MissionPopup>()) << "the opening ends with the goal";
    ASSERT_GT(looked, 0);
    // The whole wait before the sweep is the loading screen's.
    EXPECT_GE(covered, static_cast<int>(game::BubbleGridManager::kLoadingTime * 60.0f) - 2);
  }
}

}  // namespace
