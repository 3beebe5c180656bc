// Small hand-made levels played end to end, one per kind of bubble and per
// effect: through the real `morvelinta play` binary where its output line
// shows the rule, and through the same headless session in this process
// where the rule needs a booster, a continue or a look between frames.
// Every expectation is worked out from the rules: 20 a bubble swept, 50 a
// bubble fallen (counted as it lands), 500 a shot left at a win.
//
// Aim points are cell centres: with the grid at the top of the play area,
// cell (col, row) lies at x = -2.5 + 0.5 col (+ 0.25 on odd rows) and
// y = 3.88 - 0.433 row, and the cannon fires from (0, -3.6).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/PlaySession.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/core/GameSetting.h"
#include "game/core/SaveLoadData.h"
#include "game/grid/BubbleGridExecutor.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/GameSession.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelReader.h"
#include "game/shooting/BubbleCannon.h"
#include "game/ui/GamePopup.h"
#include "game/ui/GameplayPanel.h"
#include "game/ui/popups/CountdownPopup.h"
#include "game/ui/popups/LevelFailedPopup.h"
#include "support/LogCapture.h"
#include "support/PlayRunner.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testing_support::FixtureLevel;
using testing_support::PlayRun;
using testing_support::PlayRunner;

constexpr int kSweep = 20;
constexpr int kFall = 50;
constexpr int kShotLeft = 500;

constexpr int Index(int col, int row) { return row * 11 + col; }

// Occupied cells as the play line lists them: [index, type id].
using Cells = std::vector<std::array<int, 2>>;

// Cells of a run of indices, first to last by step, all of one kind.
Cells Run(int first, int last, int step, int id) {
  Cells cells;
  for (int i = first; i <= last; i += step) cells.push_back({i, id});
  return cells;
}

Cells operator+(Cells a, const Cells& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

json ToJson(const Cells& cells) {
  json list = json::array();
  for (const auto& c : cells) list.push_back({c[0], c[1]});
  return list;
}

// What one output line must say. A queue left empty is not looked at.
struct Line {
  int turn;
  int score;
  int bullets;
  bool ended;
  std::optional<std::string> result;
  Cells cells;
  std::vector<int> queue = {};
};

void ExpectLine(const json& got, const Line& want) {
  ASSERT_TRUE(got.is_object()) << "not a JSON object";
  EXPECT_EQ(got["turn"], want.turn);
  EXPECT_EQ(got["score"], want.score);
  EXPECT_EQ(got["bullets"], want.bullets);
  EXPECT_EQ(got["ended"], want.ended);
  EXPECT_EQ(got["result"], want.result ? json(*want.result) : json(nullptr));
  EXPECT_EQ(got["cells"], ToJson(want.cells));
  if (!want.queue.empty()) {
    EXPECT_EQ(got["queue"], json(want.queue));
  }
}

// ---- through the binary ------------------------------------------------------------

// One level and script; one entry per output line, empty where the line is
// only counted (falling bubbles and flying texts still on their way).
struct LevelCase {
  std::string name;
  std::string level;
  std::string script;
  std::vector<std::optional<Line>> lines;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class PlayLevels : public testing::TestWithParam<LevelCase> {};

TEST_P(PlayLevels, ShowsItsRuleTurnByTurn) {
  const LevelCase& c = GetParam();
  PlayRunner runner;
  const PlayRun run = runner.Play({"--level-file", FixtureLevel(c.level), "--seed", "1"}, c.script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto lines = PlayRunner::Lines(run.out);
  ASSERT_EQ(lines.size(), c.lines.size()) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i].dump());
    if (c.lines[i]) ExpectLine(lines[i], *c.lines[i]);
  }
}

