// The world map, its popups and the lives as a player meets them, through
// `morvelinta drive`: the real binary from its title, with a record left by
// an earlier run where a test needs one, and the device's clock moved by
// `clock`; and what the win brings back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "support/DriveRunner.h"
#include "support/PlayRunner.h"
#include "support/SavedRecord.h"

namespace {

using nlohmann::json;
using testing_support::DriveRun;
using testing_support::DriveRunner;

// From the title to the map, as a player goes: the cover, Play, the map's start.
constexpr const char* kToTheMap = "wait 2.5\ntap play\nwait 3\n";
// Two small levels: the first is won with one shot into its top row.
const std::string kDriveLevels = std::string(MORVELINTA_TEST_ASSETS) + "/../tests/fixtures/drive_levels";

// "MM:SS" at the end of a text, in seconds; -1 when there is none.
int SecondsAtEnd(const std::string& text) {
  if (text.size() < 5 || text[text.size() - 3] != ':') return -1;
  return std::stoi(text.substr(text.size() - 5, 2)) * 60 + std::stoi(text.substr(text.size() - 2));
}

int Seconds(const json& state) {
  const std::string text = state.value("countdown", "");
  if (text.size() != 5 || text[2] != ':') return -1;
  return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2));
}

class DriveMapTest : public ::testing::Test {
 protected:
  DriveRun Drive(const std::string& script, std::vector<std::string> args = {}) {
    DriveRun run = runner_.Drive(script, std::move(args));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const auto& a : run.answers) {
      EXPECT_FALSE(a.is_discarded()) << run.out;
      if (!a.is_discarded()) {
        EXPECT_TRUE(a.value("ok", false)) << a;
      }
    }
    return run;
  }
  // A record of an earlier run: lives, the moment the next life counts
  // from (seconds before now on the device), progress and stars.
  void Record(int lives, long long secondsAgo, int levelMax = 0, const std::string& stars = "") {
    testing_support::WriteRecord(runner_.DataDir(),
                                 testing_support::Record(lives, std::time(nullptr) - secondsAgo, levelMax, stars));
  }
  static const json& Button(const json& state, const std::string& id) {
    static const json none;
    const json* b = DriveRunner::Button(state, id);
    return b != nullptr ? *b : none;
  }

  DriveRunner runner_;
};

TEST_F(DriveMapTest, ANewPlayerMeetsTheMapWithLevelOneOpenFiveLivesAndFull) {
  const DriveRun run = Drive(std::string(kToTheMap) + "state\n");
  ASSERT_EQ(run.answers.size(), 4u);
  const json& map = run.answers[3];
  EXPECT_EQ(map["scene"], "map");
  EXPECT_EQ(map["popups"], json::array());
  EXPECT_EQ(map["lives"], 5);
  EXPECT_EQ(map["countdown"], "Full");
  EXPECT_EQ(map["level_max"], 1);
  const json& one = Button(map, "level_1");
  ASSERT_TRUE(one.is_object()) << map;
  EXPECT_EQ(one["text"], "1");
  EXPECT_EQ(one["locked"], false);
  EXPECT_EQ(one["stars"], 0);
  const json& two = Button(map, "level_2");
  ASSERT_TRUE(two.is_object()) << map;
  EXPECT_EQ(two["locked"], true);
  EXPECT_EQ(two["text"], "");
  // The lives and the settings are in reach; the lives show the count.
  EXPECT_EQ(Button(map, "lives")["text"], "5");
  EXPECT_TRUE(Button(map, "settings").is_object());
  // The avatar is on level 1 in view: no indicator.
  EXPECT_FALSE(Button(map, "avatar_indicator").is_object());
  EXPECT_FALSE(map.contains("score"));
}

