// One attempt at a level: stars, score, shots and the events the HUD and the
// cannon follow.
#include "game/level/GameSession.h"

#include <gtest/gtest.h>

#include <any>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/core/ActionCallback.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/GameRule.h"

namespace game {
namespace {

// One recorded bus post, reduced to an event id and an optional int so that a whole sequence can
// be compared with an expected vector. An empty optional means the post carried no value, as
// Game_Win does; the defaulted comparison tells that apart from a post carrying 0.
struct Posted {
  EventID id;
  std::optional<int> value;  // INT_MIN when the value was not an int
  bool operator==(const Posted&) const = default;
};

// GoogleTest uses this to print the posts of a failed vector comparison, for instance "{event 3,
// 20}", instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Posted& p) {
  os << "{event " << static_cast<int>(p.id);
  if (p.value) os << ", " << *p.value;
  return os << "}";
}

// Every post of the session's events, in order.
class EventLog {
 public:
  // Only these four events are recorded, so an empty log means that none of these was posted; a
  // post of another event would go unnoticed. A test that expects a further event must add it
  // here.
  EventLog() {
    Listen<EventID::Score_Change>();
    Listen<EventID::Start_New_Game>();
    Listen<EventID::Bullet_Count_Change>();
    Listen<EventID::Game_Win>();
  }
  std::vector<Posted> posted;

 private:
  // The handler receives just the value, not which event it belongs to, so the id is compiled in
  // as a template argument and each event gets its own instance.
  template <EventID Id>
  void On(const std::any& param) {
    std::optional<int> value;
    // The type is checked before the cast because any_cast<int> throws on a mismatch. A wrongly
    // typed value becomes INT_MIN, which then fails the comparison with the expected number.
    if (param.has_value()) value = param.type() == typeid(int) ? std::any_cast<int>(param) : INT_MIN;
    posted.push_back({Id, value});
  }
  template <EventID Id>
  void Listen() {
    EventDispatcherExtension::AddListener(Id, ActionCallback::Bind<&EventLog::On<Id>>(this));
  }
};

// Score events carry the new total, while shot events carry the change, so the expected values of
// the two read differently: Score(40) is a total of 40, Shots(3) is three more.
Posted Score(int total) { return {EventID::Score_Change, total}; }
Posted Shots(int change) { return {EventID::Bullet_Count_Change, change}; }

// Builds a minimal level in memory, without a level file. The default marks are the ones the star
// tests count against.
LevelJSON Level(int id, int steps, std::vector<int> scores = {1500, 3000, 5000}) {
  LevelJSON level;
  level.id = id;
  level.steps_num = steps;
  level.target_scores = std::move(scores);
  level.target_bubbles.type_1 = 2;
  // The real bubble is placed after kSkippedEntries blank entries, so it is the first one past the
  // part of the list that the constant names.
  level.bubbles.assign(LevelJSON::kSkippedEntries, BubbleData{});
  level.bubbles.push_back(BubbleData{10, 0, 1, false});
  return level;
}

class GameSessionTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the runtime must exist before the
  // log subscribes to its bus, and it outlives both the session and the log.
  engine::Runtime runtime;  // the bus lives in it
  GameSession session;
  EventLog events;
};

// ---- stars

struct StarCase {
  int one, two, three;
  int score;
  int stars;
};

class GameRuleStarTest : public ::testing::TestWithParam<StarCase> {};

// Marks are inclusive: with 1500/3000/5000, a score of 1499 gives no star and 1500 gives one.
TEST_P(GameRuleStarTest, StarsByThresholdInOrder) {
  const StarCase& c = GetParam();
  GameRule rule;
  rule.SetData(c.one, c.two, c.three, 30);
  EXPECT_EQ(rule.GetStarCount(c.score), c.stars) << c.one << "/" << c.two << "/" << c.three << " at " << c.score;
  EXPECT_EQ(rule.ShotLimit, 30);
}

// In the out-of-order rows, 2500 is past the three-star mark of 2000 but short of the two-star
// mark of 3000, so it stays at one star; 3000 passes both and gives three. With all marks at zero,
// a score of 0 already earns three.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameRuleStarTest,
    ::testing::Values(StarCase{1500, 3000, 5000, 1499, 0}, StarCase{1500, 3000, 5000, 1500, 1},
                      StarCase{1500, 3000, 5000, 2999, 1}, StarCase{1500, 3000, 5000, 3000, 2},
                      StarCase{1500, 3000, 5000, 4999, 2}, StarCase{1500, 3000, 5000, 5000, 3},
                      StarCase{1500, 3000, 5000, 0, 0}, StarCase{1500, 3000, 5000, 90000, 3},
                      // A three-star mark below the two-star one: the two-star mark is asked first.
                      StarCase{1000, 3000, 2000, 2500, 1}, StarCase{1000, 3000, 2000, 3000, 3},
                      StarCase{0, 0, 0, 0, 3}));

