// Level files: what the reader accepts, what it refuses (and that the game
// then starts nothing), how the cells are walked, and what the goal means.
#include "game/level/LevelReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/core/Services.h"
#include "game/level/Gameplay.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::TempDir;

// Checks level files from raw text to a running session. A table of cases edits one small good
// level; each text goes through LevelReader::Read alone and then, written to a temporary assets
// folder, through Gameplay::LoadLevel, so that the reader's verdict and the game's reaction are
// compared for the same file. Further suites cover the size and problem limits, a folder of bad
// files, the order in which LevelReader::Cells walks the entries, the meaning of the goal counts,
// and the file name pattern. The cell helpers build JSON, so a case can also hold values of the
// wrong type.
json Cell(json id, int x, int y, bool isInvalid = false) {
  return {{"id", std::move(id)}, {"x", x}, {"y", y}, {"is_invalid", isInvalid}};
}

// Eleven empty entries for row 0, one for each column 0 to 10. The reader skips that many at the
// front, so the first entry that counts in a test level is bubbles[11].
json Leading() {
  json cells = json::array();
  for (int x = 0; x < 11; ++x) cells.push_back(Cell(0, x, 0, true));
  return cells;
}

// Ends each line with a newline, so comparing the result with one expected line plus a newline
// also checks that there is exactly one line. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

// A small good level: a dog and three colours over two rows.
json GoodLevel(int id) {
  json cells = Leading();
  // These land at indices 11 to 14, after the leading entries, and the cases below edit them by
  // those numbers: 11 is the dog, 12 and 13 share its row, 14 opens row 2. An entry pushed at the
  // end becomes bubbles[15], the index named in the expected warnings. Adding a cell here shifts
  // them all.
  for (const json& c : {Cell(10, 0, 1), Cell(0, 1, 1), Cell(1, 2, 1), Cell(2, 0, 2)}) cells.push_back(c);
  return {{"id", id},
          {"steps_num", 20},
          {"target_scores", {1000, 3000, 5000}},
          {"target_bubbles", {{"type_1", 1}, {"type_2", 0}, {"type_3", 0}, {"type_4", 0}}},
          {"bubbles", cells}};
}

// The file of every case is level_4; the game loads it as level 4.
constexpr int kFileNumber = 4;

using Edit = void (*)(json& level);

struct FileCase {
  const char* name;
  Edit edit;            // applied to the good level; null: the good level as it is
  const char* rawText;  // used instead of an edited good level when set
  bool missing;         // no file at all
  const char* problem;  // the fragment the one problem holds; null for a good file
  // For a good file, the game's refusal of it when it cannot be played.
  const char* refused = nullptr;
  // For a good file, the one warning it reads with (the game plays it and
  // logs the line).
  const char* warned = nullptr;
};

// The fields are tried in order: missing wins, then rawText, then the edited good level. No value
// means that no file is written, so the case runs through the game alone and the reader's half is
// skipped.
std::optional<std::string> TextOf(const FileCase& c) {
  if (c.missing) return std::nullopt;
  if (c.rawText != nullptr) return std::string(c.rawText);
  json level = GoodLevel(kFileNumber);
  if (c.edit != nullptr) c.edit(level);
  return level.dump();
}

