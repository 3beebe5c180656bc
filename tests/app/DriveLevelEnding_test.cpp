// The end of a level against what the player does meanwhile: the settings,
// the back key, leaving and restarting while the last shot still resolves,
// the lives each way back to the level costs, what shows round the cannon
// during the win's bonus, and the back key under the loading overlay. The
// real binary's `drive` on the two small levels of tests/fixtures/drive_levels
// (the first is won by one shot straight up, the second cannot be won).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/SaveLoadData.h"
#include "support/DriveRunner.h"
#include "support/SavedRecord.h"

namespace {

using nlohmann::json;
using testing_support::DriveRun;
using testing_support::DriveRunner;

const std::string kLevels = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/drive_levels";
constexpr const char* kShotUp = "shoot 270 200\n";

class DriveLevelEndingTest : public ::testing::Test {
 protected:
  DriveRun Drive(DriveRunner& runner, const std::string& script) {
    DriveRun run = runner.Drive(script, {"--levels", kLevels, "--size", "540x960"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (std::size_t i = 0; i < run.answers.size(); ++i) {
      EXPECT_FALSE(run.answers[i].is_discarded()) << "answer " << i << " is not JSON:\n" << run.out;
    }
    return run;
  }
  DriveRun Drive(const std::string& script) { return Drive(runner_, script); }
  // The device of a player who has come as far as this level (0-based).
  static void ReachedLevel(DriveRunner& runner, int level, int lives = 5) {
    game::SaveLoadData record = game::SaveLoadData::Fresh();
    record.CurrentLevelMax = level;
    record.LifeCount = lives;
    testing_support::WriteRecord(runner.DataDir(), record);
  }
  static std::vector<json> States(const DriveRun& run) {
    std::vector<json> states;
    for (const json& a : run.answers) {
      if (a.contains("scene")) states.push_back(a);
    }
    return states;
  }
  static std::vector<std::string> Ids(const json& state) {
    std::vector<std::string> ids;
    for (const json& b : state["buttons"]) ids.push_back(b["id"]);
    return ids;
  }
  static bool Shows(const json& state, const char* what) {
    for (const json& s : state.value("cannon_shows", json::array())) {
      if (s == what) return true;
    }
    return false;
  }
  // From the title into level `level` (as players number them), once its
  // opening has played.
  static std::string ToTheLevel(int level = 1) {
    return "wait 2.5\ntap play\nwait 3\ntap level_" + std::to_string(level) + "\nwait 0.5\ntap play\nwait 9\n";
  }

  DriveRunner runner_;
};

// The winning shot is decided a moment after it leaves (its flight and its
// clearing). Whenever the settings open in that moment, through the gear or
// the back key, and whatever is asked there, the level comes out one way or
// the other, never both: left (or restarted) before the rules decided, or
// won, with its result popup. From the decision on, the gear and the key do
// nothing until that popup shows.
class DriveSettleTest : public DriveLevelEndingTest, public ::testing::WithParamInterface<double> {};

TEST_P(DriveSettleTest, TheSettingsDuringTheWinningShotEitherLeaveTheLevelOrMakeWayForTheWin) {
  const double wait = GetParam();
  for (const char* opener : {"tap settings", "key escape"}) {
    for (const bool restart : {false, true}) {
      SCOPED_TRACE(std::string(opener) + (restart ? ", restart" : ", leave") + ", after " + std::to_string(wait));
      DriveRunner runner;
      std::string script = ToTheLevel() + kShotUp + "wait " + std::to_string(wait) + "\n" + opener + "\nwait 0.3\n";
      script += restart ? "tap replay\nwait 0.3\ntap restart\nwait 12\nstate\n"
                        : "tap home\nwait 0.3\ntap leave\nwait 12\nstate\ntap close\nwait 0.5\nstate\n";
      script += "quit\n";
      const DriveRun run = Drive(runner, script);
      const std::vector<json> states = States(run);
      ASSERT_EQ(states.size(), restart ? 1u : 2u) << run.out;
      const json& end = states[0];
      const bool won = end["level_max"] == 2;
      if (won) {
        // The settings made way for the ending: the win, and nothing over it.
        EXPECT_EQ(end["scene"], "level") << end.dump();
        EXPECT_EQ(end["popups"], json::array({"LevelCompletePopup"})) << end.dump();
        EXPECT_EQ(Ids(end), (std::vector<std::string>{"replay", "next"})) << end.dump();
        EXPECT_EQ(end["lives"], 5) << "the win gave the life back";
        continue;
      }
      EXPECT_EQ(end["lives"], 4) << "left before the win: the life spent on Play is gone";
      if (restart) {
        // The level again from the start, nothing of the attempt before in it.
        EXPECT_EQ(end["scene"], "level") << end.dump();
        EXPECT_EQ(end["popups"], json::array()) << end.dump();
        EXPECT_EQ(end["score"], 0);
        EXPECT_EQ(end["stars"], 0);
        EXPECT_EQ(end["shots"], 5);
        EXPECT_EQ(end["ready"], true);
      } else {
        EXPECT_EQ(end["scene"], "map") << end.dump();
        EXPECT_EQ(end["popups"], json::array({"LevelPopup"})) << end.dump();
        // Its close button leaves the map clear.
        EXPECT_EQ(states[1]["scene"], "map");
        EXPECT_EQ(states[1]["popups"], json::array()) << states[1].dump();
      }
      if (wait == 0.0) {
        EXPECT_FALSE(won) << "the shot has only just left: nothing is decided";
      }
      if (wait >= 2.5) {
        EXPECT_TRUE(won) << "long decided: the gear and the key did nothing";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WaitAfterTheShot, DriveSettleTest, ::testing::Values(0.0, 0.1, 0.3, 0.6, 0.9, 1.2, 1.5, 2.5));

// The same for the shot that loses: the second level's last shot goes into
// its side; settings opened while it resolves either leave the level first
// or make way for the offer to continue, never that offer over the map.
TEST_F(DriveLevelEndingTest, TheSettingsDuringTheLosingShotEitherLeaveTheLevelOrMakeWayForTheLoss) {
  bool left = false;
  bool lost = false;
  struct Case {
    double wait;  // from the last shot to the gear
    double gap;   // between the taps on the gear, Home and Leave
  };
  for (const Case c : {Case{0.0, 0.05}, Case{0.0, 0.3}, Case{0.1, 0.3}, Case{0.6, 0.3}, Case{2.0, 0.3}}) {
    SCOPED_TRACE("after " + std::to_string(c.wait) + ", taps " + std::to_string(c.gap) + " apart");
    const std::string gap = "\nwait " + std::to_string(c.gap) + "\n";
    DriveRunner runner;
    ReachedLevel(runner, 1);
    const DriveRun run =
        Drive(runner, ToTheLevel(2) + "shoot 100 200\nwait 2\nshoot 100 200\nwait " + std::to_string(c.wait) +
                          "\ntap settings" + gap + "tap home" + gap + "tap leave\nwait 4\nstate\nquit\n");
    const std::vector<json> states = States(run);
    ASSERT_EQ(states.size(), 1u) << run.out;
    const json& end = states[0];
    EXPECT_EQ(end["lives"], 4) << "a loss or a leave: the life spent on Play is gone";
    if (end["scene"] == "map") {
      left = true;
      EXPECT_EQ(end["popups"], json::array({"LevelPopup"})) << end.dump();
    } else {
      lost = true;
      EXPECT_EQ(end["scene"], "level") << end.dump();
      EXPECT_EQ(end["popups"], json::array({"CountdownPopup"})) << end.dump();
    }
  }
  EXPECT_TRUE(left) << "settings opened at once leave the level in time";
  EXPECT_TRUE(lost) << "settings opened later make way for the loss";
}

TEST_F(DriveLevelEndingTest, FromTheDecisionToTheWinPopupTheGearAndTheBackKeyDoNothing) {
  std::string script = ToTheLevel() + kShotUp;
  // Every sixth of a second from the shot, the gear, then the back key, up to
  // the ending's last bubbles, before the win popup (which the key would close).
  for (int i = 0; i < 16; ++i) script += "tap settings\nwait 0.05\nstate\nkey escape\nwait 0.05\nstate\n";
  script += "wait 4\nstate\nquit\n";
  const DriveRun run = Drive(script);
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 33u) << run.out;
  bool decided = false;
  int openedBefore = 0;
  for (const json& s : states) {
    if (s["level_max"] == 2) decided = true;
    const bool settings = !s["popups"].empty() && s["popups"][0] == "SettingPopup";
    if (!decided && settings) ++openedBefore;
    if (decided && &s != &states.back()) {
      EXPECT_EQ(s["popups"], json::array()) << s.dump();
    }
  }
  EXPECT_TRUE(decided) << "the shot won the level";
  EXPECT_GT(openedBefore, 0) << "while the shot still resolves the settings open";
  EXPECT_EQ(states.back()["popups"], json::array({"LevelCompletePopup"}));
}

// One life for one attempt, spent by the level popup's Play, whichever
// result popup led back to it; the life a win gives back stays.
TEST_F(DriveLevelEndingTest, EveryWayBackToALevelCostsOneLifeAtThePlayThatStartsIt) {
  struct Case {
    const char* name;
    int level;           // as players number them
    const char* button;  // on the result popup
    int livesOnMap;      // back on the map, the level popup open
    int livesInLevel;    // after its Play
  };
  const Case cases[] = {
      {"Replay after a win", 1, "replay", 5, 4},
      {"Next after a win", 1, "next", 5, 4},
      {"Replay after a loss", 2, "replay", 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveRunner runner;
    ReachedLevel(runner, 1);
    // The second level's two shots go into its side, then the loss's wait,
    // the offer to continue closed.
    const std::string toResult = c.level == 1 ? std::string(kShotUp) + "wait 9\n"
                                              : "shoot 100 200\nwait 2\nshoot 100 200\nwait 5\ntap close\nwait 1\n";
    const DriveRun run = Drive(runner, ToTheLevel(c.level) + "state\n" + toResult + "state\ntap " + c.button +
                                           "\nwait 2.6\nstate\ntap close\nwait 0.3\nstate\n" + "tap level_" +
                                           std::to_string(c.button == std::string("next") ? 2 : c.level) +
                                           "\nwait 0.5\ntap play\nwait 1\nstate\nquit\n");
    const std::vector<json> states = States(run);
    ASSERT_EQ(states.size(), 5u) << run.out;
    EXPECT_EQ(states[0]["lives"], 4) << "Play spent a life";
    EXPECT_EQ(Ids(states[1]).front(), "replay") << states[1].dump();
    EXPECT_EQ(states[2]["scene"], "map");
    EXPECT_EQ(states[2]["popups"], json::array({"LevelPopup"}));
    EXPECT_EQ(states[2]["lives"], c.livesOnMap) << "the way back costs nothing";
    EXPECT_EQ(states[3]["lives"], c.livesOnMap) << "closing the level popup costs nothing";
    EXPECT_EQ(states[4]["scene"], "level");
    EXPECT_EQ(states[4]["lives"], c.livesInLevel) << "the Play that starts the attempt spends its life";
  }
}

// Won, the shots left turn into bonus points: no warning of last shots any
// more, and the 500s show clear of the shot counter's line, never beside its
// digits as if part of the count.
TEST_F(DriveLevelEndingTest, DuringTheWinsBonusNoLastShotsWarningAndTheBonusTextsStandClearOfTheCounter) {
  std::string script = ToTheLevel() + kShotUp + "wait 0.6\nstate\n";
  for (int i = 0; i < 30; ++i) script += "wait 0.1\nstate\n";
  script += "quit\n";
  const DriveRun run = Drive(script);
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 31u) << run.out;
  EXPECT_TRUE(Shows(states[0], "last_shots")) << "four shots left while the shot resolves: the warning shows";
  int bonusTexts = 0;
  for (const json& s : states) {
    if (s["scene"] != "level" || s["level_max"] != 2) continue;  // not won yet
    EXPECT_FALSE(Shows(s, "last_shots")) << s.dump();
    ASSERT_TRUE(s.contains("shot_count")) << s.dump();
    const json& count = s["shot_count"];
    for (const json& t : s["score_texts"]) {
      const int value = std::stoi(t["text"].get<std::string>());
      if (value % 500 != 0) continue;  // a bubble's 20 or 50
      ++bonusTexts;
      const double gap = std::abs(t["y"].get<double>() - count["y"].get<double>());
      EXPECT_GT(gap, 0.5 * (t["h"].get<double>() + count["h"].get<double>()) + 10.0)
          << "\"" << t["text"].get<std::string>() << "\" on the line of the counter \""
          << count["text"].get<std::string>() << "\": " << s.dump();
    }
  }
  EXPECT_GT(bonusTexts, 0) << "the bonus texts were seen";
}

// The back key while the level popup's Play fades in the loading overlay, and
// while the level waits behind it: nothing opens, unseen, behind it.
TEST_F(DriveLevelEndingTest, TheBackKeyDoesNothingUnderTheLoadingOverlay) {
  const DriveRun run = Drive(
      "wait 2.5\ntap play\nwait 3\ntap level_1\nwait 0.5\ntap play\nwait 0.2\nkey escape\nwait 0.1\nstate\n"
      "wait 0.4\nkey escape\nwait 0.1\nstate\nwait 1\nkey escape\nwait 0.1\nstate\nwait 8\nstate\nquit\n");
  const std::vector<json> states = States(run);
  ASSERT_EQ(states.size(), 4u) << run.out;
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(states[i]["popups"], json::array()) << i << ": " << states[i].dump();
  EXPECT_EQ(states[1]["scene"], "level") << "the level is loaded behind the overlay";
  // The level shows, with nothing over it, and plays.
  EXPECT_EQ(states[3]["scene"], "level");
  EXPECT_EQ(states[3]["popups"], json::array());
  EXPECT_EQ(states[3]["ready"], true);
}

}  // namespace