// The plaster's stage after each turn: the first turn's end only finds it in
// view, every later one takes it a stage on.
std::vector<std::optional<Line>> PlasterTurns() {
  // The mission's end starts the first turn with a Shoot_Done: the plaster
  // has counted one stage before the first shot.
  const std::array<int, 4> stages = {1301, 1302, 1303, 1304};
  const Cells rest = {{Index(3, 0), 1}, {Index(4, 0), 1}, {Index(8, 0), 205}};
  std::vector<std::optional<Line>> lines;
  for (int turn = 1; turn <= 4; ++turn) {
    // Each shot is swallowed by the black hole: it scores as it goes.
    lines.push_back(Line{turn, turn * kSweep, 10 - turn, false, std::nullopt,
                         rest + Cells{{Index(3, 1), stages[static_cast<std::size_t>(turn - 1)]}, {Index(3, 2), 11}}});
  }
  // The fifth spends the plaster, which covers the dog below it: lost at
  // once, shots or not.
  const Cells end = rest + Cells{{Index(3, 1), 1305}, {Index(3, 2), 107}};
  lines.push_back(Line{5, 5 * kSweep, 5, true, "lost", end});
  // An ended level takes no more shots.
  lines.push_back(Line{6, 5 * kSweep, 5, true, "lost", end});
  lines.push_back(Line{7, 5 * kSweep, 5, true, "lost", end});
  return lines;
}