// Each row follows the field order of FileCase, so a warned text needs a null for refused before
// it. The edits capture nothing, because Edit is a plain function pointer. A new bad case should
// hold a single fault, since the test demands exactly one problem.
const FileCase kFileCases[] = {
    // Good files.
    {"Good", nullptr, nullptr, false, nullptr},
    {"AirAliases135And136",
     [](json& l) {
       // Both cells come after x 0, y 2, the last entry of the good level, so the row-major order
       // still holds.
       l["bubbles"].push_back(Cell(135, 3, 2));
       l["bubbles"].push_back(Cell(136, 4, 2));
     },
     nullptr, false, nullptr},
    {"EveryRegisteredKind",
     [](json& l) {
       json cells = Leading();
       int i = 0;
       // Columns 1 to 8: every kind, big ones too, shows in full.
       for (int id : BehaviourDictionary::kRegisteredIds) {
         // Eight kinds a row: i = 7 lands at x 8, y 1 and i = 8 at x 1, y 2. Counting up this way
         // keeps the cells in row-major order, which the reader demands.
         cells.push_back(Cell(id, i % 8 + 1, i / 8 + 1));
         ++i;
       }
       // This drops the good level's own dog while its goal of one dog stays, so the registered
       // kinds must include a dog for the game to accept the level.
       l["bubbles"] = cells;
     },
     nullptr, false, nullptr},
    {"EmptyCellsIgnoreTheirId",
     [](json& l) {
       // One empty cell has a text as its id and the next has none. In a filled cell either would
       // be a problem, as the bad cases IdAsText's neighbours for cells, KindMissing among them,
       // show.
       l["bubbles"].push_back(Cell("anything", 1, 2, true));
       l["bubbles"].push_back({{"x", 2}, {"y", 2}, {"is_invalid", true}});
     },
     nullptr, false, nullptr},
    {"NoIsInvalidMeansAFilledCell",
     [](json& l) {
       l["bubbles"].push_back({{"id", 3}, {"x", 5}, {"y", 2}});
     },
     nullptr, false, nullptr},
    {"OnlyTheLeadingEntries", [](json& l) { l["bubbles"] = Leading(); }, nullptr, false, nullptr,
     "holds no bubbles; it cannot be played"},
    // The last column of a row with an even y (an odd grid row, shifted half
    // a bubble right) lies half past the right wall: the game plays such a
    // bubble where it stands, cut by the screen's edge, and says so.
    {"ColumnTenOfARowWithAnEvenY", [](json& l) { l["bubbles"].push_back(Cell(3, 10, 2)); }, nullptr, false, nullptr,
     nullptr,
     "bubbles[15] row y 2, column x 10 is past the right wall (a row with an even y sits half a bubble right and has "
     "columns 0 to 9): its bubble would show cut by the screen's edge"},
    {"ColumnTenOfARowWithAnEvenYLeftEmpty", [](json& l) { l["bubbles"].push_back(Cell(3, 10, 2, true)); }, nullptr,
     false, nullptr},
    {"ColumnTenOfARowWithAnOddY", [](json& l) { l["bubbles"].insert(l["bubbles"].begin() + 14, Cell(3, 10, 1)); },
     nullptr, false, nullptr},
    {"ABigIceCoveringColumnTenOfARowWithAnEvenY", [](json& l) { l["bubbles"].push_back(Cell(203, 9, 2)); }, nullptr,
     false, nullptr, nullptr,
     "bubbles[15] the big bubble 203 at row y 2, column x 9 covers row y 2, column x 10, past the right wall (a row "
     "with an even y sits half a bubble right and has columns 0 to 9): it would show cut by the screen's edge"},
    {"AThreeCellIceReachingPastTheLeftWall", [](json& l) { l["bubbles"].push_back(Cell(201, 0, 3)); }, nullptr, false,
     nullptr, nullptr,
     "bubbles[15] the big bubble 201 at row y 3, column x 0 covers row y 4, column x -1, past the left wall: it would "
     "show cut by the screen's edge"},
    {"ASevenCellAirDogInTheTopRow", [](json& l) { l["bubbles"][12] = Cell(206, 1, 1); }, nullptr, false, nullptr,
     nullptr,
     "bubbles[12] the big bubble 206 at row y 1, column x 1 covers row y 0, column x 0, above the top row: it would "
     "show cut by the screen's edge"},
    {"LeadingEntriesAreNotLookedAt",
     [](json& l) {
       // Even indices get a text and odd ones null. Neither is an object, so looking at any of the
       // eleven would give a problem like the one in CellNotAnObject.
       for (int i = 0; i < 11; ++i)
         l["bubbles"][static_cast<std::size_t>(i)] = i % 2 == 0 ? json("junk") : json(nullptr);
     },
     nullptr, false, nullptr},
    // Files that read well and that the game still refuses: the cannon would
    // have nothing to shoot, or the goal is met before a shot or never.
    {"OnlySteel",
     [](json& l) {
       // Eleven diamonds is what a full top row holds, so this goal could be met and the lack of a
       // colour is the one reason for the refusal.
       l["target_bubbles"] = {{"type_1", 0}, {"type_2", 0}, {"type_3", 0}, {"type_4", 11}};
       l["bubbles"] = Leading();
       for (int x = 0; x < 11; ++x) l["bubbles"].push_back(Cell(102, x, 1));
     },
     nullptr, false, nullptr, "holds no coloured bubble for the cannon to shoot; it cannot be played"},
    {"DogsAmongIceAndSteelOnly",
     [](json& l) {
       l["bubbles"] = Leading();
       for (int id : {103, 128, 102, 201})
         l["bubbles"].push_back(Cell(id, static_cast<int>(l["bubbles"].size()) - 11, 1));
     },
     nullptr, false, nullptr, "holds no coloured bubble for the cannon to shoot; it cannot be played"},
    {"NoGoal", [](json& l) { l["target_bubbles"]["type_1"] = 0; }, nullptr, false, nullptr,
     "asks for no dogs and no diamonds; it would be won before a shot"},
    {"MoreDogsThanItHolds", [](json& l) { l["target_bubbles"]["type_3"] = 2; }, nullptr, false, nullptr,
     "asks for 2 dogs and holds 1; it cannot be won"},
    {"MoreDiamondsThanTheTopRowCovers",
     [](json& l) {
       // One more than the eleven columns of the top row; the case after next asks for exactly 11
       // and is accepted. The dog counts are zero because any dog count would make this a dog
       // level and leave the diamonds out of the goal.
       l["target_bubbles"] = {{"type_1", 0}, {"type_2", 0}, {"type_3", 0}, {"type_4", 12}};
     },
     nullptr, false, nullptr, "asks for 12 diamonds and holds 11; it cannot be won"},
    {"AllTheDiamondsOfTheTopRow",
     [](json& l) {
       l["target_bubbles"] = {{"type_1", 0}, {"type_2", 0}, {"type_3", 0}, {"type_4", 11}};
     },
     nullptr, false, nullptr},
    {"ARandomColourIsAColour",
     [](json& l) {
       l["bubbles"] = Leading();
       // Steel, the random colour and a dog, in that order. The dog meets the good level's goal of
       // one, so the level is playable only if 171 counts as something to shoot.
       for (int id : {102, 171, 10}) l["bubbles"].push_back(Cell(id, static_cast<int>(l["bubbles"].size()) - 11, 1));
     },
     nullptr, false, nullptr},
    {"MoreThanThreeThresholds",
     [](json& l) {
       l["target_scores"] = {1000, 3000, 5000, 9000};
     },
     nullptr, false, nullptr},
    {"NoShotsAtAll", [](json& l) { l["steps_num"] = 0; }, nullptr, false, nullptr},
    {"TheMostShotsGoalsAndScore",
     [](json& l) {
       // Each number sits exactly on its limit; the cases with 1000 and 100000001 further down
       // step one past it.
       l["steps_num"] = 999;
       l["target_bubbles"]["type_2"] = 999;
       l["target_scores"] = {0, 5000, 100000000};
       // As many dogs as it asks for (the one of the good level among them).
       for (int i = 0; i < 998; ++i) l["bubbles"].push_back(Cell(11, i % 10, 3 + i / 10));
     },
     nullptr, false, nullptr},
    // Bad files: one fault each.
    {"Missing", nullptr, nullptr, true, "the level file is missing"},
    {"NotJson", nullptr, R"({"id": 4, "steps_num": 20, "target_scores": [1000,)", false, "not valid JSON"},
    {"Empty", nullptr, "", false, "not valid JSON"},
    {"NotJsonSaysWhere", nullptr, "{\n \"id\": 4,\n \"steps_num\": ,\n}", false,
     "not valid JSON at line 3, column 15: syntax error while parsing value - unexpected ','"},
    {"CutShortSaysWhere", nullptr, "{\"id\": 4,\n\"steps_num\": 2", false, "not valid JSON at line 2, column 15: "},
    {"NotAnObject", nullptr, "[4, 20, [1000, 3000, 5000]]", false, "not a JSON object"},
    {"IdAsText", [](json& l) { l["id"] = "4"; }, nullptr, false, "\"id\" is not a whole number"},
    {"StepsAsFraction", [](json& l) { l["steps_num"] = 20.5; }, nullptr, false, "\"steps_num\" is not a whole number"},
    {"StepsMissing", [](json& l) { l.erase("steps_num"); }, nullptr, false, "has no \"steps_num\""},
    {"ThresholdsNotAnArray", [](json& l) { l["target_scores"] = "1000,3000,5000"; }, nullptr, false,
     "\"target_scores\" is not an array"},
    {"ThresholdAsFraction",
     [](json& l) {
       // Only the middle threshold is wrong, so the expected text also pins the index that the
       // problem names.
       l["target_scores"] = {1000, 2.5, 5000};
     },
     nullptr, false, "target_scores[1] is not a whole number"},
    {"ThresholdBeyondInt",
     [](json& l) {
       // The largest unsigned 64-bit number. Cut down to a 32-bit int it would read as -1, so the
       // reader has to refuse it by range and not convert it first; the message is the one for a
       // value of the wrong type.
       l["target_scores"] = {1000, 3000, 18446744073709551615ull};
     },
     nullptr, false, "target_scores[2] is not a whole number"},
    {"GoalNotAnObject",
     [](json& l) {
       // A brace list of plain numbers becomes a JSON array, while a list of name and value pairs,
       // as in the good level, becomes an object.
       l["target_bubbles"] = {1, 0, 0, 0};
     },
     nullptr, false, "\"target_bubbles\" is not an object"},
    {"GoalCountIsNull", [](json& l) { l["target_bubbles"]["type_2"] = nullptr; }, nullptr, false,
     "\"type_2\" is not a whole number"},
    {"GoalCountBeyondInt", [](json& l) { l["target_bubbles"]["type_4"] = 18446744073709551615ull; }, nullptr, false,
     "\"type_4\" is not a whole number"},
    {"CellsNotAnArray", [](json& l) { l["bubbles"] = json::object(); }, nullptr, false, "\"bubbles\" is not an array"},
    {"CellsMissing", [](json& l) { l.erase("bubbles"); }, nullptr, false, "has no \"bubbles\""},
    {"FewerThanTheLeadingEntries", [](json& l) { l["bubbles"] = json::array({Cell(0, 0, 0, true)}); }, nullptr, false,
     "fewer than the 11 leading ones"},
    {"CellNotAnObject", [](json& l) { l["bubbles"][12] = 5; }, nullptr, false, "bubbles[12] is not an object"},
    {"ColumnAsText", [](json& l) { l["bubbles"][12]["x"] = "1"; }, nullptr, false,
     "bubbles[12] \"x\" is not a whole number"},
    {"ColumnBeyondInt", [](json& l) { l["bubbles"][12]["x"] = 18446744073709551615ull; }, nullptr, false,
     "bubbles[12] \"x\" is not a whole number"},
    {"EmptyFlagAsText", [](json& l) { l["bubbles"][12]["is_invalid"] = "no"; }, nullptr, false,
     "\"is_invalid\" is not true or false"},
    {"KindMissing", [](json& l) { l["bubbles"][12].erase("id"); }, nullptr, false, "bubbles[12] has no \"id\""},
    {"TwoThresholds",
     [](json& l) {
       // Three thresholds are the minimum, one for each star meter; a fourth is accepted, as
       // MoreThanThreeThresholds shows.
       l["target_scores"] = {1000, 3000};
     },
     nullptr, false, "\"target_scores\" has 2 entries, fewer than three"},
    {"NoThresholds", [](json& l) { l["target_scores"] = json::array(); }, nullptr, false,
     "\"target_scores\" has 0 entries, fewer than three"},
    {"NegativeSteps", [](json& l) { l["steps_num"] = -1; }, nullptr, false, "\"steps_num\" is negative (-1)"},
    // Numbers no level needs, which shots, goals or scores counted from would
    // carry past an int.
    {"StepsBeyondTheLimit", [](json& l) { l["steps_num"] = 1000; }, nullptr, false,
     "\"steps_num\" is 1000, above the most a level may have (999)"},
    {"StepsAtTheIntLimit", [](json& l) { l["steps_num"] = 2147483647; }, nullptr, false,
     "\"steps_num\" is 2147483647, above the most a level may have (999)"},
    {"GoalNegative", [](json& l) { l["target_bubbles"]["type_1"] = -3; }, nullptr, false,
     "target_bubbles \"type_1\" is negative (-3)"},
    {"GoalBeyondTheLimit", [](json& l) { l["target_bubbles"]["type_4"] = 1000; }, nullptr, false,
     "target_bubbles \"type_4\" is 1000, above the most a level may have (999)"},
    {"ThresholdNegative", [](json& l) { l["target_scores"][1] = -5; }, nullptr, false,
     "target_scores[1] is negative (-5)"},
    {"ThresholdBeyondTheLimit", [](json& l) { l["target_scores"][2] = 100000001; }, nullptr, false,
     "target_scores[2] is 100000001, above the most a level may have (100000000)"},
    {"ColumnEleven", [](json& l) { l["bubbles"][12]["x"] = 11; }, nullptr, false, "column x 11 is outside 0..10"},
    {"ColumnNegative", [](json& l) { l["bubbles"][11]["x"] = -1; }, nullptr, false, "column x -1 is outside 0..10"},
    {"RowZeroAfterTheLeadingEntries", [](json& l) { l["bubbles"].insert(l["bubbles"].begin() + 11, Cell(0, 0, 0)); },
     nullptr, false, "bubbles[11] row y 0 is below 1"},
    {"RowNegative", [](json& l) { l["bubbles"][14]["y"] = -2; }, nullptr, false, "row y -2 is below 1"},
    {"RowBeyondTheLimit", [](json& l) { l["bubbles"].push_back(Cell(0, 0, 401)); }, nullptr, false,
     "row y 401 is above 400"},
    {"OutOfOrderInARow", [](json& l) { std::swap(l["bubbles"][11], l["bubbles"][12]); }, nullptr, false,
     "cell x 0, y 1 is out of row-major order"},
    {"OutOfOrderAcrossRows", [](json& l) { l["bubbles"].push_back(Cell(0, 9, 1)); }, nullptr, false,
     "cell x 9, y 1 is out of row-major order"},
    {"RepeatedCell", [](json& l) { l["bubbles"].insert(l["bubbles"].begin() + 13, Cell(2, 1, 1)); }, nullptr, false,
     "repeats cell x 1, y 1"},
    {"RepeatedAsAnEmptyCell", [](json& l) { l["bubbles"].insert(l["bubbles"].begin() + 13, Cell(0, 1, 1, true)); },
     nullptr, false, "repeats cell x 1, y 1"},
    {"IdOfAnotherFile", [](json& l) { l["id"] = 9; }, nullptr, false, "\"id\" is 9 but the file is level 4"},
    {"UnregisteredKind", [](json& l) { l["bubbles"][13]["id"] = 7; }, nullptr, false,
     "bubbles[13] bubble type id 7 is not a known kind"},
    {"NegativeKind", [](json& l) { l["bubbles"][13]["id"] = -1; }, nullptr, false,
     "bubble type id -1 is not a known kind"},
    {"KindBetweenTheAliases", [](json& l) { l["bubbles"][13]["id"] = 134; }, nullptr, false,
     "bubble type id 134 is not a known kind"},
};