TEST_F(GameSessionTest, TheSessionCountsStarsOnItsScore) {
  session.StartSession(Level(0, 20), false, false);
  EXPECT_EQ(session.GetStarCount(), 0);
  // Each end ball is worth 500, so three of them reach the first mark exactly.
  session.UpdateEndBallScore(3);  // 1500
  EXPECT_EQ(session.GetStarCount(), 1);
  // The second argument counts at 50 each: 1500 + 70 * 50 = 5000, exactly the third mark.
  session.UpdateScore(0, 70);  // 5000
  EXPECT_EQ(session.GetStarCount(), 3);
}

// ---- starting

TEST_F(GameSessionTest, StartingTakesTheLevelsValuesAndPostsScoreBeforeStart) {
  // Four marks are given on purpose: the rule takes the first three and the fourth changes
  // nothing.
  const LevelJSON level = Level(7, 25, {100, 200, 300, 400});

  session.StartSession(level, true, false);

  EXPECT_EQ(session.Level(), 7);
  EXPECT_EQ(session.GameLevelJson(), level);
  EXPECT_EQ(session.Rule().starMeter_one, 100);
  EXPECT_EQ(session.Rule().starMeter_two, 200);
  EXPECT_EQ(session.Rule().starMeter_three, 300);
  EXPECT_EQ(session.Rule().ShotLimit, 25);
  EXPECT_EQ(session.BulletCount(), 25);
  EXPECT_EQ(session.Score(), 0);
  EXPECT_FALSE(session.IsEndGame());
  EXPECT_FALSE(session.IsOutOfBubbleSecondTime());
  EXPECT_TRUE(session.IsActiveTwoSubBullet());
  EXPECT_FALSE(session.IsAddMoreBubble());
  // The starting shot count is not announced by a Bullet_Count_Change; the whole sequence is the
  // zero score followed by the start with the level's id.
  EXPECT_EQ(events.posted, (std::vector<Posted>{Score(0), {EventID::Start_New_Game, 7}}));
}

// The first attempt is driven until score, shots, outcome and the second-time flag all differ from
// their starting values, so a field that the restart failed to reset would show up below.
TEST_F(GameSessionTest, StartingAgainWipesTheLastAttempt) {
  session.StartSession(Level(3, 20), true, true);
  session.UpdateScore(5, 2);
  session.AddBullet(-20);
  session.EndSession(game::LevelOutcome::Lost);
  session.Continue();
  session.EndSession(game::LevelOutcome::Won);
  events.posted.clear();

  session.StartSession(Level(4, 12, {10, 20, 30}), false, true);

  EXPECT_EQ(session.Level(), 4);
  EXPECT_EQ(session.Score(), 0);
  EXPECT_EQ(session.BulletCount(), 12);
  EXPECT_EQ(session.Rule().starMeter_three, 30);
  EXPECT_FALSE(session.IsEndGame());
  EXPECT_FALSE(session.IsOutOfBubbleSecondTime());
  EXPECT_FALSE(session.IsActiveTwoSubBullet());
  EXPECT_TRUE(session.IsAddMoreBubble());
  EXPECT_EQ(events.posted, (std::vector<Posted>{Score(0), {EventID::Start_New_Game, 4}}));
}

// ---- score

TEST_F(GameSessionTest, EachBubbleReportedAloneIsItsOwnScoreEvent) {
  session.StartSession(Level(0, 20), false, false);
  events.posted.clear();

  for (int i = 0; i < 4; ++i) session.UpdateScore(1, 0);
  for (int i = 0; i < 3; ++i) session.UpdateScore(0, 1);

  // 4 * 20 + 3 * 50 = 230. Every call posts the running total, so seven calls give seven events.
  EXPECT_EQ(session.Score(), 230);
  EXPECT_EQ(events.posted,
            (std::vector<Posted>{Score(20), Score(40), Score(60), Score(80), Score(130), Score(180), Score(230)}));
}

TEST_F(GameSessionTest, ScoresAddUpByKind) {
  session.StartSession(Level(0, 20), false, false);
  events.posted.clear();

  // Both kinds in one call make one event: 4 * 20 + 3 * 50 = 230. The end balls then add 1000 and
  // 500, with one event per call.
  session.UpdateScore(4, 3);
  session.UpdateEndBallScore(2);
  session.UpdateEndBallScore(1);

  EXPECT_EQ(session.Score(), 230 + 1500);
  EXPECT_EQ(events.posted, (std::vector<Posted>{Score(230), Score(1230), Score(1730)}));
}

// ---- shots

enum class Op { Add, Reduce };

// The start value is the level's step count, and arg is read only for Op::Add.
struct ShotCase {
  const char* name;
  int start;
  Op op;
  int arg;
  int expected;
  std::vector<Posted> posted;
};

class GameSessionShotTest : public GameSessionTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(GameSessionShotTest, ShotsNeverGoBelowZeroAndAddingPostsTheChange) {
  const ShotCase& c = GetParam();
  session.StartSession(Level(0, c.start), false, false);
  events.posted.clear();