const LevelCase kLevelCases[] = {
    {"RopeBubblesTurnPlainAndStay",
     "rope_turns_plain.json",
     // Blue on (2,0) joins the blue and the blue rope; the red under them stays.
     "swap\naim -1.5 3.88\n",
     {Line{0, 0, 5, false, std::nullopt, {{0, 0}, {1, 1250}, {10, 102}, {11, 1}}, {0, 1}},
      Line{1, 2 * kSweep, 4, false, std::nullopt, {{1, 0}, {10, 102}, {11, 1}}}}},

    {"AFishAndACloudNextToAColourKeepTheirClusterAfloat",
     "fish_and_cloud_hold.json",
     // Blue on (8,0) clears nine blues. Of the four clusters cut loose, the one
     // with a fish and the one with a cloud beside a yellow stay (the cloud
     // cracked by the match beside it); two yellows and two clouds fall.
     "swap\naim 1.5 3.88\nwait 2\n",
     {Line{0,
           0,
           5,
           false,
           std::nullopt,
           Run(0, 7, 1, 0) + Cells{{10, 102}, {11, 208}, {13, 132}, {15, 2}, {17, 132}} +
               Cells{{22, 2}, {24, 2}, {26, 2}, {28, 132}},
           {0, 2}},
      std::nullopt,
      Line{1,
           9 * kSweep + 4 * kFall,
           4,
           false,
           std::nullopt,
           {{10, 102}, {Index(0, 1), 208}, {Index(2, 1), 1313}, {Index(0, 2), 2}, {Index(2, 2), 2}}}}},

    {"ABoltClearsItsWholeRow",
     "bolt_clears_row.json",
     // Yellow on (5,2) touches the bolt: row 1 goes, whatever it holds (ten
     // bubbles with the bolt); the yellow under it and the shot fall.
     "aim 0.05 3.014\nwait 2\n",
     {std::nullopt, Line{1, 10 * kSweep + 2 * kFall, 4, false, std::nullopt, Run(0, 9, 1, 2) + Cells{{10, 102}}}}},

    {"AShurikenCutsSixCellsUpItsColumn",
     "shuriken_cuts_six_up.json",
     // Yellow on (5,8) sets off the bomb, whose blast sets off the shuriken
     // beside it: rows 6 to 1 of column 5 go, row 0 is out of its reach.
     // Swept: bomb, shuriken, shot and (5,6) by the blast, five by the shuriken.
     "aim 0 0.416\n",
     {Line{1, 9 * kSweep, 4, false, std::nullopt, {{5, 2}}}}},

    {"AMeteoriteTakesItsColourOnScreenOnly",
     "meteorite_on_screen.json",
     // Sixteen rows: the grid sits up so that rows 0 to 2 are above the view.
     // Red on (5,16) touches the meteorite: the reds in view go (three and the
     // shot), the three above the view stay.
     "swap\naim 0 -3\n",
     {Line{0,
           0,
           5,
           false,
           std::nullopt,
           Run(5, Index(5, 15), 11, 2) + Run(6, Index(6, 2), 11, 1) +
               Cells{{Index(6, 4), 1}, {Index(6, 8), 1}, {Index(6, 12), 1}, {Index(4, 15), 106}},
           {1, 2}},
      Line{1, 5 * kSweep, 4, false, std::nullopt, Run(5, Index(5, 15), 11, 2) + Run(6, Index(6, 2), 11, 1)}}},

    {"PaintSpreadsTwoRingsAndOnThroughASecondPaint",
     "paint_spreads.json",
     // Blue on (1,2) touches the paint at (1,1): everything paintable within
     // two cells turns blue, the red dog a blue dog, the paint at (3,1) too,
     // which carries the wave two cells further; the hive stays a hive and
     // nothing is cleared.
     "aim -2.0 3.014\n",
     {Line{1, 0, 4, false, std::nullopt,
           Run(0, 5, 1, 0) + Run(6, 10, 1, 1) + Run(11, 12, 1, 0) + Cells{{13, 10}} + Run(14, 15, 1, 0) +
               Cells{{16, 119}} + Run(17, 19, 1, 1) + Cells{{20, 0}, {Index(1, 2), 0}}}}},

    {"ChainedBombsEachClearTheirRing",
     "chained_bombs.json",
     // Yellow on (0,1) touches the first bomb: its ring (two yellows, the shot,
     // the second bomb), then the second bomb's ring (two more yellows).
     "aim -2.25 3.447\n",
     {Line{1, 7 * kSweep, 4, false, std::nullopt, {{4, 2}, {10, 102}}}}},

    {"ShotTextsAddAndRemoveShotsAndTheWinPaysTheRest",
     "shot_texts.json",
     // Three blue groups, each with a shot changer: +3, +5, then -3; the last
     // clears the top row and wins, and every shot left is worth 500.
     "aim -1.5 3.88\nwait 3\naim -0.5 3.88\nwait 3\naim 1.0 3.88\n",
     {std::nullopt, Line{1, 3 * kSweep, 10 - 1 + 3, false, std::nullopt, {{5, 0}, {6, 1260}, {8, 0}, {9, 20}, {10, 0}}},
      std::nullopt, Line{2, 6 * kSweep, 12 - 1 + 5, false, std::nullopt, {{8, 0}, {9, 20}, {10, 0}}},
      Line{3, 10 * kSweep + 12 * kShotLeft, 16 - 1 - 3, true, "won", {}}}},

    {"ShotsASweptTextBringsAfterTheLastShotKeepTheLevelGoing",
     "last_shot_text.json",
     // The only shot sweeps the +3: the level goes on with its three shots,
     // and the next turn's +5 adds to them.
     "aim -1.5 3.88\naim -0.5 3.88\n",
     {Line{1, 3 * kSweep, 1 - 1 + 3, false, std::nullopt, {{5, 0}, {6, 1260}, {8, 0}, {9, 20}, {10, 0}}},
      Line{2, 6 * kSweep, 3 - 1 + 5, false, std::nullopt, {{8, 0}, {9, 20}, {10, 0}}}}},

    {"AFireBlastFreesEveryCellOfABigIce",
     "fire_frees_big_ice.json",
     // Blue into the fire at (5,0): its two rings burn the big ice at (3,0)
     // with the three reds and the shot, and the ice's cells (2,1) and (3,1)
     // go with it. The next blue then lands in (2,1) and clears the three
     // blues above it; it is not swallowed by an ice that is gone.
     "aim 0 3.88\naim -1.25 3.447\n",
     {Line{1, 6 * kSweep, 4, false, std::nullopt, Run(0, 2, 1, 0) + Run(8, 10, 1, 0)},
      Line{2, 10 * kSweep, 3, false, std::nullopt, Run(8, 10, 1, 0)}}},

    {"TheLastHitOnASpikedBubbleEndsOneTurn",
     "spike_last_hit.json",
     // Every shot goes up into the spiked bubble at (5,0), which swallows the
     // first three and breaks on the third; the fourth takes its cell. The
     // plaster at (1,1) counts one stage a turn, the third too, and one as
     // the mission's end starts the first turn.
     "aim 0 3.88\naim 0 3.88\naim 0 3.88\naim 0 3.88\n",
     {Line{1, kSweep, 4, false, std::nullopt, {{0, 0}, {1, 0}, {5, 1306}, {Index(1, 1), 1301}}},
      Line{2, 2 * kSweep, 3, false, std::nullopt, {{0, 0}, {1, 0}, {5, 1307}, {Index(1, 1), 1302}}},
      Line{3, 4 * kSweep, 2, false, std::nullopt, {{0, 0}, {1, 0}, {Index(1, 1), 1303}}},
      Line{4, 4 * kSweep, 1, false, std::nullopt, {{0, 0}, {1, 0}, {5, 0}, {Index(1, 1), 1304}}}}},

    {"APlasterThatReachesADogLosesTheLevel", "plaster_reaches_dog.json",
     // Every shot goes to (8,1), under the black hole.
     "aim 1.75 3.447\naim 1.75 3.447\naim 1.75 3.447\naim 1.75 3.447\naim 1.75 3.447\naim 1.75 3.447\n"
     "aim 1.75 3.447\n",
     PlasterTurns()},
};