class LevelFileTest : public ::testing::TestWithParam<FileCase> {
 public:
  // Public because each test body is a class derived from this one, and C++ does not let a derived
  // class take the address of a protected member function through the base's name.
  void OnStartNewGame(const std::any&) { ++startedSessions; }

 protected:
  // The test's own save record and setting.
  Services services;
  int startedSessions = 0;
};

// The reader names the file in the one problem of a bad file; the game then
// reports that line, starts no session, and the last good session stands.
TEST_P(LevelFileTest, ABadFileIsOneProblemNamingItAndStartsNoSession) {
  const FileCase& c = GetParam();
  const auto text = TextOf(c);
  // First half: the reader alone, given a bare file name as the label for its lines. The game's
  // half below expects the same texts behind the level's path without the extension.
  if (text) {
    const LevelReader::Result r = LevelReader::Read(*text, "level_4.json", kFileNumber);
    if (c.problem == nullptr) {
      EXPECT_TRUE(r.problems.empty()) << Joined(r.problems);
      ASSERT_TRUE(r.level.has_value());
      EXPECT_EQ(r.level->id, kFileNumber);
      if (c.warned == nullptr) {
        EXPECT_TRUE(r.warnings.empty()) << Joined(r.warnings);
      } else {
        EXPECT_EQ(Joined(r.warnings), std::string("level_4.json: ") + c.warned + "\n");
      }
    } else {
      EXPECT_FALSE(r.level.has_value());
      // One fault must not set off others: an entry that is no object, for example, may not also
      // be reported as out of order or without a column.
      ASSERT_EQ(r.problems.size(), 1u) << Joined(r.problems);
      // Finding the prefix at position 0 is a starts-with test, so the file's name must open the
      // line and not just occur in it.
      EXPECT_EQ(r.problems[0].rfind("level_4.json: ", 0), 0u) << r.problems[0];
      EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
    }
  }

  TempDir assets;
  // Level 1 is good in each case and is loaded first, so that there is an earlier session for a
  // refused level 4 to leave standing.
  assets.Write("levels/level_1.json", GoodLevel(1).dump());
  if (text) assets.Write("levels/level_4.json", *text);
  engine::Runtime runtime(engine::RuntimeConfig{.assetsDir = assets.Str()});
  Gameplay& gameplay = runtime.CreateNode(Gameplay::kNodeName).AddComponent<Gameplay>();
  ASSERT_TRUE(gameplay.LoadLevel(1, true, false, false));
  // Added after level 1 has started, so the count begins at zero and holds just what loading level
  // 4 causes. The log capture below starts late for the same reason.
  EventDispatcherExtension::AddListener(EventID::Start_New_Game,
                                        ActionCallback::Bind<&LevelFileTest::OnStartNewGame>(this));
  LogCapture log;

  const bool loaded = gameplay.LoadLevel(kFileNumber, true, false, false);

  std::vector<std::string> levelLines;
  for (const auto& line : log.Lines()) {
    // Lines under other tags are dropped, so unrelated logging does not upset the counts below.
    if (line.tag == "Level") levelLines.push_back(line.text);
  }
  // Here the two halves part: the reader accepted the text without a problem, and the refusal
  // comes from the game, which looks at whether the level can be played and won.
  if (c.problem == nullptr && c.refused != nullptr) {
    // It reads well, but the game will not start a level that could never end.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(startedSessions, 0);
    ASSERT_EQ(levelLines.size(), 1u) << Joined(levelLines);
    EXPECT_EQ(levelLines[0], std::string("levels/level_4: ") + c.refused);
    return;
  }
  if (c.problem == nullptr) {
    EXPECT_TRUE(loaded);
    EXPECT_EQ(startedSessions, 1);
    EXPECT_EQ(gameplay.Session().Level(), kFileNumber);
    if (c.warned == nullptr) {
      EXPECT_TRUE(levelLines.empty()) << Joined(levelLines);
    } else {
      EXPECT_EQ(Joined(levelLines), std::string("levels/level_4: ") + c.warned + "\n");
    }
    return;
  }
  EXPECT_FALSE(loaded);
  EXPECT_EQ(startedSessions, 0);
  // Still level 1: a failed load must leave the running session as it was and not half replace it.
  EXPECT_EQ(gameplay.Session().Level(), 1);
  ASSERT_EQ(levelLines.size(), 1u) << Joined(levelLines);
  EXPECT_EQ(levelLines[0].rfind("levels/level_4: ", 0), 0u) << levelLines[0];
  EXPECT_NE(levelLines[0].find(c.problem), std::string::npos) << levelLines[0];
}

