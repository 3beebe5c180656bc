// The special bubbles' effects on small grids: what each reaches, when, and
// how it treats each kind.
#include <algorithm>
#include <set>

#include "ResolveTestSupport.h"
#include "game/fx/SpawnItemFly.h"

namespace resolve_test {
namespace {

using S = game::SoundType;

class EffectsTest : public ResolveTest {
 protected:
  explicit EffectsTest(std::uint64_t seed = 1) : ResolveTest(seed) {}

  // A bubble that is not on the grid, as the cannon's shot is in flight.
  game::Bubble& Loose(int type) {
    game::Bubble& b = Grid().Factory()->GetBubble();
    b.SetData({0.0f, -3.0f, 0.0f}, Matrix().BubbleScale(), -1, type);
    return b;
  }
};

// ---- explosion -----------------------------------------------------------------

TEST_F(EffectsTest, ABombClearsItsSixNeighboursAndItselfWithNoFireLook) {
  // The bomb at (3, 1); its ring is (3,0) (4,0) (2,1) (4,1) (3,2) (4,2).
  Load({"0000000", ".02b20", "...22"});
  const int before = Occupied();
  Exec().Explosion(Cell(3, 1), 1, B::TYPE_YELLOW);
  EXPECT_EQ(Occupied(), before - 7) << "the whole ring goes inside the call";
  EXPECT_EQ(Row(0), "0,0,0,.,.,0,0,.,.,.,.");
  EXPECT_EQ(Row(1), ".,0,.,.,.,0,.,.,.,.,.");
  EXPECT_EQ(Row(2), EmptyRow());
  // It ends 0.7 s later.
  Step(Frames(0.7f) - 1);
  EXPECT_TRUE(Exec().IsDisplayEffect());
  Step();
  EXPECT_FALSE(Exec().IsDisplayEffect());
  Step(120);
  EXPECT_EQ(EffectsPlayed("FireEffect"), 0u);
  EXPECT_EQ(EffectsPlayed("SweepEffect"), 6u);
  EXPECT_EQ(EffectsPlayed("BombEffect"), 1u);
}

TEST_F(EffectsTest, AFireShotBurnsTwoRings) {
  Load({"1111111", "1111111", "111.111", "1111111", "1111111"});
  const int before = Occupied();
  game::Bubble& fire = Seat(B::TYPE_FIRE, 3, 2);
  Exec().Explosion(Cell(3, 2), fire.Behaviour()->ExplosionRange(), -1);
  EXPECT_EQ(Occupied(), before - 18);
  EXPECT_EQ(Id(3, 2), -1);
  // Two cells along the row either way, and no further.
  EXPECT_EQ(Id(0, 2), B::TYPE_RED);
  EXPECT_EQ(Id(1, 2), -1);
  EXPECT_EQ(Id(5, 2), -1);
  EXPECT_EQ(Id(6, 2), B::TYPE_RED);
  StepUntilIdle();
  Step(120);
  EXPECT_EQ(EffectsPlayed("FireEffect"), 18u);
  EXPECT_EQ(EffectsPlayed("SweepEffect"), 0u);
}

TEST_F(EffectsTest, ChainedBombsGoOffAQuarterSecondApart) {
  // Three bombs in a row; each reaches the next. A blue beyond each bomb
  // shows when its bomb has gone off.
  Load({"", "..bbb0"});
  Exec().Explosion(Cell(2, 1), 1, -1);
  EXPECT_EQ(Id(3, 1), B::TYPE_BOMB) << "queued, not yet";
  const int quarter = Frames(0.25f);
  Step(quarter - 1);
  EXPECT_EQ(Id(3, 1), B::TYPE_BOMB);
  Step();
  EXPECT_EQ(Id(3, 1), -1);
  EXPECT_EQ(Id(4, 1), B::TYPE_BOMB);
  Step(quarter);
  EXPECT_EQ(Id(4, 1), -1);
  EXPECT_EQ(Id(5, 1), -1);
  // The routine ends 0.7 s after the last bomb.
  Step(Frames(0.7f) - 1);
  EXPECT_TRUE(Exec().IsDisplayEffect());
  Step();
  EXPECT_FALSE(Exec().IsDisplayEffect());
}

TEST_F(EffectsTest, AChainedBombSparesWhatTheFirstBlastReachedAndStartsNothing) {
  // The second bomb's ring holds a shuriken and a bolt the first does not
  // reach: they are cleared without their effects.
  Load({"", "1.bbs", "....z"});
  int most = Exec().displayEffectCount();
  Exec().Explosion(Cell(2, 1), 1, -1);
  while (Exec().IsDisplayEffect()) {
    most = std::max(most, Exec().displayEffectCount());
    Step();
  }
  EXPECT_EQ(most, 1);
  EXPECT_EQ(Id(4, 1), -1);
  EXPECT_EQ(Id(4, 2), -1);
  EXPECT_EQ(Id(0, 1), B::TYPE_RED) << "two cells from the first bomb, three from the second";
}

TEST_F(EffectsTest, DogsInAnExplosionStayButABoltRowTakesThem) {
  Load({"", ".kbo2"});
  Exec().Explosion(Cell(2, 1), 1, -1);
  StepUntilIdle();
  EXPECT_EQ(Row(1), ".,113,.,174,2,.,.,.,.,.,.");
  game::Bubble& bolt = Seat(B::TYPE_BOLT, 0, 1);
  Exec().Effect_Bolt(bolt, -1);
  StepUntilIdle();
  EXPECT_EQ(Row(1), EmptyRow());
}

// ---- bolt ----------------------------------------------------------------------

TEST_F(EffectsTest, ABoltClearsItsRowAfterItsPause) {
  Load({"1111", ".z2345", "66"});
  Exec().Effect_Bolt(*At(1, 1), 2);
  EXPECT_EQ(Id(1, 1), -1) << "the bolt goes at once";
  Step(Frames(0.7f) - 1);
  EXPECT_EQ(Id(2, 1), B::TYPE_YELLOW);
  Step();
  EXPECT_EQ(Row(1), EmptyRow());
  EXPECT_EQ(Row(0), "1,1,1,1,.,.,.,.,.,.,.");
  EXPECT_EQ(Row(2), "6,6,.,.,.,.,.,.,.,.,.");
  EXPECT_FALSE(Exec().IsDisplayEffect());
}

// ---- shuriken ------------------------------------------------------------------

struct ShurikenCase {
  int fromRow;
  int reach;  // cells cut above the landing cell
};
void PrintTo(const ShurikenCase& c, std::ostream* os) { *os << "from row " << c.fromRow; }

class ShurikenTest : public EffectsTest, public ::testing::WithParamInterface<ShurikenCase> {};

TEST_P(ShurikenTest, CutsUpTheColumnOneCellEveryStep) {
  const ShurikenCase& c = GetParam();
  std::vector<std::string> rows(static_cast<std::size_t>(c.fromRow), "....1");
  Load(rows);
  const int before = Occupied();
  Exec().Effect_Shuriken(Cell(4, c.fromRow), -1);
  // 0.275 s before it flies, then 0.075 s before the first cut.
  int frame = Frames(0.275f) + Frames(0.075f);
  Step(frame - 1);
  EXPECT_EQ(Occupied(), before);
  for (int k = 1; k <= c.reach; ++k) {
    Step(k == 1 ? 1 : Frames(0.075f));
    EXPECT_EQ(Id(4, c.fromRow - k), -1) << "cut " << k;
    EXPECT_EQ(Occupied(), before - k);
    EXPECT_TRUE(PlayedNow(S::Bubblepop_1)) << "the shuriken look pops each colour";
  }
  Step(Frames(0.075f));
  EXPECT_FALSE(Exec().IsDisplayEffect());
  EXPECT_EQ(Occupied(), before - c.reach);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShurikenTest,
                         ::testing::Values(ShurikenCase{3, 3}, ShurikenCase{6, 6}, ShurikenCase{10, 6}),
                         [](const ::testing::TestParamInfo<ShurikenCase>& p) {
                           return "FromRow" + std::to_string(p.param.fromRow);
                         });

// ---- meteorite -----------------------------------------------------------------

TEST_F(EffectsTest, AMeteoriteTakesItsColourOnScreenBottomFirst) {
  // Fourteen rows: the grid scrolls up and row 0 is above the screen's top.
  std::vector<std::string> rows(14, "");
  rows[0] = "1.......0";
  rows[2] = "1";
  rows[7] = "..1";
  rows[13] = ".1...m";
  Load(rows);
  ASSERT_GT(At(0, 0)->GetNode().Position().y - Matrix().BubbleRadius(), 5.0f) << "row 0 is off screen";
  Exec().Effect_Meteorite(*At(5, 13), B::TYPE_RED);
  EXPECT_EQ(Id(5, 13), -1);
  Step(Frames(0.35f));
  EXPECT_EQ(Id(1, 13), -1);
  EXPECT_EQ(Id(2, 7), B::TYPE_RED);
  Step(Frames(0.075f));
  EXPECT_EQ(Id(2, 7), -1);
  EXPECT_EQ(Id(0, 2), B::TYPE_RED);
  Step(Frames(0.075f));
  EXPECT_EQ(Id(0, 2), -1);
  StepUntilIdle();
  EXPECT_EQ(Id(0, 0), B::TYPE_RED) << "above the screen";
  EXPECT_EQ(Id(8, 0), B::TYPE_BLUE);
}

TEST_F(EffectsTest, AMeteoriteSetOffByABoosterTakesOnlyItself) {
  Load({"11m11"});
  Exec().Effect_Meteorite(*At(2, 0), -1);
  StepUntilIdle();
  EXPECT_EQ(Row(0), "1,1,.,1,1,.,.,.,.,.,.");
}

// ---- paint ---------------------------------------------------------------------

TEST_F(EffectsTest, PaintSpreadsTwoRingsAndOnThroughASecondPaint) {
  // The first paint at (3, 2); in its reach a red dog, a steel, a chained
  // dog and a second paint at (5, 2), whose own reach holds (7, 2).
  game::LevelJSON level = Draw({"", "", "..Bp.p.2", "...tk"});
  Load(level);
  game::Bubble& shot = Loose(B::TYPE_BLUE);
  Exec().Effect_PaintBubble(*At(3, 2), shot);
  EXPECT_TRUE(PlayedNow(S::Star_Bubble));
  EXPECT_EQ(Id(3, 2), B::TYPE_BLUE);
  EXPECT_EQ(Id(2, 2), B::TYPE_BLUE_DOG) << "a dog becomes the dog of the paint's colour";
  EXPECT_EQ(Id(3, 3), B::TYPE_BLUE);
  EXPECT_EQ(Id(4, 3), B::TYPE_DOG_CHAINED) << "cannot be painted";
  EXPECT_EQ(Id(5, 2), B::TYPE_BLUE);
  EXPECT_EQ(Id(7, 2), B::TYPE_YELLOW) << "the second paint's ring comes next";
  Step(Frames(0.1f) - 1);
  EXPECT_EQ(Id(7, 2), B::TYPE_YELLOW);
  Step();
  EXPECT_EQ(Id(7, 2), B::TYPE_BLUE);
  EXPECT_TRUE(PlayedNow(S::Star_Bubble));
  EXPECT_FALSE(Exec().IsDisplayEffect());
}

// ---- hive ----------------------------------------------------------------------

TEST_F(EffectsTest, AHiveWithFewTargetsSendsABeeToEach) {
  Load({"5.......h", "11"});
  Exec().Effect_HiveBubble(*At(8, 0));
  EXPECT_EQ(Id(8, 0), -1);
  Step(Frames(0.35f));
  EXPECT_EQ(game::SpawnItemFly::Instance()->InFlight(game::ItemFlyType::Bee), 2u)
      << "the bees leave after the hive's burst";
  EXPECT_EQ(Occupied(), 3) << "and sting on arrival";
  StepUntilIdle();
  EXPECT_EQ(Row(1), EmptyRow());
  EXPECT_EQ(Id(0, 0), B::TYPE_PURPLE) << "the top row lies above the HUD line";
  EXPECT_FALSE(Exec().IsDisplayEffect());
}

class HiveSeedTest : public EffectsTest, public ::testing::WithParamInterface<std::uint64_t> {
 protected:
  HiveSeedTest() : EffectsTest(GetParam()) {}
};

TEST_P(HiveSeedTest, NineTargetsGetOneBeeInEachThird) {
  Load({"5.......h", "1111", "22222"});
  // Candidates from the bottom up: (4,2) .. (0,2), then (3,1) .. (0,1).
  const std::vector<int> order = {Cell(4, 2), Cell(3, 2), Cell(2, 2), Cell(1, 2), Cell(0, 2),
                                  Cell(3, 1), Cell(2, 1), Cell(1, 1), Cell(0, 1)};
  Exec().Effect_HiveBubble(*At(8, 0));
  StepUntilIdle();
  int hit[3] = {0, 0, 0};
  for (std::size_t i = 0; i < order.size(); ++i) hit[i / 3] += At(order[i]) == nullptr ? 1 : 0;
  EXPECT_EQ(hit[0], 1);
  EXPECT_EQ(hit[1], 1);
  EXPECT_EQ(hit[2], 1);
  EXPECT_EQ(Id(0, 0), B::TYPE_PURPLE);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HiveSeedTest, ::testing::Range<std::uint64_t>(1, 9));

// ---- how each effect treats each kind -------------------------------------------

enum class Column { ExplosionFirst, ExplosionChained, BoltRow, ShurikenColumn, PaintArea };
enum class Fate { Queued, SetOff, Removed, Untouched, Painted };

struct TreatCase {
  char kind;  // the level character of the bubble reached
  Column column;
  Fate fate;
};

std::string ColumnName(Column c) {
  switch (c) {
    case Column::ExplosionFirst: return "ExplosionFirstRing";
    case Column::ExplosionChained: return "ExplosionChainedRing";
    case Column::BoltRow: return "BoltRow";
    case Column::ShurikenColumn: return "ShurikenColumn";
    case Column::PaintArea: return "PaintArea";
  }
  return "";
}

void PrintTo(const TreatCase& c, std::ostream* os) {
  *os << "'" << c.kind << "' in " << ColumnName(c.column) << ", fate " << static_cast<int>(c.fate);
}

// The bubble reached, K, stands at (5, 3). Around it, signs that its own
// effect went off, each out of the reach of every setup below:
//   (6, 4) a neighbour of K          - an explosion from K
//   (9, 3) in K's row                - a bolt from K
//   (5, 1) two cells up K's column   - a shuriken from K
//   (0, 5) a green                   - a meteorite from K (green is the swipe id)
constexpr int kK = 5 + 3 * 11;
constexpr int kBombSign = 6 + 4 * 11;
constexpr int kBoltSign = 9 + 3 * 11;
constexpr int kShurikenSign = 5 + 1 * 11;
constexpr int kMeteoriteSign = 0 + 5 * 11;

class TreatTest : public EffectsTest, public ::testing::WithParamInterface<TreatCase> {
 protected:
  void Build(Column column, char kind) {
    std::vector<std::string> rows = {"", ".....0", "", "", "......0", "3"};
    rows[3] = std::string(".........0");
    rows[3][5] = kind;
    switch (column) {
      case Column::ExplosionFirst: rows[3][4] = '0'; break;  // the blast's centre
      case Column::ExplosionChained:
        rows[3][3] = '0';  // the centre, then a bomb between it and K
        rows[3][4] = 'b';
        break;
      case Column::BoltRow: rows[3][1] = 'z'; break;
      case Column::ShurikenColumn: break;  // it cuts up from (5, 4)
      case Column::PaintArea:
        rows[3][3] = 'p';  // K is two cells from it; a second paint keeps the wave going
        rows[3][2] = 'p';
        break;
    }
    Load(rows);
  }
  void Start(Column column) {
    switch (column) {
      case Column::ExplosionFirst: Exec().Explosion(Cell(4, 3), 1, B::TYPE_GREEN); break;
      case Column::ExplosionChained: Exec().Explosion(Cell(3, 3), 1, B::TYPE_GREEN); break;
      case Column::BoltRow: Exec().Effect_Bolt(*At(1, 3), B::TYPE_GREEN); break;
      case Column::ShurikenColumn: Exec().Effect_Shuriken(Cell(5, 4), B::TYPE_GREEN); break;
      case Column::PaintArea: Exec().Effect_PaintBubble(*At(3, 3), Loose(B::TYPE_GREEN)); break;
    }
  }
  // The bolt's row and the shuriken's column take their own sign anyway.
  static bool SetupReaches(Column column, int cell) {
    return (column == Column::BoltRow && cell == kBoltSign) ||
           (column == Column::ShurikenColumn && cell == kShurikenSign);
  }
  // The sign of K's own effect, unless the setup reaches it anyway.
  static int SignOf(Column column, int id) {
    int sign = -1;
    if (id == B::TYPE_BOMB) sign = kBombSign;
    if (id == B::TYPE_BOLT) sign = kBoltSign;
    if (id == B::TYPE_SHURIKEN) sign = kShurikenSign;
    if (id == B::TYPE_METEORITE) sign = kMeteoriteSign;
    return SetupReaches(column, sign) ? -1 : sign;
  }
};

TEST_P(TreatTest, TreatsTheKindAsTheTableSays) {
  const TreatCase& c = GetParam();
  const int id = IdOf(c.kind);
  Build(c.column, c.kind);
  ASSERT_EQ(At(kK)->BehaviourId(), id);
  Start(c.column);
  const bool presentAfterCall = At(kK) != nullptr;
  StepUntilIdle();
  Step(2);
  const game::Bubble* k = At(kK);
  const int sign = SignOf(c.column, id);
  // Every sign of any effect that should not have gone off is still there.
  for (int other : {kBombSign, kBoltSign, kShurikenSign, kMeteoriteSign}) {
    if (SetupReaches(c.column, other)) continue;
    if (other == sign && c.fate == Fate::SetOff) continue;
    if (other == sign && c.fate == Fate::Queued) continue;
    EXPECT_NE(At(other), nullptr) << "cell " << other << " went: an effect went off that should not";
  }
  switch (c.fate) {
    case Fate::Queued: EXPECT_TRUE(presentAfterCall) << "a queued bomb waits its turn"; [[fallthrough]];
    case Fate::SetOff:
      EXPECT_EQ(k, nullptr);
      if (sign >= 0) {
        EXPECT_EQ(At(sign), nullptr) << "its own effect did not go off";
      }
      break;
    case Fate::Removed: EXPECT_EQ(k, nullptr); break;
    case Fate::Untouched:
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->BehaviourId(), id);
      break;
    case Fate::Painted:
      ASSERT_NE(k, nullptr);
      EXPECT_EQ(k->BehaviourId(), B::TYPE_GREEN);
      break;
  }
}

std::vector<TreatCase> TreatTable() {
  struct Row {
    char kind;
    Fate fates[5];  // first ring, chained ring, bolt row, shuriken column, paint area
  };
  const Fate Q = Fate::Queued, X = Fate::SetOff, R = Fate::Removed, U = Fate::Untouched, P = Fate::Painted;
  const Row table[] = {
      {'b', {Q, Q, X, X, X}},  // bomb
      {'z', {X, R, R, X, X}},  // bolt
      {'s', {X, R, X, X, X}},  // shuriken
      {'m', {X, R, X, X, X}},  // meteorite
      {'o', {U, U, R, U, U}},  // rotation dog
      {'k', {U, U, R, U, U}},  // chained dog
      {'2', {R, R, R, R, P}},  // a colour
      {'t', {R, R, R, R, P}},  // steel
  };
  std::vector<TreatCase> cases;
  for (const Row& row : table) {
    for (int col = 0; col < 5; ++col) cases.push_back({row.kind, static_cast<Column>(col), row.fates[col]});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, TreatTest, ::testing::ValuesIn(TreatTable()),
                         [](const ::testing::TestParamInfo<TreatCase>& p) {
                           std::string kind(1, p.param.kind);
                           if (kind == "2") kind = "colour";
                           return ColumnName(p.param.column) + "_" + kind;
                         });

}  // namespace
}  // namespace resolve_test