TEST_F(DriveMapTest, ATapOnALockedLevelOpensNothingAndEscapeAsksWhetherToQuit) {
  const DriveRun run = Drive(std::string(kToTheMap) + "tap level_2\nstate\nkey escape\nwait 0.5\nstate\n");
  ASSERT_EQ(run.answers.size(), 8u);
  EXPECT_EQ(run.answers[4]["scene"], "map");
  EXPECT_EQ(run.answers[4]["popups"], json::array());
  EXPECT_EQ(run.answers[7]["scene"], "map");
  EXPECT_EQ(run.answers[7]["popups"], json::array({"QuitGamePopup"}));
}

TEST_F(DriveMapTest, LivesComeBackOneATimePerLifeAsTheDeviceClockMoves) {
  Record(2, 300);
  const DriveRun run =
      Drive(std::string(kToTheMap) + "state\nclock +600\nwait 0.2\nstate\nclock +1800\nwait 0.2\nstate\n");
  ASSERT_EQ(run.answers.size(), 10u);
  const json& before = run.answers[3];
  EXPECT_EQ(before["lives"], 2);
  EXPECT_EQ(Button(before, "lives")["text"], "2");
  // 300 s of 900 gone (and the few the start took).
  EXPECT_GE(Seconds(before), 590);
  EXPECT_LE(Seconds(before), 600);
  const json& one = run.answers[6];
  EXPECT_EQ(one["lives"], 3);
  EXPECT_EQ(Button(one, "lives")["text"], "3");
  EXPECT_GE(Seconds(one), 885);
  EXPECT_LE(Seconds(one), 900);
  // Two more periods fill the lives; there is no countdown at full.
  const json& full = run.answers[9];
  EXPECT_EQ(full["lives"], 5);
  EXPECT_EQ(full["countdown"], "Full");
}

TEST_F(DriveMapTest, TheCountdownRunsOnTheGameClockAndGivesALifeAtZero) {
  Record(4, 0);
  const DriveRun run = Drive(std::string(kToTheMap) + "state\nwait 600\nstate\nwait 310\nstate\n");
  ASSERT_EQ(run.answers.size(), 8u);
  const int start = Seconds(run.answers[3]);
  EXPECT_GE(start, 890);
  EXPECT_EQ(Seconds(run.answers[5]), start - 600);
  EXPECT_EQ(run.answers[5]["lives"], 4);
  EXPECT_EQ(run.answers[7]["lives"], 5);
  EXPECT_EQ(run.answers[7]["countdown"], "Full");
}

TEST_F(DriveMapTest, ADeviceClockSetBackNeverTakesLivesAndCountsTheNextFromNow) {
  Record(3, 300);
  const DriveRun run = Drive(std::string(kToTheMap) + "clock -5000\nwait 0.2\nstate\nclock +900\nwait 0.2\nstate\n");
  ASSERT_EQ(run.answers.size(), 9u);
  const json& back = run.answers[5];
  EXPECT_EQ(back["lives"], 3);
  // The wait starts again, and is never longer than a life's time.
  EXPECT_GE(Seconds(back), 895);
  EXPECT_LE(Seconds(back), 900);
  EXPECT_EQ(run.answers[8]["lives"], 4);
}

TEST_F(DriveMapTest, LivesEarnedWhileTheGameWasClosedComeAtTheNextStartAndOnlyOnce) {
  Record(1, 0);
  // The first run sees one life and leaves; the device's clock then moves on
  // by two lives' time and a third before the map opens again.
  const DriveRun first = Drive(std::string(kToTheMap) + "state\nquit\n");
  ASSERT_EQ(first.answers.size(), 5u);
  EXPECT_EQ(first.answers[3]["lives"], 1);
  const DriveRun second = Drive("clock +2100\n" + std::string(kToTheMap) + "state\n");
  ASSERT_EQ(second.answers.size(), 5u);
  EXPECT_EQ(second.answers[4]["lives"], 3);
  EXPECT_GE(Seconds(second.answers[4]), 590);
  EXPECT_LE(Seconds(second.answers[4]), 600);
  // The record took them: a third start on the same clock gives none again.
  const DriveRun third = Drive(std::string(kToTheMap) + "state\n");
  EXPECT_EQ(third.answers[3]["lives"], 3);
}