// The case name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LevelFileTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.name); });

// A file full of faults lists the first twenty and counts the rest; a file far
// larger than any level is refused before it is parsed.
TEST(LevelFileLimits, ManyProblemsListTheFirstTwentyAndCountTheRest) {
  json level = GoodLevel(kFileNumber);
  // From the second one on, these entries also repeat the cell x 0, y 300, yet each still counts
  // as a single problem because its id is the wrong type.
  for (int i = 0; i < 1000; ++i) level["bubbles"].push_back({{"id", "x"}, {"x", 0}, {"y", 300}});
  const LevelReader::Result r = LevelReader::Read(level.dump(), "level_4.json", kFileNumber);
  EXPECT_FALSE(r.level.has_value());
  // Twenty listed problems and one closing line, which stands for the remaining 1000 - 20 = 980.
  ASSERT_EQ(r.problems.size(), 21u);
  EXPECT_NE(r.problems[0].find("\"id\" is not a whole number"), std::string::npos) << r.problems[0];
  // One fault an entry: a thousand, twenty of them listed.
  EXPECT_EQ(r.problems[20], "level_4.json: and 980 more problems");
}

TEST(LevelFileLimits, AFileOverFourMegabytesIsRefusedUnread) {
  std::string text = GoodLevel(kFileNumber).dump();
  const std::size_t limit = LevelReader::kMaxFileBytes;
  ASSERT_EQ(limit, 4u * 1024u * 1024u);
  // The padding goes in just before the closing brace, where JSON allows blanks, so the text stays
  // valid and grows to exactly the limit. Any refusal is then due to the size alone.
  text.insert(text.size() - 1, std::string(limit - text.size(), ' '));
  ASSERT_EQ(text.size(), limit);
  EXPECT_TRUE(LevelReader::Read(text, "level_4.json", kFileNumber).level.has_value()) << "at the limit it is read";
  // One more blank makes 4194304 + 1 = 4194305 bytes, the number the problem must quote.
  text.insert(text.size() - 1, " ");
  const LevelReader::Result r = LevelReader::Read(text, "level_4.json", kFileNumber);
  EXPECT_FALSE(r.level.has_value());
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0], "level_4.json: is 4194305 bytes, more than a level file may be (4194304)");
}