std::string CaseName(const testing::TestParamInfo<LevelCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Levels, PlayLevels, testing::ValuesIn(kLevelCases), CaseName);

// ---- the hive ----------------------------------------------------------------------

class PlayLevelsHive : public testing::TestWithParam<int> {};

TEST_P(PlayLevelsHive, SendsOneBeeIntoEachThirdOfTheTargetsAndReplaysExactly) {
  // A steel top row with the hive in it, and under it a row of bubbles that
  // hang from the steel, so no strike brings anything down. Yellow on (9,1)
  // touches the hive. The targets, from the bottom up, are the shot and the
  // nine others of row 1; the top row is above the line bees aim below.
  const std::string seed = std::to_string(GetParam());
  PlayRunner runner;
  const std::vector<std::string> args = {"--level-file", FixtureLevel("hive_bees.json"), "--seed", seed};
  const PlayRun first = runner.Play(args, "aim 2.25 3.447\n");
  const PlayRun again = runner.Play(args, "aim 2.25 3.447\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, again.out) << "the same level, seed and commands replay exactly";
  const auto lines = PlayRunner::Lines(first.out);
  ASSERT_EQ(lines.size(), 1u);
  const json& line = lines[0];
  ASSERT_TRUE(line.is_object());
  // The hive and three struck bubbles.
  EXPECT_EQ(line["score"], 4 * kSweep);
  EXPECT_EQ(line["bullets"], 4);
  std::map<int, int> cells;
  for (const auto& c : line["cells"]) cells[c[0].get<int>()] = c[1].get<int>();
  auto idAt = [&](int index) { return cells.count(index) != 0 ? cells.at(index) : -1; };
  EXPECT_EQ(idAt(Index(9, 0)), -1) << "the hive is gone";
  for (int col : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) EXPECT_EQ(idAt(Index(col, 0)), 102) << "top row " << col;
  // Targets listed from the bottom up: n = 10, thirds of 3, 3 and 4.
  const std::vector<std::vector<int>> thirds = {{20, 19, 18}, {17, 16, 15}, {14, 13, 12, 11}};
  for (const auto& third : thirds) {
    const auto struck = std::count_if(third.begin(), third.end(), [&](int i) { return cells.count(i) == 0; });
    EXPECT_EQ(struck, 1) << "one bee into the third from " << third.front();
  }
  // Ten steels, and of the ten targets the seven no bee struck.
  EXPECT_EQ(cells.size(), 10u + 7u);
}

// Different seeds pick different targets; the rule holds for each.
INSTANTIATE_TEST_SUITE_P(Seeds, PlayLevelsHive, testing::Values(1, 6, 8, 11));

// ---- in this process ---------------------------------------------------------------

// The headless session `play` runs, here in the test's process, on a fixture
// level, so a test can hand the cannon a booster, continue a lost level or
// look between frames.
class PlayLevelsInProcess : public testing::Test {
 protected:
  ~PlayLevelsInProcess() override { session_.reset(); }

  // Boots the game and starts the level as `play --level-file` does.
  bool Start(const std::string& fixture, std::uint64_t seed = 1) {
    session_ = std::make_unique<app::PlaySession>(seed, MORVELINTA_TEST_ASSETS, data_.Str());
    const auto read = game::LevelReader::Read(testing_support::ReadFile(FixtureLevel(fixture)), fixture, std::nullopt);
    if (!read.level) return false;
    session_->StartLevel(*read.level);
    return true;
  }

  app::PlaySession& Play() { return *session_; }
  engine::Runtime& Rt() { return session_->Runtime(); }
  game::GameSession& Session() { return game::Gameplay::Instance()->Session(); }
  game::BubbleCannon& Cannon() { return *game::BubbleCannon::Instance(); }
  game::BubbleGridManager& Grid() { return *game::BubbleGridManager::Instance(); }
  json State() { return json::parse(session_->StateLine()); }
  bool Occupied(int index) {
    const auto& cells = Grid().Matrix()->bubbleList();
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < cells.size() && cells[i] != nullptr;
  }

  void Step() {
    Rt().GetInput().BeginFrame();
    Rt().Step();
  }
  // Steps until done, at most a minute of game time; whether it came.
  bool StepUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool CanFire() {
    return Cannon().IsCanShoot() && Grid().IsReadyForNextShot() && !Session().IsEndGame() &&
           !game::GamePopup::IsHavePopupOpen();
  }
  // Presses and releases the pointer on a world point, as a finger would.
  void Fire(engine::Vec3 world) {
    const engine::Vec2 screen = engine::Camera::Main()->WorldToScreen(world);
    Rt().GetInput().BeginFrame();
    Rt().GetInput().PressPointer(screen);
    Rt().Step();
    Rt().GetInput().BeginFrame();
    Rt().GetInput().ReleasePointer(screen);
    Rt().Step();
  }

  testing_support::LogCapture log_;

 private:
  testing_support::TempDir data_;
  std::unique_ptr<app::PlaySession> session_;
};

// A finger there would press the HUD's settings button: the script's aim is
// refused untouched, so no popup opens to hold up the turns that follow.
TEST_F(PlayLevelsInProcess, AnAimOverTheSettingsButtonIsRefusedAndPressesNothing) {
  ASSERT_TRUE(Start("run_out.json"));
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  const engine::Node* settings = game::GameplayPanel::Instance()->GetNode().Find("TopBar/settings");
  ASSERT_NE(settings, nullptr);
  const engine::RectTransform* rect = engine::RectTransform::Of(*settings);
  ASSERT_NE(rect, nullptr);
  const engine::Vec2 world = engine::Camera::Main()->ScreenToWorld(rect->ScreenCentre()).XY();

  EXPECT_FALSE(Play().Aim(world));
  ASSERT_TRUE(Play().AimRefusal().has_value());
  EXPECT_NE(Play().AimRefusal()->find("is over the interface (a button or the top bar), outside the play area"),
            std::string::npos)
      << *Play().AimRefusal();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FALSE(game::GamePopup::IsHavePopupOpen());
  EXPECT_EQ(Play().Turn(), 0);
  EXPECT_EQ(State()["bullets"], 2);

  // The next aim plays its turn as if the refused one had never been.
  ASSERT_TRUE(Play().Aim({2.3f, 3.88f}));
  EXPECT_EQ(Play().Turn(), 1);
  EXPECT_EQ(State()["bullets"], 1);
}

TEST_F(PlayLevelsInProcess, ARainbowClearsEveryGroupItTouches) {
  ASSERT_TRUE(Start("rainbow_clears_groups.json"));
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  // The helper character's throw: the rainbow goes in front of the queue.
  Cannon().WaitingSupportCharacter();
  Cannon().EquipItemSupport(game::BehaviourDictionary::TYPE_RAINBOW, Cannon().ballOnDog->Position());
  ASSERT_EQ(Cannon().BulletIds().front(), game::BehaviourDictionary::TYPE_RAINBOW);
  // On (2,1), touching the last of three blues in a row and the first of two
  // greens. The red beside the greens and the yellow pair are not in a group
  // the rainbow touches.
  ASSERT_TRUE(Play().Aim({-1.25f, 3.447f}));
  const json state = State();
  // The rainbow, three blues and two greens.
  EXPECT_EQ(state["score"], 6 * kSweep);
  EXPECT_EQ(state["bullets"], 4);
  EXPECT_EQ(state["ended"], false);
  EXPECT_EQ(state["cells"], ToJson({{5, 1}, {7, 2}, {8, 2}, {10, 102}}));
}

TEST_F(PlayLevelsInProcess, ChainedBombsGoOffAQuarterSecondApart) {
  ASSERT_TRUE(Start("chained_bombs.json"));
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  // Yellow on (0,1), beside the first bomb (1,0); the second (2,0) is in its ring.
  Fire({-2.25f, 3.447f, 0.0f});
  ASSERT_TRUE(StepUntil([&] { return !Occupied(Index(1, 0)); }));
  const std::uint64_t first = Rt().GetClock().FrameCount();
  // The first blast takes its ring at once and spares the second bomb's.
  EXPECT_FALSE(Occupied(Index(0, 0)));
  EXPECT_FALSE(Occupied(Index(1, 1)));
  EXPECT_FALSE(Occupied(Index(0, 1))) << "the shot is in the ring";
  EXPECT_TRUE(Occupied(Index(2, 0)));
  EXPECT_TRUE(Occupied(Index(3, 0)));
  EXPECT_TRUE(Occupied(Index(2, 1)));
  EXPECT_TRUE(Grid().Executor()->IsDisplayEffect());

  ASSERT_TRUE(StepUntil([&] { return !Occupied(Index(2, 0)); }));
  const std::uint64_t second = Rt().GetClock().FrameCount();
  EXPECT_EQ(second - first, 15u) << "0.25 s of 1/60 s frames";
  EXPECT_FALSE(Occupied(Index(3, 0)));
  EXPECT_FALSE(Occupied(Index(2, 1)));
  EXPECT_TRUE(Occupied(Index(4, 0)));

  // The blast's routine ends 0.7 s after the last bomb; only then is the turn over.
  ASSERT_TRUE(StepUntil([&] { return !Grid().Executor()->IsDisplayEffect(); }));
  EXPECT_EQ(Rt().GetClock().FrameCount() - second, 42u);
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  EXPECT_EQ(Session().Score(), 7 * kSweep);
}

TEST_F(PlayLevelsInProcess, AContinueIsOfferedOnlyOnce) {
  // Two shots, each swallowed by the black hole at (5,0).
  ASSERT_TRUE(Start("continue_once.json"));
  const engine::Vec2 underTheHole{0.25f, 3.447f};
  ASSERT_TRUE(Play().Aim(underTheHole));
  EXPECT_FALSE(Play().Result().has_value());
  ASSERT_TRUE(Play().Aim(underTheHole));
  EXPECT_EQ(Play().Result(), "lost");
  EXPECT_EQ(Session().BulletCount(), 0);
  EXPECT_EQ(log_.Count("countdown popup"), 1) << "out of shots the first time: the offer to continue";
  EXPECT_EQ(log_.Count("level failed popup"), 0);

  // Taking it, as the offer does once the video has been watched: the offer
  // goes away, ten more shots, and the level is on again.
  ASSERT_FALSE(game::GamePopup::CurrentPopups().empty());
  game::GamePopup* offer = game::GamePopup::CurrentPopups().front();
  ASSERT_NE(dynamic_cast<game::CountdownPopup*>(offer), nullptr);
  offer->DefaultClosePopup();
  Session().Continue();
  EXPECT_FALSE(Session().IsEndGame());
  EXPECT_FALSE(Play().Result().has_value());
  EXPECT_EQ(Session().BulletCount(), 10);
  for (int shot = 1; shot <= 9; ++shot) {
    ASSERT_TRUE(Play().Aim(underTheHole)) << shot;
    ASSERT_FALSE(Session().IsEndGame()) << shot;
  }
  ASSERT_TRUE(Play().Aim(underTheHole));
  EXPECT_EQ(Play().Result(), "lost");
  // Out of shots again: no second offer.
  EXPECT_EQ(log_.Count("countdown popup"), 1);
  EXPECT_EQ(log_.Count("level failed popup"), 1);
  ASSERT_FALSE(game::GamePopup::CurrentPopups().empty());
  EXPECT_NE(dynamic_cast<game::LevelFailedPopup*>(game::GamePopup::CurrentPopups().front()), nullptr);
  EXPECT_EQ(Session().Score(), 12 * kSweep);
}

TEST_F(PlayLevelsInProcess, TheHudCountsTheDiamondsAShotUncovers) {
  // Four blues over four diamonds, steel over the other seven.
  ASSERT_TRUE(Start("diamonds_uncovered.json"));
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  const engine::UiText* counter = game::GameplayPanel::Instance()->missionRemainingText;
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->Text(), "0/11");
  // Blue under (1,0): the four blues go and their diamonds show.
  ASSERT_TRUE(Play().Aim({-2.0f, 3.88f}));
  EXPECT_EQ(Session().Score(), 5 * kSweep);
  EXPECT_EQ(Grid().CurrentSpecialBubbleCount(), 4);
  EXPECT_EQ(counter->Text(), "4/11");
  EXPECT_FALSE(Session().IsEndGame());
}