TEST_F(DriveMapTest, ADeviceTimeMakesTheCountdownAndThePictureTheSameOnEveryRun) {
  // A moment days before any run of this test: on the system's clock every
  // life of the record below would long be back.
  constexpr std::time_t kStart = 1'798'000'000;
  const std::string start = std::to_string(kStart);
  // Two devices, each with the same record: four lives, the fifth counting
  // from 300 s before the start.
  DriveRunner devices[2];
  std::string pictures[2];
  for (int i = 0; i < 2; ++i) {
    testing_support::WriteRecord(devices[i].DataDir(), testing_support::Record(4, kStart - 300));
    const std::string file = (devices[i].Folder().Path() / "map.png").string();
    const DriveRun run = devices[i].Drive(std::string(kToTheMap) + "state\nscreenshot " + file + "\n",
                                          {"--seed", "3", "--device-time", start});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.answers.size(), 5u) << run.out;
    EXPECT_EQ(run.answers[4].value("ok", false), true) << run.answers[4];
    // 900 s a life, 300 gone before the start and the 5 whole seconds of the
    // way to the map: exactly, whenever the test runs.
    EXPECT_EQ(run.answers[3]["lives"], 4);
    EXPECT_EQ(run.answers[3]["countdown"], "09:55");
    pictures[i] = testing_support::ReadFile(file);
  }
  ASSERT_FALSE(pictures[0].empty());
  EXPECT_TRUE(pictures[0] == pictures[1]) << "two runs of the same seed and device time drew the map differently";
  // Without it the device's clock is the system's, on which the record is old.
  testing_support::WriteRecord(runner_.DataDir(), testing_support::Record(4, kStart - 300));
  const DriveRun now = Drive(std::string(kToTheMap) + "state\n");
  ASSERT_EQ(now.answers.size(), 4u);
  EXPECT_EQ(now.answers[3]["lives"], 5);
  EXPECT_EQ(now.answers[3]["countdown"], "Full");
}

TEST_F(DriveMapTest, MidCampaignTheAvatarStandsOnTheHighestLevelWithTheStarsBelow) {
  // 57 levels won with 3, 1, 2, 3, ... stars; level 58 is the next.
  Record(5, 0, 57, "312");
  const DriveRun run = Drive(std::string(kToTheMap) + "state\n");
  const json& map = run.answers[3];
  EXPECT_EQ(map["level_max"], 58);
  const json& next = Button(map, "level_58");
  ASSERT_TRUE(next.is_object()) << map;
  EXPECT_EQ(next["locked"], false);
  EXPECT_EQ(next["stars"], 0);
  EXPECT_EQ(Button(map, "level_59")["locked"], true);
  EXPECT_EQ(Button(map, "level_57")["stars"], 2);  // level index 56: '2'
  EXPECT_EQ(Button(map, "level_56")["stars"], 1);  // index 55: '1'
  EXPECT_EQ(Button(map, "level_55")["stars"], 3);  // index 54: '3'
  EXPECT_EQ(Button(map, "level_56")["text"], "56");
  EXPECT_FALSE(Button(map, "level_1").is_object()) << "far below the view";
}