// ---- the folder kept for the level check: every file but the good ones has
// exactly one fault

TEST(LevelFileFolderTest, EveryBadFileHasOneProblemAndTheGoodOnesNone) {
  // A file added to the folder counts as bad unless it is named here.
  const std::set<std::string> good = {"level_1.json", "level_2.json"};
  const std::filesystem::path dir = std::filesystem::path(MORVELINTA_TEST_DATA) / "levels_bad";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const auto number = LevelReader::NumberOfFileName(name);
    ASSERT_TRUE(number.has_value()) << name;
    ++files;
    // The number from the file's name goes in too, so that an id which disagrees with the name can
    // be found as a fault.
    const auto r = LevelReader::Read(ReadFile(entry.path()), name, number);
    if (good.count(name) != 0) {
      EXPECT_TRUE(r.problems.empty() && r.level.has_value()) << Joined(r.problems);
    } else {
      EXPECT_EQ(r.problems.size(), 1u) << name << ": " << Joined(r.problems);
      for (const auto& problem : r.problems) EXPECT_EQ(problem.rfind(name + ": ", 0), 0u) << problem;
    }
  }
  // Guards against a folder that is empty or has lost a file, which the loop would not notice.
  // Adding or removing a file there means changing this number.
  EXPECT_EQ(files, 22);
}

