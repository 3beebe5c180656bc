// The title scene: the cover for two seconds, then the title with its
// music; Play fades the cover in and opens the main scene into a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/Game.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/ui/GamePopup.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/UiManager.h"
#include "game/ui/WorldPanel.h"
#include "support/TempDir.h"

namespace {

class TitleSceneTest : public ::testing::Test {
 protected:
  // The popups are cleared before any game exists, because that state is static and would carry
  // over from an earlier test in the same process. The fixed clock and seed make frame counts
  // repeatable. The one Step at the end means that every test starts with a frame already run.
  TitleSceneTest() {
    game::GamePopup::ClearAllPopup();
    engine::RuntimeConfig config;
    config.clockMode = engine::Clock::Mode::Fixed;
    config.seed = 3;
    config.assetsDir = MORVELINTA_TEST_ASSETS;
    config.dataDir = data_.Str();
    runtime_ = std::make_unique<engine::Runtime>(config);
    game_ = std::make_unique<game::Game>(*runtime_);
    game_->Start();
    runtime_->Step();
  }
  // The game was built on a reference to the runtime, so it goes first. The temp folder is a
  // member and is removed only after this body, when nothing uses it any more.
  ~TitleSceneTest() override {
    game_.reset();
    runtime_.reset();
  }

  // The scene must have a root named Canvas that carries a LoadingMenu, as both are dereferenced
  // here. That holds while the title scene is loaded.
  game::LoadingMenu& Menu() {
    engine::Node* canvas = runtime_->FindRoot("Canvas");
    EXPECT_NE(canvas, nullptr);
    return *canvas->GetComponent<game::LoadingMenu>();
  }

  // Declared first so that the folder exists before the constructor hands out its path, and
  // outlives the two members below.
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
};

TEST_F(TitleSceneTest, TheCoverGivesWayToTheTitleAndItsMusicAfterTwoSeconds) {
  game::LoadingMenu& menu = Menu();
  ASSERT_NE(menu.loading, nullptr);
  EXPECT_TRUE(menu.loading->GetNode().ActiveSelf());
  EXPECT_EQ(game::SoundManager::Instance()->BackgroundAudioSource().Clip(), nullptr);
  // At 60 frames a second the cover's two seconds are 120 frames. With the constructor's step this
  // makes 119, just short of the end; the two frames below make 121, just past it.
  runtime_->RunFrames(118);
  EXPECT_TRUE(menu.loading->GetNode().ActiveSelf());
  runtime_->RunFrames(2);
  EXPECT_FALSE(menu.loading->GetNode().ActiveSelf());
  EXPECT_NE(game::SoundManager::Instance()->BackgroundAudioSource().Clip(), nullptr) << "the map's music";
}

TEST_F(TitleSceneTest, PlayFadesTheCoverInAndOpensTheWorldMap) {
  // Past the two seconds, so the cover has already gone when Play is pressed.
  runtime_->RunFrames(121);
  game::LoadingMenu& menu = Menu();
  menu.Click_Play();
  engine::Node& cover = menu.loading->GetNode();
  EXPECT_TRUE(cover.ActiveSelf());
  EXPECT_FALSE(cover.Child(2).ActiveSelf()) << "no spinner on the way out";
  // The cover is active at once but starts fully transparent, so the title does not vanish in one
  // jump.
  EXPECT_EQ(menu.loading->Alpha(), 0.0f);
  // A quarter of a second in, the fade is under way and the title scene is still the active one.
  runtime_->RunFrames(15);
  EXPECT_EQ(runtime_->ActiveScene(), game::Game::kLoadingScene);
  EXPECT_GT(menu.loading->Alpha(), 0.0f);
  // By 35 frames after the click the scene has changed. The menu and its cover belonged to the old
  // scene, so they are not touched from here on.
  runtime_->RunFrames(20);
  EXPECT_EQ(runtime_->ActiveScene(), game::Constants::SceneMainMenu);
  // Two more frames let the new scene's components start, which the IsStarted check below relies
  // on.
  runtime_->RunFrames(2);
  // The map, not a level: the player picks the level there.
  const game::UiManager* ui = game::UiManager::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->IsMainMenu());
  ASSERT_NE(ui->worldPanel, nullptr);
  EXPECT_TRUE(ui->worldPanel->GetNode().ActiveInHierarchy());
  EXPECT_TRUE(ui->worldPanel->IsStarted());
  EXPECT_TRUE(game::Gameplay::Instance()->Session().GameLevelJson().bubbles.empty()) << "no level is under way";
}