TEST_F(DriveMapTest, DraggingScrollsTheMapAndTheIndicatorBringsTheAvatarBack) {
  const DriveRun run = Drive(std::string(kToTheMap) +
                             "drag 270 200 270 860 0.4\nwait 2\nstate\ndrag 270 200 270 860 0.4\nwait 2\nstate\n"
                             "tap avatar_indicator\nwait 1.5\nstate\n");
  ASSERT_EQ(run.answers.size(), 12u);
  const json& up = run.answers[8];
  // Two finger-pulls down the screen show the levels above; level 1 is gone.
  EXPECT_FALSE(Button(up, "level_1").is_object()) << up;
  bool higher = false;
  for (const auto& b : up["buttons"]) {
    const std::string id = b["id"];
    if (id.rfind("level_", 0) == 0 && std::stoi(id.substr(6)) > 15) higher = true;
  }
  EXPECT_TRUE(higher) << up;
  // The avatar is below the view: the indicator at the bottom edge takes it back.
  const json& indicator = Button(up, "avatar_indicator");
  ASSERT_TRUE(indicator.is_object()) << up;
  EXPECT_GT(indicator["y"].get<double>(), 800.0);
  const json& back = run.answers[11];
  EXPECT_TRUE(Button(back, "level_1").is_object()) << back;
  EXPECT_FALSE(Button(back, "avatar_indicator").is_object());
}

TEST_F(DriveMapTest, LevelButtonsAScrollBeganOnKeepTheirSizeOnEveryPageAndBackAtTheAvatar) {
  // Pulls that begin high on the screen, on a level button as often as not.
  std::string script = std::string(kToTheMap) + "state\n";
  constexpr std::size_t kPulls = 6;
  for (std::size_t i = 0; i < kPulls; ++i) script += "drag 270 150 270 900 0.2\nwait 2\nstate\n";
  script += "tap avatar_indicator\nwait 3\nstate\n";
  const DriveRun run = Drive(script, {"--size", "540x960"});
  ASSERT_EQ(run.answers.size(), 4u + 3u * kPulls + 3u);
  const json& first = Button(run.answers[3], "level_1");
  ASSERT_TRUE(first.is_object()) << run.answers[3];
  const double width = first["w"].get<double>();
  const double height = first["h"].get<double>();
  int seen = 0;
  for (std::size_t i = 3; i < run.answers.size(); ++i) {
    if (!run.answers[i].contains("buttons")) continue;
    for (const auto& b : run.answers[i]["buttons"]) {
      const std::string id = b["id"];
      if (id.rfind("level_", 0) != 0) continue;
      ++seen;
      EXPECT_NEAR(b["w"].get<double>(), width, 0.05) << id << " in answer " << i;
      EXPECT_NEAR(b["h"].get<double>(), height, 0.05) << id << " in answer " << i;
    }
  }
  EXPECT_GT(seen, 50);
  EXPECT_TRUE(Button(run.answers.back(), "level_1").is_object()) << run.answers.back();
}

TEST_F(DriveMapTest, AtTheTopTheWalkEndsAboveLevelOneThousandAndTheMapScrollsNoFurther) {
  // Every level open: the map opens by level 1000, a little under its top.
  Record(5, 0, 999);
  std::string script = std::string(kToTheMap) + "state\n";
  constexpr std::size_t kPulls = 3;
  for (std::size_t i = 0; i < kPulls; ++i) script += "drag 270 200 270 860 0.2\nwait 2\nstate\n";
  const DriveRun run = Drive(script, {"--size", "540x960"});
  ASSERT_EQ(run.answers.size(), 4u + 3u * kPulls);
  int highest = 0;
  for (const auto& a : run.answers) {
    if (!a.contains("buttons")) continue;
    for (const auto& b : a["buttons"]) {
      const std::string id = b["id"];
      if (id.rfind("level_", 0) == 0) highest = std::max(highest, std::stoi(id.substr(6)));
    }
  }
  EXPECT_EQ(highest, 1000) << "the last level button is level 1000";
  // The first pull reaches the top; the next ones move nothing.
  const json& top = run.answers[6];
  const json& last = run.answers.back();
  const json& level1000 = Button(top, "level_1000");
  ASSERT_TRUE(level1000.is_object()) << top;
  EXPECT_EQ(level1000["text"], "1000");
  EXPECT_EQ(level1000["locked"], false);
  EXPECT_EQ(Button(last, "level_1000"), level1000) << "the map stops at its top";
  EXPECT_EQ(Button(run.answers[9], "level_1000"), level1000);
  // There the end of the world fills the view's top, down to the last page,
  // with every level button below it.
  ASSERT_TRUE(top.contains("world_end")) << top;
  EXPECT_EQ(top["world_end"]["top"], 0.0);
  const double bottom = top["world_end"]["bottom"].get<double>();
  EXPECT_NEAR(bottom, 800.0 * 960.0 / 1280.0, 0.5) << "800 layout units at 540x960";
  for (const auto& b : top["buttons"]) {
    const std::string id = b["id"];
    if (id.rfind("level_", 0) == 0) {
      EXPECT_GT(b["y"].get<double>(), bottom) << id;
    }
  }
  EXPECT_EQ(last["world_end"], top["world_end"]);
  // Where the map opened, by level 1000, the end shows but not yet in full.
  ASSERT_TRUE(run.answers[3].contains("world_end")) << run.answers[3];
  EXPECT_LT(run.answers[3]["world_end"]["top"].get<double>(), 0.0);
}

