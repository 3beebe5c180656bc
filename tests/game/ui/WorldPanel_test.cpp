// The world map's rules on the real main scene: the pooled pages, the last
// level, the lock and the number of a button.
#include "game/ui/WorldPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiText.h"
#include "game/ui/LevelMap.h"
#include "game/ui/MapInWorld.h"
#include "support/GameFixture.h"

namespace {

using game::LevelMap;
using game::MapInWorld;
using game::WorldPanel;

class WorldPanelTest : public ::testing::Test {
 protected:
  WorldPanelTest() {
    for (int i = 0; i < 10 && !(WorldPanel::Instance() != nullptr && WorldPanel::Instance()->IsStarted()); ++i) {
      game_.Step();
    }
  }
  WorldPanel& Map() { return *WorldPanel::Instance(); }
  // The pooled page standing for page `index` (0-based), or null.
  MapInWorld* Page(int index) {
    for (MapInWorld* page : Map().mapsInWorld) {
      if (page->MapIndex() == index) return page;
    }
    return nullptr;
  }

  testing_support::GameFixture game_;
};

TEST_F(WorldPanelTest, ANewPlayersMapOpensLevelOneOnlyAndNumbersFromOne) {
  ASSERT_TRUE(Map().IsStarted());
  MapInWorld* first = Page(0);
  ASSERT_NE(first, nullptr);
  const LevelMap& one = *first->levelMaps[0];
  EXPECT_EQ(one.LevelPlay(), 0);
  EXPECT_TRUE(one.IsUnlocked());
  EXPECT_EQ(one.levelText->Text(), "1");
  EXPECT_EQ(one.GetNode().Name(), "level_1");
  for (std::size_t i = 1; i < first->levelMaps.size(); ++i) EXPECT_FALSE(first->levelMaps[i]->IsUnlocked()) << i;
}

TEST_F(WorldPanelTest, ThePagesArePooledAndTheLastPageHoldsNoButtons) {
  const std::size_t pages = Map().mapsInWorld.size();
  ASSERT_GE(pages, 2u);
  // Up to the top of the strip: level 999 (shown 1000) is the last button.
  Map().scrollView->SetContentY(-1e9f);
  game_.Step();
  EXPECT_EQ(Map().mapsInWorld.size(), pages) << "no page is made for the far end";
  MapInWorld* last = Page(99);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetNode().Name(), "Map 100");
  EXPECT_EQ(last->levelMaps.back()->LevelPlay(), 999);
  EXPECT_TRUE(last->levelMaps.back()->GetNode().ActiveSelf());
  EXPECT_EQ(last->levelMaps.back()->GetNode().Name(), "level_1000");
  MapInWorld* beyond = Page(100);
  ASSERT_NE(beyond, nullptr);
  for (const LevelMap* button : beyond->levelMaps) EXPECT_FALSE(button->GetNode().ActiveSelf());
  // Each pooled page stands for a different page of the strip.
  for (MapInWorld* page : Map().mapsInWorld) EXPECT_GE(page->MapIndex(), Map().LevelMapIndex());
}

TEST_F(WorldPanelTest, AJumpByAWholePoolOfPagesLaysThePagesOutAgain) {
  const int pool = static_cast<int>(Map().mapsInWorld.size());
  const float page = Map().ScreenHeight();
  // Straight from page 0 to page `pool`: the bottom page lands in the same
  // slot, yet every page must now stand for a new stretch of levels.
  Map().scrollView->SetContentY(-page * static_cast<float>(pool) - 10.0f);
  game_.Step();
  EXPECT_EQ(Map().LevelMapIndex(), pool);
  EXPECT_NE(Page(pool), nullptr);
  EXPECT_EQ(Page(0), nullptr);
}

}  // namespace