  if (c.op == Op::Add) {
    session.AddBullet(c.arg);
  } else {
    session.ReduceBullet();
  }

  EXPECT_EQ(session.BulletCount(), c.expected);
  EXPECT_EQ(events.posted, c.posted);
  EXPECT_EQ(session.Rule().ShotLimit, c.start);  // the limit is the level's, whatever is added
}

// The count is clamped but the event is not: taking five from two leaves 0 and still posts -5.
// Adding zero posts too, while ReduceBullet posts nothing, whether or not a shot was left.
INSTANTIATE_TEST_SUITE_P(Cases, GameSessionShotTest,
                         ::testing::Values(ShotCase{"TakingFiveOfTwo", 2, Op::Add, -5, 0, {Shots(-5)}},
                                           ShotCase{"TakingTwoOfTwo", 2, Op::Add, -2, 0, {Shots(-2)}},
                                           ShotCase{"BoosterThree", 20, Op::Add, 3, 23, {Shots(3)}},
                                           ShotCase{"AddingNothing", 0, Op::Add, 0, 0, {Shots(0)}},
                                           ShotCase{"ReducingAtZero", 0, Op::Reduce, 0, 0, {}},
                                           ShotCase{"ReducingOne", 2, Op::Reduce, 0, 1, {}}),
                         [](const ::testing::TestParamInfo<ShotCase>& p) { return std::string(p.param.name); });

TEST_F(GameSessionTest, ANegativeShotCountInARecordStartsAtZero) {
  session.StartSession(Level(0, -3), false, false);
  EXPECT_EQ(session.BulletCount(), 0);
}

// ---- ending and continuing

TEST_F(GameSessionTest, ContinuingAfterRunningOutGivesTenShotsOnce) {
  session.StartSession(Level(0, 1), false, false);
  session.ReduceBullet();
  session.EndSession(game::LevelOutcome::Lost);
  ASSERT_TRUE(session.IsEndGame());
  events.posted.clear();

  // Continuing reopens the ended session and adds ten shots silently, with no Bullet_Count_Change.
  session.Continue();

  EXPECT_EQ(session.BulletCount(), 10);
  EXPECT_FALSE(session.IsEndGame());
  EXPECT_TRUE(session.IsOutOfBubbleSecondTime());
  EXPECT_TRUE(events.posted.empty());
}

// Here the session has not ended and still holds three shots: the ten are added to them, not put
// in their place.
TEST_F(GameSessionTest, ContinuingAddsToShotsLeft) {
  session.StartSession(Level(0, 3), false, false);
  session.Continue();
  EXPECT_EQ(session.BulletCount(), 13);
}

TEST_F(GameSessionTest, EndingPostsGameWinOnlyForAWin) {
  session.StartSession(Level(0, 5), false, false);
  events.posted.clear();

  session.EndSession(game::LevelOutcome::Lost);
  EXPECT_TRUE(session.IsEndGame());
  EXPECT_TRUE(events.posted.empty());

  // Ending a second time without a restart is allowed, and the win is still posted after the loss,
  // with no value attached.
  session.EndSession(game::LevelOutcome::Won);
  EXPECT_TRUE(session.IsEndGame());
  EXPECT_EQ(events.posted, (std::vector<Posted>{{EventID::Game_Win, std::nullopt}}));
}

// The steps share one session, so each expectation depends on those before it and the order must
// be kept. Ending again as Lost after the result was shown leaves it shown, whereas continuing or
// starting again clears both the outcome and the shown flag.
TEST_F(GameSessionTest, TheSessionOwnsTheOutcomeAndWhetherItIsShown) {
  struct Step {
    const char* what;
    std::function<void(GameSession&)> act;
    LevelOutcome outcome;
    bool shown;
  };
  const std::vector<Step> steps = {
      {"start", [](GameSession& s) { s.StartSession(Level(0, 5), false, false); }, LevelOutcome::None, false},
      {"lost", [](GameSession& s) { s.EndSession(LevelOutcome::Lost); }, LevelOutcome::Lost, false},
      {"its ending played out", [](GameSession& s) { s.MarkResultShown(); }, LevelOutcome::Lost, true},
      {"left from the result", [](GameSession& s) { s.EndSession(LevelOutcome::Lost); }, LevelOutcome::Lost, true},
      {"continued", [](GameSession& s) { s.Continue(); }, LevelOutcome::None, false},
      {"won", [](GameSession& s) { s.EndSession(LevelOutcome::Won); }, LevelOutcome::Won, false},
      {"shown", [](GameSession& s) { s.MarkResultShown(); }, LevelOutcome::Won, true},
      {"started again", [](GameSession& s) { s.StartSession(Level(0, 5), false, false); }, LevelOutcome::None, false},
  };
  for (const Step& step : steps) {
    step.act(session);
    EXPECT_EQ(session.Outcome(), step.outcome) << step.what;
    EXPECT_EQ(session.IsResultShown(), step.shown) << step.what;
  }
}

}  // namespace
}  // namespace game
