// The settings, the quit question and the two tutorials as a player meets
// them: the real binary's `drive`, commands in, one JSON answer a line out.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/store/KeyValueStore.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "support/DriveRunner.h"
#include "support/PlayRunner.h"

namespace {

using nlohmann::json;
using testing_support::DriveRun;
using testing_support::DriveRunner;

// From the title to the highest unlocked level, once its opening has
// played: the loading cover, the map, the level's button and its popup's
// Play, the camera's sweep and the mission: seven commands, seven answers.

// From the title to the map, as a player goes: the cover, Play, the map's start.
constexpr const char* kToTheMap = "wait 2.5\ntap play\nwait 3\n";

// Each test writes a script of newline-separated commands, passes it to Drive, and checks the
// parsed answers by position. An answer's index is its command's index, counted from 0, so adding
// or removing a command shifts all the numbers after it. ToTheLevel takes up answers 0 to 6 and
// kToTheMap answers 0 to 2. GoogleTest builds a new fixture for each test, so no state is carried
// in these fields from one test to the next.
class DriveSettingsTest : public ::testing::Test {
 protected:
  // Runs the script and checks what holds for any run: exit code 0 and answers that parse. Calls
  // within one test go through the same runner_, which is what lets a second call stand for a
  // restart on the same device.
  DriveRun Drive(const std::string& script, std::vector<std::string> args = {}) {
    DriveRun run = runner_.Drive(script, std::move(args));
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks need a function returning void.
    // A bad run is therefore still handed back, so callers assert the number of answers before
    // they index into them.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // An answer that could not be parsed is a discarded json value. Naming its index here points
    // at the command at fault before a later field lookup fails on it.
    for (std::size_t i = 0; i < run.answers.size(); ++i) {
      EXPECT_FALSE(run.answers[i].is_discarded()) << "answer " << i << " is not JSON:\n" << run.out;
    }
    return run;
  }
  // The device of a player who has come as far as this level (0-based).
  void ReachedLevel(int level) {
    // ToTheLevel reads this to pick the button to tap, so call ReachedLevel before building the
    // script. Otherwise the script taps level_1.
    reached_ = level;
    game::SaveLoadData record = game::SaveLoadData::Fresh();
    record.CurrentLevelMax = level;
    const std::string text = game::SaveLoadData::ToJson(record);
    engine::KeyValueStore store(runner_.DataDir());
    // The record is stored as Base64, but the digest below is taken over the plain JSON text
    // together with the level. Both must come from the same text and level, so change them
    // together.
    store.SetString(game::Constants::FILE_SAVE_NAME, engine::Base64::Encode(text));
    store.SetString(game::Constants::FILE_SAVE_HASH, game::SaveLoadData::Digest(text, level));
    // A failed ASSERT leaves only this helper; the calling test carries on with its own steps.
    ASSERT_TRUE(store.Save());
  }
  static std::vector<std::string> Ids(const json& state) {
    std::vector<std::string> ids;
    for (const json& b : state["buttons"]) ids.push_back(b["id"]);
    return ids;
  }
  static bool Has(const json& state, const char* id) { return DriveRunner::Button(state, id) != nullptr; }
  // Buttons are numbered from 1 while reached_ counts from 0: after ReachedLevel(2) the script
  // taps level_3. The last wait is long enough for the opening and the mission to pass, so the
  // next command meets the level itself or its tutorial.
  std::string ToTheLevel() const {
    return "wait 2.5\ntap play\nwait 3\ntap level_" + std::to_string(reached_ + 1) + "\nwait 0.5\ntap play\nwait 9\n";
  }