// ---- the cell walk

BubbleData Entry(int id, int x, int y, bool isInvalid = false) { return BubbleData{id, x, y, isInvalid}; }

struct WalkCase {
  const char* name;
  std::vector<BubbleData> entries;  // after the leading ones
  std::vector<int> indices;         // of the filled cells, in walk order
};

class LevelWalkTest : public ::testing::TestWithParam<WalkCase> {};

// The walk takes entries strictly in order, and an entry it cannot place holds up all that follow.
// In SwappedInARow, x 3 fills cell 3, x 1 then lies behind the walk, and the entry at x 5 is never
// reached, so only 3 is expected. AHugeRow must end as well, though its index, about eleven
// thousand million, does not fit an int.
TEST_P(LevelWalkTest, EachEntryLandsInItsCellAndTheWalkEnds) {
  const WalkCase& c = GetParam();
  LevelJSON level;
  level.bubbles.assign(LevelJSON::kSkippedEntries, Entry(0, 0, 1));  // would fill cell 0 if looked at
  level.bubbles.insert(level.bubbles.end(), c.entries.begin(), c.entries.end());

  const std::vector<LevelCell> cells = LevelReader::Cells(level);

  std::vector<int> indices;
  for (const auto& cell : cells) {
    indices.push_back(cell.index);
    // Rows count from 1 and hold 11 cells each: x 5, y 3 gives 2 * 11 + 5 = 27.
    EXPECT_EQ(cell.index, (cell.data.y - 1) * 11 + cell.data.x);
    EXPECT_FALSE(cell.data.is_invalid);
    EXPECT_EQ(cell.data.id, 100 + cell.index);  // the entry's own kind travels with it
  }
  // An empty cell leaves no index here, but its entry is still used up; otherwise it would hold
  // back the filled ones after it.
  EXPECT_EQ(indices, c.indices);
}