TEST_F(PlayLevelsInProcess, ContinuingALostLevelBringsItsMusicBack) {
  ASSERT_TRUE(Start("continue_once.json"));
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  const engine::AudioSource& music = game::SoundManager::Instance()->BackgroundAudioSource();
  ASSERT_TRUE(music.IsPlaying()) << "the level's piece plays";
  const engine::Vec2 underTheHole{0.25f, 3.447f};
  ASSERT_TRUE(Play().Aim(underTheHole));
  ASSERT_TRUE(Play().Aim(underTheHole));
  ASSERT_EQ(Play().Result(), "lost");
  EXPECT_FALSE(music.IsPlaying()) << "losing stops it";

  ASSERT_FALSE(game::GamePopup::CurrentPopups().empty());
  game::GamePopup::CurrentPopups().front()->DefaultClosePopup();
  Session().Continue();
  EXPECT_TRUE(music.IsPlaying()) << "the level goes on with its music";
  ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(PlayLevelsInProcess, ARestartWhileTheLossIsStillPlayingOutStartsAFreshAttempt) {
  ASSERT_TRUE(Start("continue_once.json"));
  const engine::Vec3 underTheHole{0.25f, 3.447f, 0.0f};
  for (int shot = 0; shot < 2; ++shot) {
    ASSERT_TRUE(StepUntil([&] { return CanFire(); }));
    Fire(underTheHole);
  }
  ASSERT_TRUE(StepUntil([&] { return Session().IsEndGame(); }));
  // Out of shots: the ending waits 3 s before it offers to continue. The
  // level starts again inside that wait, as a replay starts it.
  const auto read = game::LevelReader::Read(testing_support::ReadFile(FixtureLevel("continue_once.json")),
                                            "continue_once.json", std::nullopt);
  ASSERT_TRUE(read.level.has_value());
  game::Gameplay::Instance()->StartLevel(*read.level, false, false, false);
  for (int frame = 0; frame < 5 * 60; ++frame) Step();
  EXPECT_EQ(log_.Count("countdown popup"), 0) << "the old attempt's ending must not reach the new one";
  EXPECT_TRUE(game::GamePopup::CurrentPopups().empty());
  EXPECT_FALSE(Session().IsEndGame());
  EXPECT_FALSE(Grid().Executor()->IsDisplayEffect());
  EXPECT_TRUE(CanFire());
  EXPECT_EQ(Session().BulletCount(), 2);
}

}  // namespace