  // Holds the data folder that ReachedLevel writes to, and must be the same object for all runs of
  // a test that share a device.
  DriveRunner runner_;
  // Counted from 0; the default of 0 makes ToTheLevel open level_1 when no progress has been
  // written.
  int reached_ = 0;
};

TEST_F(DriveSettingsTest, SoundTurnedOffInTheSettingsIsSavedAndSurvivesARestart) {
  const DriveRun first = Drive(ToTheLevel() + "tap settings\nwait 0.5\nstate\ntap sound\nstate\nwait 0.5\nquit\n");
  // Seven answers from ToTheLevel and seven from the commands after it, quit included, make 14.
  // The first state is thus answer 9 and the one after the tap on sound answer 11.
  ASSERT_EQ(first.answers.size(), 14u) << first.out;
  const json& before = first.answers[9];
  EXPECT_EQ(before["popups"], json::array({"SettingPopup"}));
  EXPECT_EQ(before["sound"], true);
  EXPECT_EQ(first.answers[10]["tapped"], "sound");
  EXPECT_EQ(first.answers[11]["sound"], false);
  EXPECT_EQ(first.answers[11]["music"], true) << "only the sound switch moved";

  // The program started again on the same device.
  const DriveRun second = Drive("state\n" + ToTheLevel() + "tap settings\nwait 0.5\nstate\nquit\n");
  // The leading state moves everything along by one, so the state with the settings open is answer
  // 10. At least 11 answers are needed to read it.
  ASSERT_GE(second.answers.size(), 11u) << second.out;
  // Read before any tap, so the value can only have come from what the first run saved.
  EXPECT_EQ(second.answers[0]["sound"], false);
  EXPECT_EQ(second.answers[10]["popups"], json::array({"SettingPopup"}));
  EXPECT_EQ(second.answers[10]["sound"], false);
}

TEST_F(DriveSettingsTest, TheSettingsFromALevelOfferReplayAndHomeButNoQuit) {
  const DriveRun run = Drive(ToTheLevel() +
                             "tap settings\nwait 0.5\nstate\nkey escape\nwait 0.2\n"
                             "state\nkey escape\nwait 0.5\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 17u) << run.out;
  const json& settings = run.answers[9];
  ASSERT_EQ(settings["scene"], "level");
  for (const char* id : {"sound", "music", "policy", "rate", "replay", "home", "close"}) {
    EXPECT_TRUE(Has(settings, id)) << id << " in " << settings;
  }
  EXPECT_FALSE(Has(settings, "quit"));
  // The back key closes them, and in a running level opens them again.
  EXPECT_EQ(run.answers[12]["popups"], json::array());
  EXPECT_EQ(run.answers[15]["popups"], json::array({"SettingPopup"}));
}

TEST_F(DriveSettingsTest, TheThirdLevelsTutorialBlocksTapsUntilItsFocusEndsThenATapSwaps) {
  // Level index 2 is the third level, which the state reports as 3.
  ReachedLevel(2);
  const DriveRun run = Drive(ToTheLevel() +
                             "state\ntap got_it\nstate\nwait 0.3\ntap focus\nwait 0.3\nstate\n"
                             "wait 0.6\ntap focus\nwait 0.6\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 19u) << run.out;
  const json& explained = run.answers[7];
  ASSERT_EQ(explained["level"], 3);
  EXPECT_EQ(explained["popups"], json::array({"TutorialPopup"}));
  EXPECT_TRUE(Has(explained, "got_it"));
  EXPECT_FALSE(Has(explained, "SwapButton")) << "the tutorial covers the game";
  EXPECT_EQ(run.answers[8]["tapped"], "got_it");
  const json& focusing = run.answers[9];
  EXPECT_TRUE(Has(focusing, "focus"));
  // Kept as the order before the swap, for the two comparisons below. They read entries 0 and 1,
  // hence the check for at least two.
  const json queue = focusing["queue"];
  ASSERT_GE(queue.size(), 2u);

  // Mid-focus the tap is taken but does nothing.
  EXPECT_EQ(run.answers[11]["tapped"], "focus");
  const json& still = run.answers[13];
  EXPECT_EQ(still["popups"], json::array({"TutorialPopup"}));
  EXPECT_EQ(still["queue"], queue);

  // Once the focus has settled, the tap swaps the bubbles and the tutorial closes.
  EXPECT_EQ(run.answers[15]["tapped"], "focus");
  const json& after = run.answers[17];
  EXPECT_EQ(after["popups"], json::array());
  EXPECT_EQ(after["queue"][0], queue[1]);
  EXPECT_EQ(after["queue"][1], queue[0]);
}

TEST_F(DriveSettingsTest, TheThirdLevelsTutorialIsLeftFromItsDescriptionBySkipOrTheBackKey) {
  // Each way out, from the box that explains the swap; the queue stays as it was.
  for (const char* leave : {"tap skip", "key escape"}) {
    // Written anew on each pass, so the second way out starts from the same saved progress as the
    // first.
    ReachedLevel(2);
    const DriveRun run = Drive(ToTheLevel() + "state\n" + leave + "\nwait 0.3\nstate\nquit\n");
    ASSERT_EQ(run.answers.size(), 12u) << leave << ": " << run.out;
    const json& explained = run.answers[7];
    ASSERT_EQ(explained["popups"], json::array({"TutorialPopup"})) << leave;
    EXPECT_TRUE(Has(explained, "got_it")) << leave;
    EXPECT_TRUE(Has(explained, "skip")) << leave << ": a way out is offered on the box";
    const json& after = run.answers[10];
    EXPECT_EQ(after["popups"], json::array()) << leave << " left the tutorial";
    EXPECT_EQ(after["queue"], explained["queue"]) << leave << " swapped nothing";
    EXPECT_EQ(after["ready"], true) << leave;
  }
}

TEST_F(DriveSettingsTest, TheTutorialsSkipIsHiddenWhileItsFocusShrinksAndWorksOnceItShows) {
  ReachedLevel(2);
  // The states are taken 0.3, 0.4 and 1.4 seconds after got_it: two while the focus shrinks, with
  // the back key pressed between them, and one after it has settled.
  const DriveRun run = Drive(ToTheLevel() +
                             "tap got_it\nwait 0.3\nstate\nkey escape\nwait 0.1\nstate\n"
                             "wait 1\nstate\ntap skip\nwait 0.3\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 19u) << run.out;
  const json& shrinking = run.answers[9];
  ASSERT_EQ(shrinking["popups"], json::array({"TutorialPopup"}));
  EXPECT_FALSE(Has(shrinking, "skip")) << "no skip is shown while it would do nothing";
  EXPECT_EQ(run.answers[12]["popups"], json::array({"TutorialPopup"})) << "nor does the back key count then";
  const json& settled = run.answers[14];
  EXPECT_TRUE(Has(settled, "skip")) << settled;
  const json& skipped = run.answers[17];
  EXPECT_EQ(skipped["popups"], json::array());
  EXPECT_EQ(skipped["queue"], settled["queue"]) << "skip is not the swap";
}

TEST_F(DriveSettingsTest, TheSixteenthLevelsTutorialTapThrowsTheHelpersBooster) {
  // The helper's first level, as the levels of the game may not reach it yet.
  const std::filesystem::path levels = runner_.Folder().Path() / "levels";
  std::filesystem::create_directories(levels);
  // Level files are numbered from 0, so level_15.json is the one the state reports as level 16.
  // The folder takes effect only through the --levels argument passed to Drive.
  std::filesystem::copy_file(testing_support::FixtureLevel("helper_level.json"), levels / "level_15.json");
  ReachedLevel(15);
  // There is no got_it to tap here. The 1.1 second wait lets the focus settle before the tap, and
  // the 1.5 seconds after it give the throw time to load the ball.
  const DriveRun run =
      Drive(ToTheLevel() + "state\nwait 1.1\ntap focus\nwait 1.5\nstate\nquit\n", {"--levels", levels.string()});
  ASSERT_EQ(run.answers.size(), 13u) << run.out;
  const json& pointing = run.answers[7];
  ASSERT_EQ(pointing["level"], 16) << run.err;
  EXPECT_EQ(pointing["popups"], json::array({"TutorialPopup"}));
  EXPECT_FALSE(Has(pointing, "got_it")) << "it focuses at once";
  EXPECT_TRUE(Has(pointing, "focus"));
  EXPECT_EQ(run.answers[9]["tapped"], "focus");
  const json& thrown = run.answers[11];
  EXPECT_EQ(thrown["popups"], json::array());
  EXPECT_EQ(thrown["queue"][0], game::BehaviourDictionary::TYPE_FIRE) << "the helper's free fire ball is loaded";
}

TEST_F(DriveSettingsTest, TheSixteenthLevelsFocusStaysOnTheScreenOfEveryShape) {
  // The helper stands near the screen's lower right corner: its focus moves
  // in until all of it shows.
  const std::filesystem::path levels = runner_.Folder().Path() / "levels";
  std::filesystem::create_directories(levels);
  std::filesystem::copy_file(testing_support::FixtureLevel("helper_level.json"), levels / "level_15.json");
  ReachedLevel(15);
  struct Screen {
    const char* size;
    float width, height;
  };
  // The size is given twice, as text for the --size argument and as numbers for the bounds below;
  // keep the two in step. The shapes run from tall and narrow to wider than high.
  for (const Screen screen : {Screen{"540x960", 540, 960}, Screen{"540x1200", 540, 1200}, Screen{"768x1024", 768, 1024},
                              Screen{"960x540", 960, 540}}) {
    const DriveRun run =
        Drive(ToTheLevel() + "wait 1.1\nstate\nquit\n", {"--levels", levels.string(), "--size", screen.size});
    ASSERT_EQ(run.answers.size(), 10u) << screen.size << "\n" << run.out;
    const json& settled = run.answers[8];
    ASSERT_EQ(settled["popups"], json::array({"TutorialPopup"})) << screen.size;
    const json* focus = DriveRunner::Button(settled, "focus");
    ASSERT_NE(focus, nullptr) << screen.size << ": " << settled;
    // x and y are the middle of the button, so its edges lie half a width or height away. On a 540
    // wide screen a focus 200 wide must have x between 100 and 440, give or take the 0.1 allowed
    // for rounding.
    const float x = (*focus)["x"], y = (*focus)["y"], w = (*focus)["w"], h = (*focus)["h"];
    // Without this, a focus shrunk to almost nothing would pass the four edge checks.
    EXPECT_GT(w, 100.0f) << screen.size << ": the focus keeps its size";
    EXPECT_GE(x - w / 2.0f, -0.1f) << screen.size;
    EXPECT_LE(x + w / 2.0f, screen.width + 0.1f) << screen.size;
    EXPECT_GE(y - h / 2.0f, -0.1f) << screen.size;
    EXPECT_LE(y + h / 2.0f, screen.height + 0.1f) << screen.size;
  }
}

TEST_F(DriveSettingsTest, SettingsOpenedDuringTheOpeningStayOnTopAndTheMissionWaitsForThemToClose) {
  ReachedLevel(2);
  // Settings tapped while the camera still sweeps down to the cannon.
  const DriveRun run = Drive(
      "wait 2.5\ntap play\nwait 3\ntap level_3\nwait 0.5\ntap play\nwait 4.5\ntap settings\nwait 0.5\n"
      "state\nwait 5\nstate\nkey escape\nwait 0.3\nstate\nwait 4\nstate\n"
      "tap got_it\nwait 1.2\ntap focus\nwait 1\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 23u) << run.out;
  EXPECT_EQ(run.answers[7]["tapped"], "settings") << run.answers[7];
  EXPECT_EQ(run.answers[9]["popups"], json::array({"SettingPopup"}));
  // Taken 5 seconds after the previous state, long enough for the opening to end beneath the
  // settings.
  const json& after = run.answers[11];
  EXPECT_EQ(after["popups"], json::array({"SettingPopup"})) << "the opening has ended; the mission waits";
  EXPECT_TRUE(Has(after, "close"));
  EXPECT_EQ(after["ready"], false);
  // Closed, the mission shows, then the tutorial.
  EXPECT_EQ(run.answers[14]["popups"], json::array({"MissionPopup"}));
  EXPECT_EQ(run.answers[16]["popups"], json::array({"TutorialPopup"}));
  // Done with, nothing comes back.
  EXPECT_EQ(run.answers[17]["tapped"], "got_it");
  EXPECT_EQ(run.answers[19]["tapped"], "focus");
  EXPECT_EQ(run.answers[21]["popups"], json::array());
}

TEST_F(DriveSettingsTest, SoundTurnedOffInTheMapsSettingsIsSavedAndSurvivesARestart) {
  const DriveRun first = Drive(std::string(kToTheMap) + "tap settings\nwait 0.5\nstate\ntap sound\nstate\nquit\n");
  // Three answers to reach the map and six more make 9, so the states are answers 5 and 7.
  ASSERT_EQ(first.answers.size(), 9u) << first.out;
  const json& settings = first.answers[5];
  ASSERT_EQ(settings["scene"], "map");
  EXPECT_EQ(settings["popups"], json::array({"SettingPopup"}));
  EXPECT_EQ(settings["sound"], true);
  EXPECT_EQ(first.answers[7]["sound"], false);
  EXPECT_EQ(first.answers[7]["music"], true);

  const DriveRun second = Drive("state\n" + std::string(kToTheMap) + "tap settings\nwait 0.5\nstate\nquit\n");
  ASSERT_EQ(second.answers.size(), 8u) << second.out;
  EXPECT_EQ(second.answers[0]["sound"], false) << "the switch came back off";
  EXPECT_EQ(second.answers[6]["sound"], false);
}

TEST_F(DriveSettingsTest, TheMapsSettingsOfferQuitOnlyWhichAsksAndThenEndsTheProgram) {
  // Both taps use the id quit: the first is the button in the settings, the second the one in the
  // question that replaced them. Of the 12 commands, the 3 to the map and the next 7 are answered,
  // which gives 10.
  const DriveRun run = Drive(std::string(kToTheMap) +
                             "tap settings\nwait 0.5\nstate\ntap quit\nwait 0.5\nstate\ntap quit\nstate\nstate\n");
  // The program ends with the second quit: the states after it get no answer.
  ASSERT_EQ(run.answers.size(), 10u) << run.out;
  const json& settings = run.answers[5];
  ASSERT_EQ(settings["scene"], "map");
  for (const char* id : {"sound", "music", "policy", "rate", "quit", "close"}) {
    EXPECT_TRUE(Has(settings, id)) << id << " in " << settings;
  }
  EXPECT_FALSE(Has(settings, "replay"));
  EXPECT_FALSE(Has(settings, "home"));
  const json& asked = run.answers[8];
  EXPECT_EQ(asked["popups"], json::array({"QuitGamePopup"})) << "the settings closed for the question";
  EXPECT_TRUE(Has(asked, "stay"));
  EXPECT_EQ(run.answers[9]["tapped"], "quit");
}

TEST_F(DriveSettingsTest, EscapeOnTheMapAsksWhetherToQuitAndStayKeepsTheMap) {
  // The question is opened twice, to try both replies: stay, after which the map is shown without
  // popups, then quit. The last state comes after the end of the program, so 12 commands give 11
  // answers.
  const DriveRun run = Drive(std::string(kToTheMap) +
                             "key escape\nwait 0.3\nstate\ntap stay\nstate\n"
                             "key escape\nwait 0.3\ntap quit\nstate\n");
  ASSERT_EQ(run.answers.size(), 11u) << run.out;
  EXPECT_EQ(run.answers[5]["scene"], "map");
  EXPECT_EQ(run.answers[5]["popups"], json::array({"QuitGamePopup"}));
  EXPECT_EQ(run.answers[7]["scene"], "map");
  EXPECT_EQ(run.answers[7]["popups"], json::array());
  EXPECT_EQ(run.answers[10]["tapped"], "quit");
}

TEST_F(DriveSettingsTest, HomeFromALevelsSettingsReturnsToTheMapWithTheLifeItsPlaySpent) {
  // Home does not leave at once. It brings up a question, and the tap on leave confirms it; the 3
  // seconds after that cover the way back to the map.
  const DriveRun run = Drive(ToTheLevel() +
                             "state\ntap settings\nwait 0.5\ntap home\nwait 0.5\nstate\n"
                             "tap leave\nwait 3\nstate\nquit\n");
  ASSERT_EQ(run.answers.size(), 17u) << run.out;
  const json& playing = run.answers[7];
  ASSERT_EQ(playing["scene"], "level");
  // Checked in the level as well as on the map, so that the 4 seen at the end is known to be the
  // count after Play and not a life lost on leaving.
  EXPECT_EQ(playing["lives"], 4) << "Play spent one";
  EXPECT_EQ(run.answers[12]["popups"], json::array({"QuitLevelPopup"}));
  const json& map = run.answers[15];
  EXPECT_EQ(map["scene"], "map");
  EXPECT_EQ(map["lives"], 4) << "leaving gives no life back";
}

}  // namespace
