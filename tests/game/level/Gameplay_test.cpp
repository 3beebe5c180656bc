// The root of play on the shipped assets: its creation, level loading, and
// the one instance that survives scene loads.
#include "game/level/Gameplay.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/core/ActionCallback.h"
#include "game/core/Constants.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "game/level/LevelReader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;

// Runs Gameplay inside a real engine::Runtime over the shipped assets. GoogleTest builds a new
// fixture for each test, so each starts with its own data folder, services and runtime. A test
// makes Gameplay on a node, loads levels through it, then reads the outcome from its Session, the
// static Instance, the runtime's store or the events caught in posted. Listeners are added after
// Gameplay is created and before the load, so posted holds what the load sent and nothing from the
// creation.
class GameplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Services go up before the runtime and come down after it, so whatever the runtime's nodes
    // reach for while starting or shutting down is still there.
    services.emplace();
    runtime.emplace(engine::RuntimeConfig{.assetsDir = MORVELINTA_TEST_ASSETS, .dataDir = data.Str()});
  }
  void TearDown() override {
    runtime.reset();
    services.reset();
  }

  Gameplay& MakeGameplay() { return runtime->CreateNode(Gameplay::kNodeName).AddComponent<Gameplay>(); }

  // What the session posted: (event, int value or INT_MIN).
  template <EventID Id>
  void On(const std::any& param) {
    // A payload that is not an int is recorded as INT_MIN, so an event with the wrong type of
    // payload fails the comparison instead of throwing from any_cast.
    posted.emplace_back(static_cast<int>(Id), param.type() == typeid(int) ? std::any_cast<int>(param) : INT_MIN);
  }
  void ListenToSessionStart() {
    EventDispatcherExtension::AddListener(EventID::Score_Change,
                                          ActionCallback::Bind<&GameplayTest::On<EventID::Score_Change>>(this));
    EventDispatcherExtension::AddListener(EventID::Start_New_Game,
                                          ActionCallback::Bind<&GameplayTest::On<EventID::Start_New_Game>>(this));
  }

  TempDir data;
  // The test's own save record and setting, outliving the runtime.
  std::optional<Services> services;
  std::optional<engine::Runtime> runtime;
  std::vector<std::pair<int, int>> posted;
};

TEST_F(GameplayTest, CreationMakesTheInstanceAndLoadsTheRecord) {
  // The key must be absent first, otherwise finding it after MakeGameplay would not show that the
  // creation wrote the record.
  ASSERT_FALSE(runtime->Store().HasKey(Constants::FILE_SAVE_NAME));

  Gameplay& gameplay = MakeGameplay();

  EXPECT_EQ(Gameplay::Instance(), &gameplay);
  EXPECT_TRUE(runtime->Store().HasKey(Constants::FILE_SAVE_NAME));
  EXPECT_TRUE(runtime->Store().HasKey(Constants::FILE_SAVE_HASH));
  EXPECT_EQ(SaveLoadData::Data().LevelInformations.size(), 1000u);
  EXPECT_EQ(gameplay.levelResouresPath, "levels");
  EXPECT_EQ(gameplay.LevelPath(3), "levels/level_3");
  EXPECT_EQ(gameplay.LevelPath(999), "levels/level_999");
}

