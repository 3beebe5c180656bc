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
#include "support/TempDir.h"

namespace {

class TitleSceneTest : public ::testing::Test {
 protected:
  TitleSceneTest() {
    game::SaveLoadData::Reset();
    game::GameSetting::Reset();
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
  ~TitleSceneTest() override {
    game_.reset();
    runtime_.reset();
    game::SaveLoadData::Reset();
    game::GameSetting::Reset();
  }

  game::LoadingMenu& Menu() {
    engine::Node* canvas = runtime_->FindRoot("Canvas");
    EXPECT_NE(canvas, nullptr);
    return *canvas->GetComponent<game::LoadingMenu>();
  }

  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::Game> game_;
};

TEST_F(TitleSceneTest, TheCoverGivesWayToTheTitleAndItsMusicAfterTwoSeconds) {
  game::LoadingMenu& menu = Menu();
  ASSERT_NE(menu.loading, nullptr);
  EXPECT_TRUE(menu.loading->GetNode().ActiveSelf());
  EXPECT_EQ(game::SoundManager::Instance()->BackgroundAudioSource().Clip(), nullptr);
  runtime_->RunFrames(118);
  EXPECT_TRUE(menu.loading->GetNode().ActiveSelf());
  runtime_->RunFrames(2);
  EXPECT_FALSE(menu.loading->GetNode().ActiveSelf());
  EXPECT_NE(game::SoundManager::Instance()->BackgroundAudioSource().Clip(), nullptr) << "the map's music";
}

TEST_F(TitleSceneTest, PlayFadesTheCoverInAndOpensTheFirstUnlockedLevel) {
  runtime_->RunFrames(121);
  game::LoadingMenu& menu = Menu();
  menu.Click_Play();
  engine::Node& cover = menu.loading->GetNode();
  EXPECT_TRUE(cover.ActiveSelf());
  EXPECT_FALSE(cover.Child(2).ActiveSelf()) << "no spinner on the way out";
  EXPECT_EQ(menu.loading->Alpha(), 0.0f);
  runtime_->RunFrames(15);
  EXPECT_EQ(runtime_->ActiveScene(), game::Game::kLoadingScene);
  EXPECT_GT(menu.loading->Alpha(), 0.0f);
  runtime_->RunFrames(20);
  EXPECT_EQ(runtime_->ActiveScene(), game::Constants::SceneMainMenu);
  runtime_->RunFrames(2);
  EXPECT_EQ(game::Gameplay::Instance()->Session().Level(), game::SaveLoadData::GetCurrentLevelMax());
  EXPECT_GT(game::Gameplay::Instance()->Session().BulletCount(), 0) << "a level is under way";
}

// Every label on screen that reads text, with where its centre is.
void ShownLabels(const engine::Node& node, const std::string& text, std::vector<engine::Vec2>& at) {
  if (!node.ActiveSelf()) return;
  const auto* label = node.GetComponent<engine::UiText>();
  const auto* rect = engine::RectTransform::Of(node);
  if (label != nullptr && rect != nullptr && label->Text() == text) at.push_back(rect->ScreenCentre());
  for (std::size_t i = 0; i < node.ChildCount(); ++i) ShownLabels(node.Child(i), text, at);
}

TEST_F(TitleSceneTest, DuringTheFadeAfterPlayTheGamesNameShowsInOnePlace) {
  runtime_->RunFrames(121);
  game::LoadingMenu& menu = Menu();
  menu.Click_Play();
  runtime_->RunFrames(15);
  ASSERT_EQ(runtime_->ActiveScene(), game::Game::kLoadingScene);
  ASSERT_GT(menu.loading->Alpha(), 0.0f);
  ASSERT_LT(menu.loading->Alpha(), 1.0f);
  std::vector<engine::Vec2> names;
  ShownLabels(*runtime_->FindRoot("Canvas"), "Morvelinta", names);
  ASSERT_EQ(names.size(), 2u) << "the title's and the cover's, fading in over it";
  EXPECT_NEAR(names[0].x, names[1].x, 0.5f);
  EXPECT_NEAR(names[0].y, names[1].y, 0.5f) << "one name, not two a little apart";
}

}  // namespace