TEST_F(DriveMapTest, AtTheStartTheEndOfTheWorldIsFarOutOfView) {
  const DriveRun run = Drive(std::string(kToTheMap) + "state\n");
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_FALSE(run.answers[3].contains("world_end")) << run.answers[3];
  EXPECT_TRUE(Button(run.answers[3], "level_1").is_object()) << run.answers[3];
}

TEST_F(DriveMapTest, TappingAnOpenLevelOpensItsPopup) {
  const DriveRun run = Drive(std::string(kToTheMap) + "tap level_1\nwait 0.5\nstate\n");
  ASSERT_EQ(run.answers.size(), 6u);
  EXPECT_EQ(run.answers[5]["popups"], json::array({"LevelPopup"}));
  EXPECT_TRUE(Button(run.answers[5], "play").is_object()) << run.answers[5];
  EXPECT_FALSE(Button(run.answers[5], "level_1").is_object()) << "the map is behind the popup";
}

TEST_F(DriveMapTest, ARecordFromBeforeTheMapStillLoadsWithItsProgress) {
  // As an earlier version kept it: plain JSON, the levels' list only as long
  // as the player had come, and no other state.
  game::SaveLoadData old = testing_support::Record(4, std::time(nullptr) - 100, 12, "2");
  old.LevelInformations.resize(12);
  const std::string text = game::SaveLoadData::ToJson(old);
  engine::KeyValueStore store(runner_.DataDir());
  store.SetString(game::Constants::FILE_SAVE_NAME, text);
  store.SetString(game::Constants::FILE_SAVE_HASH, game::SaveLoadData::Digest(text, 12));
  ASSERT_TRUE(store.Save());
  const DriveRun run = Drive(std::string(kToTheMap) + "state\n");
  const json& map = run.answers[3];
  EXPECT_EQ(map["scene"], "map");
  EXPECT_EQ(map["level_max"], 13);
  EXPECT_EQ(map["lives"], 4);
  EXPECT_EQ(Button(map, "level_12")["stars"], 2);
  EXPECT_EQ(Button(map, "level_13")["locked"], false);
  EXPECT_EQ(Button(map, "level_14")["locked"], true);
  EXPECT_EQ(Button(map, "level_15")["stars"], 0) << "past the old list: filled in, never won";
}

