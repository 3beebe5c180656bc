// The popups at the end of a level as a player meets them: the real
// binary's `drive` on two small levels (tests/fixtures/drive_levels: the
// first is won with one shot into its top row, the second has two shots
// and a goal out of reach), commands in, one JSON answer a line out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "support/DriveRunner.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testing_support::DriveRun;
using testing_support::DriveRunner;

const std::string kLevels = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/drive_levels";
// A shot straight up into the top row, and the turn that follows.
constexpr const char* kShotUp = "shoot 270 200\nwait 2\n";

class DriveLevelFlowTest : public ::testing::Test {
 protected:
  DriveRun Drive(const std::string& script) {
    DriveRun run = runner_.Drive(script, {"--levels", kLevels, "--size", "540x960"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (std::size_t i = 0; i < run.answers.size(); ++i) {
      EXPECT_FALSE(run.answers[i].is_discarded()) << "answer " << i << " is not JSON:\n" << run.out;
      EXPECT_EQ(run.answers[i]["ok"], true) << "answer " << i << ": " << run.answers[i].dump();
    }
    return run;
  }
  // The device of a player who has come as far as this level (0-based).
  void ReachedLevel(int level, int lives = 5) {
    reached_ = level;
    game::SaveLoadData record = game::SaveLoadData::Fresh();
    record.CurrentLevelMax = level;
    record.LifeCount = lives;
    const std::string text = game::SaveLoadData::ToJson(record);
    engine::KeyValueStore store(runner_.DataDir());
    store.SetString(game::Constants::FILE_SAVE_NAME, engine::Base64::Encode(text));
    store.SetString(game::Constants::FILE_SAVE_HASH, game::SaveLoadData::Digest(text, level));
    ASSERT_TRUE(store.Save());
  }
  // The states among the answers, in order.
  static std::vector<json> States(const DriveRun& run) {
    std::vector<json> states;
    for (const json& a : run.answers) {
      if (a.contains("scene")) states.push_back(a);
    }
    return states;
  }
  static const json* Button(const json& state, const std::string& id) { return DriveRunner::Button(state, id); }
  static std::vector<std::string> Ids(const json& state) {
    std::vector<std::string> ids;
    for (const json& b : state["buttons"]) ids.push_back(b["id"]);
    return ids;
  }

  // From the title into the highest unlocked level, once its opening has
  // played: the map, the level's button, its popup's Play.
  std::string ToTheLevel() const {
    return "wait 2.5\ntap play\nwait 3\ntap level_" + std::to_string(reached_ + 1) + "\nwait 0.5\ntap play\nwait 9\n";
  }

  DriveRunner runner_;
  int reached_ = 0;
};

TEST_F(DriveLevelFlowTest, AWinCountsItsScoreShowsItsStarsAndDogsAndNextGoesToTheMapWithTheNextLevelOpen) {
  const DriveRun run =
      Drive(ToTheLevel() + "state\n" + kShotUp +
            "wait 3\nstate\nwait 1\nstate\nwait 2\nstate\n"
            "screenshot " +
            (runner_.Folder().Path() / "win.png").string() + "\ntap next\nwait 0.2\nstate\nwait 2.2\nstate\nquit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 6u) << run.out;
  EXPECT_EQ(states[0]["level"], 1);
  EXPECT_EQ(states[0]["level_max"], 1);
  EXPECT_EQ(states[0]["lives"], 4) << "Play spent a life";

  // The remaining shots have flown off as points; the win has opened.
  EXPECT_EQ(states[1]["popups"], json::array({"LevelCompletePopup"}));
  EXPECT_EQ(states[1]["level_max"], 2) << "the next level is open as soon as the level is won";
  EXPECT_TRUE(Ids(states[1]).empty()) << "its buttons come at the end of its animation";
  EXPECT_EQ(states[2]["popups"], json::array({"LevelCompletePopup"}));
  EXPECT_EQ(Ids(states[3]), (std::vector<std::string>{"replay", "next"}));
  EXPECT_EQ(states[3]["stars"], 3);

  // Next: the loading overlay, then the map, the level given back its life.
  EXPECT_EQ(states[4]["popups"], json::array());
  EXPECT_EQ(states[5]["scene"], "map");
  EXPECT_EQ(states[5]["level_max"], 2);
  EXPECT_EQ(states[5]["lives"], 5) << "the win gave it back";
}

TEST_F(DriveLevelFlowTest, OutOfShotsTheCountdownOffersAContinueOnceThenTheLossGoesToTheMap) {
  ReachedLevel(1);
  std::string script = ToTheLevel() + "state\n" + kShotUp + "shoot 100 200\n";
  // Three seconds after the last shot the offer opens.
  script += "wait 4.2\nstate\nwait 1\nstate\ntap watch\nwait 6\nstate\nwait 12\nstate\n";
  // Ten more shots, and out again.
  for (int i = 0; i < 10; ++i) script += "shoot 100 200\nwait 1.6\n";
  script += "wait 4.5\nstate\nkey escape\nwait 0.2\nstate\nwait 2.2\nstate\nquit\n";
  const DriveRun run = Drive(script);
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 8u) << run.out;
  EXPECT_EQ(states[0]["level"], 2);
  EXPECT_EQ(states[0]["shots"], 2);

  const json& offer = states[1];
  EXPECT_EQ(offer["popups"], json::array({"CountdownPopup"}));
  EXPECT_EQ(offer["shots"], 0);
  EXPECT_EQ(Ids(offer), (std::vector<std::string>{"watch", "close"}));
  EXPECT_EQ(states[2]["popups"], json::array({"CountdownPopup"}));
  // The video plays longer than the offer's five seconds; it waits.
  EXPECT_EQ(states[3]["popups"], json::array({"CountdownPopup"}));
  const json& resumed = states[4];
  EXPECT_EQ(resumed["popups"], json::array()) << "the level goes on";
  EXPECT_EQ(resumed["shots"], 10);

  const json& lost = states[5];
  EXPECT_EQ(lost["popups"], json::array({"LevelFailedPopup"})) << "no second offer";
  EXPECT_EQ(lost["shots"], 0);
  EXPECT_EQ(Ids(lost), (std::vector<std::string>{"replay", "close"}));
  // The back key acts as its close button: the loading overlay, then the map.
  EXPECT_EQ(states[6]["popups"], json::array());
  EXPECT_EQ(states[7]["scene"], "map");
  EXPECT_EQ(states[7]["level_max"], 2) << "a lost level unlocks nothing";
  EXPECT_EQ(states[7]["lives"], 4) << "the life spent on Play stays spent";
  EXPECT_EQ(states[7]["popups"], json::array({"LevelPopup"})) << "the map opens the same level's popup";
}

TEST_F(DriveLevelFlowTest, OutOfShotsTheWarningTheCountAndTheNextBubbleGoBeforeThePopups) {
  ReachedLevel(1);
  std::string script = ToTheLevel() + "state\n" + kShotUp + "shoot 100 200\n";
  script += "wait 4.2\nstate\ntap watch\nwait 18\nstate\n";
  // Ten more shots: six leave four, the warning's; the last four run out.
  for (int i = 0; i < 6; ++i) script += "shoot 100 200\nwait 1.6\n";
  script += "state\n";
  for (int i = 0; i < 4; ++i) script += "shoot 100 200\nwait 1.6\n";
  script += "wait 4.5\nstate\nquit\n";
  const DriveRun run = Drive(script);
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 5u) << run.out;
  const json countAndNext = json::array({"count", "next"});
  EXPECT_EQ(states[0]["cannon_shows"], countAndNext);

  EXPECT_EQ(states[1]["popups"], json::array({"CountdownPopup"}));
  EXPECT_EQ(states[1]["cannon_shows"], json::array()) << "nothing of the queue behind the offer";

  EXPECT_EQ(states[2]["shots"], 10);
  EXPECT_EQ(states[2]["cannon_shows"], countAndNext) << "the shots given back bring the queue up again";
  EXPECT_EQ(states[3]["shots"], 4);
  EXPECT_EQ(states[3]["cannon_shows"], json::array({"last_shots", "count", "next"}));

  EXPECT_EQ(states[4]["popups"], json::array({"LevelFailedPopup"}));
  EXPECT_EQ(states[4]["cannon_shows"], json::array()) << "nothing of the queue behind the loss";
}

TEST_F(DriveLevelFlowTest, TheCountdownRunsOutIntoTheLossAndEscapeClosesItAndNothingOnTheWayLogsAWarning) {
  // On the way every picture that takes its own size shows: the loading pup,
  // the mission icon and the countdown's digits.
  ReachedLevel(1);
  const DriveRun run = Drive(ToTheLevel() + kShotUp +
                             "shoot 100 200\nwait 4.2\nstate\nwait 5\nstate\nkey escape\nwait 2.3\nstate\nquit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 3u) << run.out;
  EXPECT_EQ(states[0]["popups"], json::array({"CountdownPopup"}));
  EXPECT_EQ(states[1]["popups"], json::array({"LevelFailedPopup"}));
  EXPECT_EQ(states[2]["scene"], "map");
  // The map opens the popup of the level just played, to try it again.
  EXPECT_EQ(states[2]["popups"], json::array({"LevelPopup"}));
  EXPECT_NE(run.err.find("[info]"), std::string::npos) << "the log is there";
  EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

TEST_F(DriveLevelFlowTest, LeavingARunningLevelFromItsSettingsAsksFirstThenGoesToTheMap) {
  const DriveRun run = Drive(ToTheLevel() +
                             "tap settings\nwait 0.5\ntap home\nwait 0.5\nstate\n"
                             "key escape\nwait 0.5\nstate\n"
                             "tap settings\nwait 0.5\ntap home\nwait 0.5\ntap leave\nwait 0.2\nstate\nwait 2.2\nstate\n"
                             "quit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 4u) << run.out;
  EXPECT_EQ(states[0]["popups"], json::array({"QuitLevelPopup"}));
  EXPECT_EQ(Ids(states[0]), (std::vector<std::string>{"leave", "close"}));
  // The back key closes it, and the level goes on.
  EXPECT_EQ(states[1]["popups"], json::array());
  EXPECT_EQ(states[1]["scene"], "level");
  EXPECT_EQ(states[2]["popups"], json::array());
  EXPECT_EQ(states[3]["scene"], "map");
}

TEST_F(DriveLevelFlowTest, ANewPlayerGoesFromTheMapThroughTheLevelPopupIntoLevelOneAndBackWithLevelTwoOpen) {
  const DriveRun run = Drive(std::string("wait 2.5\ntap play\nwait 3\nstate\n") +
                             "tap level_1\nwait 0.5\nstate\ntap play\nwait 1\nstate\nwait 8\nstate\n" + kShotUp +
                             "wait 6.5\nstate\ntap next\nwait 2.6\nstate\ntap close\nwait 0.3\nstate\nquit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 7u) << run.out;
  const json& map = states[0];
  EXPECT_EQ(map["scene"], "map");
  EXPECT_EQ(map["lives"], 5);
  EXPECT_EQ(map["countdown"], "Full");
  ASSERT_NE(Button(map, "level_1"), nullptr);
  EXPECT_EQ((*Button(map, "level_1"))["locked"], false);

  ASSERT_NE(Button(map, "Banner"), nullptr) << "the map shows the banner";
  EXPECT_LT((*Button(map, "level_1"))["y"].get<double>() + 0.5 * (*Button(map, "level_1"))["h"].get<double>(),
            (*Button(map, "Banner"))["y"].get<double>() - 0.5 * (*Button(map, "Banner"))["h"].get<double>())
      << "the first level stands above the banner";

  EXPECT_EQ(states[1]["popups"], json::array({"LevelPopup"}));
  // The banner stays over the popup, as it stays over everything on the map.
  EXPECT_EQ(Ids(states[1]), (std::vector<std::string>{"play", "close", "Banner"})) << "no chest before the ninth level";
  EXPECT_EQ(Button(states[2], "Banner"), nullptr) << "no banner over a level";
  EXPECT_EQ(Button(states[3], "Banner"), nullptr) << "no banner over a level";
  EXPECT_EQ(states[2]["scene"], "level");
  EXPECT_EQ(states[2]["lives"], 4) << "Play spends a life";
  EXPECT_EQ(states[3]["popups"], json::array()) << "the mission has come and gone";
  EXPECT_EQ(states[3]["shots"], 5);

  const json& won = states[4];
  EXPECT_EQ(won["popups"], json::array({"LevelCompletePopup"}));
  EXPECT_EQ(won["stars"], 3);
  EXPECT_EQ(won["lives"], 5) << "the win gives the life back";

  // Back on the map, with the popup of the next level open.
  EXPECT_EQ(states[5]["scene"], "map");
  EXPECT_EQ(states[5]["popups"], json::array({"LevelPopup"}));
  EXPECT_EQ(states[5]["level_max"], 2);
  EXPECT_EQ(states[5]["lives"], 5);
  EXPECT_NE(Button(states[5], "Banner"), nullptr) << "the banner is back with the map";
  const json& after = states[6];
  ASSERT_NE(Button(after, "level_1"), nullptr);
  EXPECT_EQ((*Button(after, "level_1"))["stars"], 3);
  ASSERT_NE(Button(after, "level_2"), nullptr);
  EXPECT_EQ((*Button(after, "level_2"))["locked"], false);
}

TEST_F(DriveLevelFlowTest, WithNoLivesLeftPlayOpensTheMoreLivesPopupAndNothingStarts) {
  ReachedLevel(0, 0);
  const DriveRun run = Drive(
      "wait 2.5\ntap play\nwait 3\ntap level_1\nwait 0.5\ntap play\nwait 0.6\nstate\nkey escape\nwait 0.3\nstate\n"
      "quit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 2u) << run.out;
  EXPECT_EQ(states[0]["scene"], "map");
  EXPECT_EQ(states[0]["popups"], json::array({"LevelPopup", "MoreLifePopup"}));
  EXPECT_EQ(Ids(states[0]), (std::vector<std::string>{"watch", "close", "Banner"}));
  EXPECT_EQ(states[0]["lives"], 0);
  // The back key closes it; the level popup is back.
  EXPECT_EQ(states[1]["popups"], json::array({"LevelPopup"}));
}

// Levels that read well but could never be played out (tests/data/levels_unplayable):
// tapped on the map, each is refused with its problem logged, the life spent
// on Play comes back, and the player is back on the map, never on a board
// that cannot end.
TEST_F(DriveLevelFlowTest, ALevelThatCouldNeverEndIsRefusedAndThePlayerStaysOnTheMap) {
  const std::string levels = std::string(MORVELINTA_TEST_DATA) + "/levels_unplayable";
  struct Case {
    int button;  // as players number the levels
    const char* problem;
  };
  const Case cases[] = {
      {5, "levels/level_4: holds no coloured bubble for the cannon to shoot; it cannot be played"},
      {6, "levels/level_5: asks for 12 diamonds and holds 11; it cannot be won"},
      {8, "levels/level_7: holds no coloured bubble for the cannon to shoot; it cannot be played"},
  };
  ReachedLevel(8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::string button = "level_" + std::to_string(c.button);
    const DriveRun run = runner_.Drive(
        "wait 2.5\ntap play\nwait 3\ntap " + button + "\nwait 0.5\nstate\ntap play\nwait 6\nstate\nquit\n",
        {"--levels", levels, "--size", "540x960"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<json> states = States(run);
    ASSERT_EQ(states.size(), 2u) << run.out;
    EXPECT_EQ(states[0]["popups"], json::array({"LevelPopup"}));
    EXPECT_EQ(states[1]["scene"], "map") << states[1].dump();
    EXPECT_EQ(states[1]["lives"], 5) << "the life spent on Play comes back";
    EXPECT_EQ(states[1]["popups"], json::array({"LevelPopup", "LevelUnavailablePopup"}))
        << "the player is told, over the level's popup";
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("level " + std::to_string(c.button) + " could not be loaded; back to the map"),
              std::string::npos)
        << run.err;
  }
}

// A level the game cannot start, tapped on the map as a player would: a
// broken file, a missing one and one that asks for nothing (all its goals
// 0) take the same way. The player is told so in a popup over the level's
// own, in plain words (the reason goes to the log), keeps the life, and its
// OK, its corner button or the back key leave them on the map.
TEST_F(DriveLevelFlowTest, ALevelThatCannotBeStartedSaysSoInAPopupAndThePlayerKeepsTheLifeOnTheMap) {
  testing_support::TempDir folder;
  folder.Write("level_0.json", testing_support::ReadFile(kLevels + "/level_0.json"));
  folder.Write("level_1.json", R"({"id": 1, "steps_num": 20, "target_scores": [1000,)");
  // level_2.json is not there at all.
  folder.Write("level_3.json",
               testing_support::ReadFile(std::string(MORVELINTA_TEST_DATA) + "/levels_unplayable/level_3.json"));
  struct Case {
    int button;         // as players number the levels
    const char* close;  // how the player closes the popup
    const char* problem;
  };
  const Case cases[] = {
      {2, "tap ok", "levels/level_1: not valid JSON"},
      {3, "tap close", "levels/level_2: the level file is missing"},
      {4, "key escape", "levels/level_3: asks for no dogs and no diamonds; it would be won before a shot"},
  };
  ReachedLevel(3);
  std::string script = "wait 2.5\ntap play\nwait 3\n";
  for (const Case& c : cases) {
    script += "tap level_" + std::to_string(c.button) + "\nwait 0.5\ntap play\nwait 3\nstate\n" + c.close +
              "\nwait 0.5\nstate\ntap close\nwait 0.5\n";
  }
  script += "state\nquit\n";
  const DriveRun run = runner_.Drive(script, {"--levels", folder.Str(), "--size", "540x960"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (std::size_t i = 0; i < run.answers.size(); ++i) {
    EXPECT_EQ(run.answers[i]["ok"], true) << "answer " << i << ": " << run.answers[i].dump();
  }
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 2 * std::size(cases) + 1) << run.out;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.problem);
    const json& told = states[2 * i];
    EXPECT_EQ(told["scene"], "map") << told.dump();
    EXPECT_EQ(told["popups"], json::array({"LevelPopup", "LevelUnavailablePopup"})) << told.dump();
    // Only the message's own buttons answer a tap, and the banner.
    EXPECT_EQ(Ids(told), (std::vector<std::string>{"close", "ok", "Banner"})) << told.dump();
    EXPECT_EQ(told["lives"], 5) << "the life spent on Play comes back";
    const json& closed = states[2 * i + 1];
    EXPECT_EQ(closed["scene"], "map");
    EXPECT_EQ(closed["popups"], json::array({"LevelPopup"})) << "back to the level's popup, on the map";
    EXPECT_EQ(closed["lives"], 5);
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
  }
  const json& last = states.back();
  EXPECT_EQ(last["scene"], "map");
  EXPECT_EQ(last["popups"], json::array());
  EXPECT_EQ(last["lives"], 5);
  EXPECT_EQ(last["level_max"], 4) << "nothing was played, nothing unlocked";
}

}  // namespace