// Kinds are 100 + the cell's index, so a cell that got another entry shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWalkTest,
    ::testing::Values(WalkCase{"OnlyTheLeadingEntries", {}, {}},
                      WalkCase{"GapsStayEmpty", {Entry(100, 0, 1), Entry(103, 3, 1)}, {0, 3}},
                      WalkCase{
                          "AnEmptyCellIsConsumed", {Entry(100, 0, 1), Entry(0, 1, 1, true), Entry(102, 2, 1)}, {0, 2}},
                      WalkCase{"AnEmptyCellAtARowEnd", {Entry(0, 10, 1, true), Entry(111, 0, 2)}, {11}},
                      WalkCase{"RowTimesElevenPlusColumn",
                               {Entry(110, 10, 1), Entry(111, 0, 2), Entry(127, 5, 3), Entry(198, 10, 9)},
                               {10, 11, 27, 98}},
                      WalkCase{"TheFirstEntryBelowTheTop", {Entry(126, 4, 3)}, {26}},
                      // Files the reader refuses; the walk must still end.
                      WalkCase{"SwappedInARow", {Entry(103, 3, 1), Entry(101, 1, 1), Entry(105, 5, 1)}, {3}},
                      WalkCase{"AnEntryInRowZero", {Entry(0, 0, 0), Entry(101, 1, 1)}, {}},
                      WalkCase{"AHugeRow", {Entry(100, 0, 1), Entry(0, 0, 1000000000)}, {0}},
                      WalkCase{"ANegativeColumn", {Entry(0, -1, 1), Entry(102, 2, 1)}, {}},
                      WalkCase{"AColumnBeyondTheRow", {Entry(0, 11, 1), Entry(111, 0, 2)}, {}},
                      WalkCase{"ARepeatedCell", {Entry(101, 1, 1), Entry(101, 1, 1), Entry(102, 2, 1)}, {1}}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST(LevelWalkFromFileTest, TheReaderKeepsEveryEntryForTheWalk) {
  json level = GoodLevel(0);
  // An empty cell between two filled ones: it has to stay in the level's list and be absent from
  // the walk.
  level["bubbles"].push_back(Cell(0, 5, 2, true));
  level["bubbles"].push_back(Cell(135, 7, 2));
  const auto r = LevelReader::Read(level.dump(), "level_0.json", 0);
  ASSERT_TRUE(r.level.has_value());
  // Eleven leading entries, four from the good level and the two added here; the reader drops
  // neither the leading nor the empty ones.
  ASSERT_EQ(r.level->bubbles.size(), 17u);

  // Each pair is a cell index and its entry. For the last one, x 7, y 2 gives 11 + 7 = 18; the
  // empty cell at index 16 does not appear.
  std::vector<LevelCell> expected = {
      {0, Entry(10, 0, 1)}, {1, Entry(0, 1, 1)}, {2, Entry(1, 2, 1)}, {11, Entry(2, 0, 2)}, {18, Entry(135, 7, 2)}};
  EXPECT_EQ(LevelReader::Cells(*r.level), expected);
}

// ---- the goal

struct GoalCase {
  const char* name;
  int type1, type2, type3, type4;
  bool dogLevel;
  int target;
  // True in the cases where type2 is above zero, even if another count sets the target: 3 and 2
  // give a target of 3 and still a rotation level.
  bool rotation;
};

class LevelGoalTest : public ::testing::TestWithParam<GoalCase> {};

TEST_P(LevelGoalTest, TheGoalFollowsTheLargestDogCountElseTheDiamonds) {
  const GoalCase& c = GetParam();
  json level = GoodLevel(0);
  level["target_bubbles"] = {{"type_1", c.type1}, {"type_2", c.type2}, {"type_3", c.type3}, {"type_4", c.type4}};
  // The good level holds one dog, yet goals of up to 7 dogs, or of nothing at all, read without a
  // problem here. Whether a goal can be met is judged when the game loads the level, not by the
  // reader.
  const auto r = LevelReader::Read(level.dump(), "level_0.json", 0);
  ASSERT_TRUE(r.level.has_value());
  const TargetBubbles& t = r.level->target_bubbles;
  EXPECT_EQ(t, (TargetBubbles{c.type1, c.type2, c.type3, c.type4}));
  EXPECT_EQ(t.IsDogLevel(), c.dogLevel);
  // The largest of the three dog counts, not their sum: 5, 0 and 7 give 7. The fourth count
  // matters only when the other three are zero, so 4 dogs and 9 diamonds give 4.
  EXPECT_EQ(t.Target(), c.target);
  EXPECT_EQ(t.IsRotationLevel(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelGoalTest,
                         ::testing::Values(GoalCase{"LargestOfTheDogCounts", 5, 0, 7, 0, true, 7, false},
                                           GoalCase{"TurningDogs", 0, 2, 0, 0, true, 2, true},
                                           GoalCase{"TurningWithMoreDogsElsewhere", 3, 2, 0, 0, true, 3, true},
                                           GoalCase{"FirstCountOnly", 4, 0, 0, 0, true, 4, false},
                                           GoalCase{"DiamondsWhenNoDogs", 0, 0, 0, 6, false, 6, false},
                                           GoalCase{"DogsOutweighDiamonds", 4, 0, 0, 9, true, 4, false},
                                           GoalCase{"NothingAtAll", 0, 0, 0, 0, false, 0, false}),
                         [](const ::testing::TestParamInfo<GoalCase>& p) { return std::string(p.param.name); });

// ---- file names

struct NameCase {
  const char* name;
  // No value when the name is not that of a level file.
  std::optional<int> number;
};

class LevelFileNameTest : public ::testing::TestWithParam<NameCase> {};

// The match is exact and case-sensitive, and the .json ending may be left out. The digits allow no
// sign, blank or leading zero, so level_7 and level_007.json cannot both stand for level 7, and a
// number too large for an int, such as 99999999999, gives no value instead of wrapping round.
TEST_P(LevelFileNameTest, OnlyLevelUnderscoreANumber) {
  EXPECT_EQ(LevelReader::NumberOfFileName(GetParam().name), GetParam().number) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelFileNameTest,
    ::testing::Values(NameCase{"level_0.json", 0}, NameCase{"level_12.json", 12}, NameCase{"level_999", 999},
                      NameCase{"level_7", 7}, NameCase{"level_007.json", std::nullopt},
                      NameCase{"level_.json", std::nullopt}, NameCase{"level_", std::nullopt},
                      NameCase{"level_3.txt", std::nullopt}, NameCase{"level_3.JSON", std::nullopt},
                      NameCase{"level_3.json.bak", std::nullopt}, NameCase{"Level_3.json", std::nullopt},
                      NameCase{"xlevel_3.json", std::nullopt}, NameCase{"level_3x.json", std::nullopt},
                      NameCase{"level_-5.json", std::nullopt}, NameCase{"level_+5.json", std::nullopt},
                      NameCase{"level_ 5.json", std::nullopt}, NameCase{"level_99999999999.json", std::nullopt}));

}  // namespace
}  // namespace game