// What the popup on top says beside its buttons.
std::vector<std::string> Texts(const json& state) {
  std::vector<std::string> texts;
  for (const json& t : state.value("popup_texts", json::array())) texts.push_back(t);
  return texts;
}
bool Says(const json& state, const std::string& text) {
  const std::vector<std::string> texts = Texts(state);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
// The popup's line that begins so, or nothing.
std::string LineFrom(const json& state, const std::string& start) {
  for (const std::string& t : Texts(state)) {
    if (t.rfind(start, 0) == 0) return t;
  }
  return {};
}

TEST_F(DriveMapTest, TheWinSaysWhatTheLevelsGoalBroughtHome) {
  struct Case {
    const char* goal;
    int level;  // as the player counts
    const char* says;
    const char* saysNot;
  };
  const Case cases[] = {
      {"pups", 1, "The pups you rescued", "The diamonds you collected"},
      {"diamonds", 6, "The diamonds you collected", "The pups you rescued"},
  };
  for (const Case& c : cases) {
    std::string levels = kDriveLevels;
    if (c.level == 6) {
      const std::filesystem::path dir = runner_.Folder().Path() / "diamond_levels";
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(testing_support::FixtureLevel("diamond_win.json"), dir / "level_5.json",
                                 std::filesystem::copy_options::overwrite_existing);
      levels = dir.string();
    }
    Record(5, 0, c.level - 1);
    const std::string picture = (runner_.Folder().Path() / (std::string("win_") + c.goal + ".png")).string();
    const DriveRun run = Drive(std::string(kToTheMap) + "tap level_" + std::to_string(c.level) +
                                   "\nwait 0.5\ntap play\nwait 9\nstate\nshoot 270 200\nwait 12\nstate\n"
                                   "screenshot " +
                                   picture + "\nquit\n",
                               {"--levels", levels, "--size", "540x960"});
    ASSERT_EQ(run.answers.size(), 13u) << c.goal << ": " << run.out;
    ASSERT_EQ(run.answers[7]["level"], c.level) << c.goal << ": " << run.err;
    const json& won = run.answers[10];
    ASSERT_EQ(won["popups"], json::array({"LevelCompletePopup"})) << c.goal << ": " << won;
    EXPECT_TRUE(Says(won, c.says)) << c.goal << ": " << won["popup_texts"];
    EXPECT_FALSE(Says(won, c.saysNot)) << c.goal << ": " << won["popup_texts"];
  }
}

TEST_F(DriveMapTest, ALevelsPopupShowsTheBestScoreOnceTheLevelIsPassed) {
  // Levels 1 to 3 won with 2, 1 and 3 stars (best scores 3000, 2000, 4000); level 4 is next.
  Record(5, 0, 3, "213");
  const DriveRun run = Drive(std::string(kToTheMap) +
                             "tap level_3\nwait 0.5\nstate\nkey escape\nwait 0.5\ntap level_4\nwait 0.5\nstate\n"
                             "quit\n");
  ASSERT_EQ(run.answers.size(), 12u) << run.out;
  const json& passed = run.answers[5];
  ASSERT_EQ(passed["popups"], json::array({"LevelPopup"})) << passed;
  EXPECT_TRUE(Says(passed, "Level 3")) << passed["popup_texts"];
  EXPECT_TRUE(Says(passed, "Best score: 4000")) << passed["popup_texts"];
  const json& next = run.answers[10];
  ASSERT_EQ(next["popups"], json::array({"LevelPopup"})) << next;
  EXPECT_TRUE(Says(next, "Level 4")) << next["popup_texts"];
  EXPECT_EQ(LineFrom(next, "Best score"), "") << "a level never passed has no best score";
}

TEST_F(DriveMapTest, WithNoLivesTheLivesPopupSaysWhenTheNextLifeComesAndCountsDown) {
  Record(0, 100);
  const DriveRun run =
      Drive(std::string(kToTheMap) + "tap level_1\nwait 0.5\ntap play\nwait 0.5\nstate\nwait 30\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 11u) << run.out;
  const json& empty = run.answers[7];
  ASSERT_EQ(empty["popups"].back(), "MoreLifePopup") << empty;
  EXPECT_EQ(empty["lives"], 0);
  const std::string line = LineFrom(empty, "Next life in ");
  ASSERT_FALSE(line.empty()) << empty["popup_texts"];
  // The map's own countdown, to the second the frame may have moved on.
  const int shown = SecondsAtEnd(line);
  const int map = SecondsAtEnd(empty["countdown"]);
  ASSERT_GT(map, 0) << empty;
  EXPECT_LE(std::abs(shown - map), 1) << line << " against " << empty["countdown"];
  const std::string later = LineFrom(run.answers[9], "Next life in ");
  EXPECT_LE(std::abs(SecondsAtEnd(later) - (shown - 30)), 1) << later << " 30 s after " << line;
}

TEST_F(DriveMapTest, EscapeOnTheTitleDoesNothingAndPlayStillOpensTheMap) {
  // The back key has no meaning on the title: nothing opens and the game goes on.
  const DriveRun run = Drive("wait 2.5\nkey escape\nwait 0.5\nstate\ntap play\nwait 3\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 8u) << run.out;
  EXPECT_EQ(run.answers[3]["scene"], "title");
  EXPECT_EQ(run.answers[3]["popups"], json::array());
  EXPECT_NE(DriveRunner::Button(run.answers[3], "play"), nullptr) << run.answers[3];
  EXPECT_EQ(run.answers[6]["scene"], "map");
}

// The indicator's rectangle against a button's, in window pixels.
bool Overlap(const json& a, const json& b) {
  const double ax = a["x"], ay = a["y"], aw = a["w"], ah = a["h"];
  const double bx = b["x"], by = b["y"], bw = b["w"], bh = b["h"];
  return std::abs(ax - bx) * 2.0 < aw + bw && std::abs(ay - by) * 2.0 < ah + bh;
}

TEST_F(DriveMapTest, TheEdgeIndicatorStandsAtTheEdgeTowardsTheAvatarClearOfEveryLevel) {
  struct Case {
    const char* where;
    int levelMax;
    const char* drag;  // which way the finger pulls the map
    bool below;        // the avatar is below the view
  };
  const Case cases[] = {
      {"the avatar below", 0, "drag 270 300 270 700 0.3", true},
      {"the avatar above", 57, "drag 270 700 270 300 0.3", false},
  };
  for (const Case& c : cases) {
    Record(5, 0, c.levelMax, "3");
    const DriveRun run = Drive(std::string(kToTheMap) + c.drag + "\nwait 1.5\nstate\nquit\n", {"--size", "540x960"});
    ASSERT_EQ(run.answers.size(), 7u) << c.where << ": " << run.out;
    const json& map = run.answers[5];
    const json* indicator = DriveRunner::Button(map, "avatar_indicator");
    ASSERT_NE(indicator, nullptr) << c.where << ": " << map;
    int levels = 0;
    for (const json& b : map["buttons"]) {
      const std::string id = b["id"];
      if (id.rfind("level_", 0) != 0) continue;
      ++levels;
      EXPECT_FALSE(Overlap(*indicator, b)) << c.where << ": the indicator is over " << id;
      EXPECT_LT((*indicator)["w"].get<double>(), b["w"].get<double>()) << c.where;
    }
    EXPECT_GT(levels, 3) << c.where;
    const double top = (*indicator)["y"].get<double>() - (*indicator)["h"].get<double>() / 2.0;
    const double bottom = (*indicator)["y"].get<double>() + (*indicator)["h"].get<double>() / 2.0;
    const json* settings = DriveRunner::Button(map, "settings");
    ASSERT_NE(settings, nullptr) << map;
    // The settings button sits in the middle of the map's bar, which hangs from the top.
    const double bar = 2.0 * (*settings)["y"].get<double>();
    if (c.below) {
      EXPECT_GT(bottom, 960.0 * 0.8) << c.where << ": at the bottom edge";
    } else {
      EXPECT_GE(top, bar - 1.0) << c.where << ": under the bar, where a tap reaches it";
      EXPECT_LT(top, bar + 40.0) << c.where << ": at the top edge";
    }
  }
}

}  // namespace
