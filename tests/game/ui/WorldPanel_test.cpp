// The world map's rules on the real main scene: the pooled pages, the last
// level, the lock and the number of a button.
#include "game/ui/WorldPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/SaveLoadData.h"
#include "game/ui/GamePopup.h"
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

  // The shown button of level index L, or null when its page is not laid out.
  LevelMap* Button(int level) {
    for (MapInWorld* page : Map().mapsInWorld) {
      for (LevelMap* button : page->levelMaps) {
        if (button->LevelPlay() == level && button->GetNode().ActiveInHierarchy()) return button;
      }
    }
    return nullptr;
  }

  testing_support::GameFixture game_;
};

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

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
  // Past the last page the world ends: that page shows neither land nor
  // props, and the end stands over the strip's last units, up to its top.
  EXPECT_TRUE(last->land->Enabled());
  EXPECT_FALSE(beyond->land->Enabled());
  for (const engine::UiImage* prop : beyond->props) EXPECT_FALSE(prop->GetNode().ActiveSelf());
  const engine::RectTransform* end = Map().worldEnd;
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->GetNode().ActiveInHierarchy());
  EXPECT_EQ(end->AnchoredPosition().y, 100.0f * Map().ScreenHeight());
  EXPECT_EQ(end->Size().y, WorldPanel::kContentExtra);
  EXPECT_EQ(end->AnchoredPosition().y + end->Size().y, Map().contentRectTransform->Size().y);
  // Back down, the page that stood past the end shows its land again.
  Map().scrollView->SetContentY(0.0f);
  game_.Step();
  for (MapInWorld* page : Map().mapsInWorld) EXPECT_TRUE(page->land->Enabled()) << page->MapIndex();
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

TEST_F(WorldPanelTest, TheAvatarStandsByItsLevelClearOfTheNextAndThePreviousButtons) {
  // Every place on a page's winding path, across a page's top, and the end.
  const int levels[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 57, 121, 989, 998, 999};
  engine::RectTransform* avatar = Map().userAvatar;
  ASSERT_NE(avatar, nullptr);
  for (const int level : levels) {
    // As a win leaves the map: the record's highest level moved on, and the
    // map comes back to it.
    game::SaveLoadData::Data().CurrentLevelMax = level;
    Map().ScrollWorldMapToCurrentLevel();
    game::GamePopup::ClearAllPopup();
    Map().scrollView->SetContentY(Map().ContentOffsetFor(level));
    game_.Step();
    LevelMap* own = Button(level);
    ASSERT_NE(own, nullptr) << level;
    const engine::UiRect at = avatar->CanvasRect();
    // Beside or on its own button, a few units away at most.
    const engine::UiRect mine = own->Rect()->CanvasRect();
    const engine::UiRect near{mine.x - 12.0f, mine.y - 12.0f, mine.width + 24.0f, mine.height + 24.0f};
    EXPECT_TRUE(Overlap(at, near)) << "level " << level + 1 << " has its avatar away from it";
    for (const int other : {level - 1, level + 1}) {
      if (other < 0 || other > 999) continue;
      LevelMap* button = Button(other);
      ASSERT_NE(button, nullptr) << other;
      EXPECT_FALSE(Overlap(at, button->Rect()->CanvasRect()))
          << "the avatar on level " << level + 1 << " covers level " << other + 1;
    }
    // Whole on the page, which is as wide as the screen at 9:16.
    const engine::UiRect page = Map().mapsInWorld[0]->Rect()->CanvasRect();
    EXPECT_GE(at.XMin(), page.XMin()) << level;
    EXPECT_LE(at.XMax(), page.XMax()) << level;
  }
}

}  // namespace