// Every label on screen that reads text, with where its centre is.
void ShownLabels(const engine::Node& node, const std::string& text, std::vector<engine::Vec2>& at) {
  // An inactive node hides everything under it, so its children are skipped too.
  if (!node.ActiveSelf()) return;
  const auto* label = node.GetComponent<engine::UiText>();
  const auto* rect = engine::RectTransform::Of(node);
  if (label != nullptr && rect != nullptr && label->Text() == text) at.push_back(rect->ScreenCentre());
  // A parent's label comes before those of its children, and siblings follow in child order.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) ShownLabels(node.Child(i), text, at);
}

TEST_F(TitleSceneTest, DuringTheFadeAfterPlayTheGamesNameShowsInOnePlace) {
  runtime_->RunFrames(121);
  game::LoadingMenu& menu = Menu();
  menu.Click_Play();
  runtime_->RunFrames(15);
  ASSERT_EQ(runtime_->ActiveScene(), game::Game::kLoadingScene);
  ASSERT_GT(menu.loading->Alpha(), 0.0f);
  // Strictly between 0 and 1, both names are visible at once, which is the only time a mismatch
  // could be seen.
  ASSERT_LT(menu.loading->Alpha(), 1.0f);
  std::vector<engine::Vec2> names;
  ShownLabels(*runtime_->FindRoot("Canvas"), "Morvelinta", names);
  // This must stop the test on a wrong count, since both entries are read below.
  ASSERT_EQ(names.size(), 2u) << "the title's and the cover's, fading in over it";
  EXPECT_NEAR(names[0].x, names[1].x, 0.5f);
  EXPECT_NEAR(names[0].y, names[1].y, 0.5f) << "one name, not two a little apart";
}

// Searches depth first, a node before its children, and returns the first match or null. Unlike
// ShownLabels it also finds inactive nodes, so the caller has to check for itself that the banner
// is shown.
const engine::Node* FindNamed(const engine::Node& node, const std::string& name) {
  if (node.Name() == name) return &node;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    if (const engine::Node* found = FindNamed(node.Child(i), name)) return found;
  }
  return nullptr;
}

// It does not build on TitleSceneTest, whose constructor starts the game before a test could set
// the screen size.
class TitleOnScreens : public testing::TestWithParam<engine::Vec2> {};

TEST_P(TitleOnScreens, TheBannerLeavesThePlayButtonWhole) {
  testing_support::TempDir data;
  engine::RuntimeConfig config;
  config.clockMode = engine::Clock::Mode::Fixed;
  config.seed = 3;
  config.assetsDir = MORVELINTA_TEST_ASSETS;
  config.dataDir = data.Str();
  {
    // The inner block ends the game and the runtime before the data folder is removed. The size is
    // set ahead of Start, so the title is laid out for it from its first frame.
    engine::Runtime runtime(config);
    runtime.SetScreenSize(GetParam());
    game::Game gameRoot(runtime);
    gameRoot.Start();
    runtime.RunFrames(200);  // the title, with its banner loaded and shown
    const engine::Node& canvas = *runtime.FindRoot("Canvas");
    const engine::Node* banner = FindNamed(canvas, "Banner");
    const engine::Node* play = FindNamed(canvas, "play");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(banner->ActiveInHierarchy()) << "the title shows its banner";
    const engine::UiRect b = engine::RectTransform::Of(*banner)->ScreenRect();
    const engine::UiRect p = engine::RectTransform::Of(*play)->ScreenRect();
    // Screen rectangles have y down: the button's bottom is above the banner's top.
    EXPECT_LE(p.y + p.height, b.y) << "the banner covers the bottom of Play";
    // The limit follows the screen's height: 153.6 at 960, but only 86.4 at 540.
    EXPECT_LE(b.height, GetParam().y * 0.16f) << "a banner is a strip, not a third of the screen";
  }
}

// Two upright screens, one narrow and one wider, and two lying ones, where the low height leaves
// the least room between Play and the banner.
INSTANTIATE_TEST_SUITE_P(Screens, TitleOnScreens,
                         testing::Values(engine::Vec2{540.0f, 960.0f}, engine::Vec2{720.0f, 960.0f},
                                         engine::Vec2{960.0f, 540.0f}, engine::Vec2{1280.0f, 720.0f}));

}  // namespace