TEST_F(GameplayTest, LoadingLevelThreeStartsASessionWithItsValues) {
  // The expected numbers come from the same shipped file the game loads, so retuning level 3 does
  // not break this test; only a wrong mapping of fields does.
  const auto file = nlohmann::json::parse(ReadFile(std::string(MORVELINTA_TEST_ASSETS) + "/levels/level_3.json"));
  Gameplay& gameplay = MakeGameplay();
  ListenToSessionStart();

  ASSERT_TRUE(gameplay.LoadLevel(3, true, true, false));

  const GameSession& s = gameplay.Session();
  EXPECT_EQ(s.Level(), 3);
  EXPECT_EQ(s.GameLevelJson().id, 3);
  EXPECT_EQ(s.BulletCount(), file["steps_num"].get<int>());
  EXPECT_EQ(s.Rule().ShotLimit, file["steps_num"].get<int>());
  EXPECT_EQ(s.Rule().starMeter_one, file["target_scores"][0].get<int>());
  EXPECT_EQ(s.Rule().starMeter_two, file["target_scores"][1].get<int>());
  EXPECT_EQ(s.Rule().starMeter_three, file["target_scores"][2].get<int>());
  EXPECT_EQ(s.GameLevelJson().target_bubbles.type_1, file["target_bubbles"]["type_1"].get<int>());
  EXPECT_EQ(s.GameLevelJson().bubbles.size(), file["bubbles"].size());
  EXPECT_EQ(s.Score(), 0);
  EXPECT_FALSE(s.IsEndGame());
  EXPECT_TRUE(s.IsActiveTwoSubBullet());
  EXPECT_FALSE(s.IsAddMoreBubble());
  // The vector compares order as well as content: the score is reset to 0 before the new game is
  // announced with level number 3.
  EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{static_cast<int>(EventID::Score_Change), 0},
                                                      {static_cast<int>(EventID::Start_New_Game), 3}}));
}

TEST_F(GameplayTest, EveryLoadStartsTheDogPicturesOver) {
  Gameplay& gameplay = MakeGameplay();
  // None of the three values is -1, so each pass shows that the load itself put the index back.
  for (int picture : {2, 0, 1}) {
    Gameplay::IndexDogUse = picture;
    ASSERT_TRUE(gameplay.LoadLevel(3, false, false, false));
    EXPECT_EQ(Gameplay::IndexDogUse, -1) << "after picture " << picture;
  }
}

TEST_F(GameplayTest, ASecondGameplayRemovesItselfAndTheFirstStays) {
  Gameplay& first = MakeGameplay();
  // Counted with the first root in place. The second root is marked destroyed at once, while the
  // count is compared after one frame has run.
  const std::size_t roots = runtime->RootCount();

  engine::Node& second = runtime->CreateNode(Gameplay::kNodeName);
  second.AddComponent<Gameplay>();

  EXPECT_EQ(Gameplay::Instance(), &first);
  EXPECT_TRUE(second.IsDestroyed());
  runtime->RunFrames(1);
  EXPECT_EQ(runtime->RootCount(), roots);
  EXPECT_EQ(Gameplay::Instance(), &first);
  EXPECT_TRUE(first.LoadLevel(0, true, false, false));
}

TEST_F(GameplayTest, TheRootSurvivesTheMainSceneLoad) {
  Game game(*runtime);
  game.Start();
  runtime->RunFrames(2);
  Gameplay* first = Gameplay::Instance();
  ASSERT_NE(first, nullptr);
  // Level 2 serves as a mark: finding it in the session after the scene load shows that the play
  // state survived, not just the pointer.
  ASSERT_TRUE(first->LoadLevel(2, true, false, false));

  ASSERT_TRUE(runtime->LoadScene(Constants::SceneMainMenu));
  runtime->RunFrames(2);

  EXPECT_EQ(Gameplay::Instance(), first);
  EXPECT_FALSE(first->GetNode().IsDestroyed());
  EXPECT_EQ(first->Session().Level(), 2);
}

TEST_F(GameplayTest, EveryShippedLevelLoads) {
  Gameplay& gameplay = MakeGameplay();
  const std::vector<std::string> files = runtime->Res().List("levels", ".json");
  // Without this floor an empty list would let the loop below pass without loading a thing.
  ASSERT_GE(files.size(), 10u);
  LogCapture log;
  for (const std::string& name : files) {
    const auto number = LevelReader::NumberOfFileName(name);
    ASSERT_TRUE(number.has_value()) << name;
    EXPECT_TRUE(gameplay.LoadLevel(*number, true, false, false) && gameplay.Session().Level() == *number) << name;
  }
  // Refusals and warnings about a level are logged under its path, so a count of zero means that
  // each shipped level also loaded without a warning.
  EXPECT_EQ(log.Count("levels/level_"), 0);
}

}  // namespace
}  // namespace game
