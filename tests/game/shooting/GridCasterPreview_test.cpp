// A preview casts all its segments from one reading of the grid and passes
// over whole rows outside a segment's height band. Both must give exactly
// what the plain rule gives: every cell walked from the last, its bubble's
// own height in the band, the cut circle around the cell's centre, the tie to
// the lower index, and the trim past the nearest solid cut.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ShootingTestSupport.h"
#include "game/shooting/BubbleGridCaster.h"

namespace {

using game::Bubble;
using game::BubbleFound;
using game::BubbleGridCaster;
using game::CannonAim;
using shoot_test::B;
using shoot_test::CellAt;
using shoot_test::GameFixture;
using shoot_test::Vec3;

struct Cut {
  int index;
  const Bubble* bubble;
  float x, y, range;
};
struct Outcome {
  bool solid = false;
  int final = -1;  // index of the final record's cell
  std::vector<Cut> listed;
  int trimmed = 0;  // records the trim removed (known to the plain rule only)
};

// The plain rule, over the live grid, one cell at a time.
Outcome PlainRule(game::BubbleGridMatrix& matrix, Vec3 start, Vec3 direction, float maxY, float minY, float a, float b,
                  float c) {
  const float r = matrix.BubbleSize() * 0.8f;
  float nearest = std::numeric_limits<float>::max();
  Outcome out;
  const auto& cells = matrix.bubbleList();
  for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
    Bubble* bubble = cells[static_cast<std::size_t>(i)];
    if (bubble == nullptr) continue;
    const Vec3 p = bubble->GetNode().Position();
    const bool inBand =
        direction.y >= 0.0f ? (p.y >= start.y - r && p.y <= maxY + r) : (p.y < start.y - r && p.y > minY + r);
    if (!inBand) continue;
    const Vec3 m = i == bubble->Index() ? p : matrix.GetBubblePosition(i);
    const float a2 = a * a + b * b;
    const float b2 = 2.0f * (b * c + b * a * m.x - a * a * m.y);
    const float c2 = a * a * m.y * m.y + 2.0f * c * a * m.x + c * c + a * a * m.x * m.x - a * a * r * r;
    const float delta = b2 * b2 - 4.0f * a2 * c2;
    if (delta < 0.0f) continue;
    const float s = std::sqrt(delta);
    const float y1 = (s - b2) / (2.0f * a2);
    const float y2 = (-b2 - s) / (2.0f * a2);
    const engine::Vec2 p1{-(c + b * y1) / a, y1};
    const engine::Vec2 p2{-(c + b * y2) / a, y2};
    const float d1 = engine::Vec2::Distance(start.XY(), p1);
    const float d2 = engine::Vec2::Distance(start.XY(), p2);
    Cut cut{i, bubble, 0.0f, 0.0f, 0.0f};
    if (d1 < d2 && d1 <= nearest) {
      cut = {i, bubble, p1.x, p1.y, d1};
    } else if (d1 > d2 && d2 <= nearest) {
      cut = {i, bubble, p2.x, p2.y, d2};
    } else {
      continue;
    }
    out.listed.push_back(cut);
    if (bubble->BehaviourId() != B::TYPE_AIR) {
      nearest = cut.range;
      out.solid = true;
      out.final = i;
    }
  }
  std::vector<Cut> kept;
  for (const Cut& cut : out.listed) {
    if (cut.range > nearest) {
      ++out.trimmed;
    } else {
      kept.push_back(cut);
    }
  }
  out.listed = kept;
  return out;
}

Outcome Cast(BubbleGridCaster& caster, Vec3 start, Vec3 direction, float maxY, float minY, float a, float b, float c) {
  const auto result = caster.GetBubblesCut(start, direction, maxY, minY, a, b, c);
  Outcome out;
  out.solid = result.isHaveOneBubbleNotAir;
  out.final = result.bubbleCutFinalFound != nullptr ? result.bubbleCutFinalFound->indexBubble : -1;
  for (const auto& f : result.bubblesFound) {
    out.listed.push_back({f->indexBubble, f->bubble, f->positionCut.x, f->positionCut.y, f->rangeToOrigin});
  }
  if (result.bubbleCutFinalFound != nullptr) {
    bool listed = false;
    for (const auto& f : result.bubblesFound) listed = listed || f == result.bubbleCutFinalFound;
    EXPECT_TRUE(listed) << "the final record is one of the listed ones";
  }
  return out;
}

void ExpectSame(const Outcome& cast, const Outcome& rule, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(cast.solid, rule.solid);
  EXPECT_EQ(cast.final, rule.final);
  ASSERT_EQ(cast.listed.size(), rule.listed.size());
  for (std::size_t k = 0; k < rule.listed.size(); ++k) {
    EXPECT_EQ(cast.listed[k].index, rule.listed[k].index) << "entry " << k;
    EXPECT_EQ(cast.listed[k].bubble, rule.listed[k].bubble) << "entry " << k;
    EXPECT_FLOAT_EQ(cast.listed[k].x, rule.listed[k].x) << "entry " << k;
    EXPECT_FLOAT_EQ(cast.listed[k].y, rule.listed[k].y) << "entry " << k;
    EXPECT_FLOAT_EQ(cast.listed[k].range, rule.listed[k].range) << "entry " << k;
  }
}

struct Segment {
  Vec3 start;
  Vec3 direction;
  float maxY;
  float minY;
};

Vec3 Heading(float degrees) {
  const float t = degrees * 3.14159265f / 180.0f;
  return {std::cos(t), std::sin(t), 0.0f};
}

// Eight rows with holes, an air bubble here and there, a three-cell and a
// seven-cell ice, and a pair of cells either side of x = 0 in row 7.
constexpr int kIce3 = 4 * 11 + 2;  // also fills (1, 5) and (2, 5)
constexpr int kIce7 = 3 * 11 + 8;  // also fills its ring of six
constexpr int kTieLeft = 7 * 11 + 4;
constexpr int kTieRight = 7 * 11 + 5;

game::LevelJSON MixedLevel() {
  std::vector<std::string> rows;
  for (int row = 0; row < 8; ++row) {
    std::string text;
    for (int col = 0; col < (row % 2 == 1 ? 10 : 11); ++col) {
      text += (row * 5 + col * 3) % 7 == 0 ? '.' : static_cast<char>('0' + (row * 7 + col * 3) % 6);
    }
    rows.push_back(text);
  }
  // Room for the ices, an open way up to the small one's lower cells, and
  // row 7 empty but for the pair.
  for (auto [col, row] : std::vector<std::pair<int, int>>{
           {2, 4}, {1, 5}, {2, 5}, {1, 6}, {2, 6}, {8, 3}, {8, 2}, {9, 2}, {7, 3}, {9, 3}, {8, 4}, {9, 4}}) {
    rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = '.';
  }
  rows[7] = "....11.....";
  return shoot_test::Level(rows, {{2, 4, B::TYPE_ICE_3},
                                  {8, 3, B::TYPE_ICE_7},
                                  {5, 2, B::TYPE_AIR},
                                  {3, 6, B::TYPE_AIR},
                                  {6, 5, B::TYPE_AIR},
                                  {0, 6, B::TYPE_AIR}});
}

// Segments of every kind the aim line casts: from the muzzle, from bounce
// points on either wall, down from the top, with the band cut short by maxY
// or minY, and straight lines through the tie and the three-cell ice.
std::vector<Segment> Segments() {
  std::vector<Segment> out;
  const float maxTop = shoot_test::kMaxTop, minBot = shoot_test::kMinBot;
  for (float deg = 20.0f; deg <= 160.0f; deg += 7.0f) {
    out.push_back({{0.0f, -3.6f, 0.0f}, Heading(deg), maxTop, minBot});
  }
  for (float y : {-2.0f, 0.0f, 1.2f}) {
    for (float deg = 25.0f; deg <= 80.0f; deg += 11.0f) {
      out.push_back({{shoot_test::kMinLeft, y, 0.0f}, Heading(deg), maxTop, minBot});
      out.push_back({{shoot_test::kMaxRight, y, 0.0f}, Heading(180.0f - deg), maxTop, minBot});
    }
  }
  for (float x : {-2.0f, -0.3f, 0.0f, 1.7f}) {
    for (float deg = -150.0f; deg <= -30.0f; deg += 15.0f) {
      out.push_back({{x, 4.6f, 0.0f}, Heading(deg), maxTop, minBot});
    }
  }
  out.push_back({{0.0f, -3.6f, 0.0f}, Heading(70.0f), 1.5f, minBot});
  out.push_back({{0.0f, -3.6f, 0.0f}, Heading(110.0f), 0.2f, minBot});
  out.push_back({{-1.0f, 4.6f, 0.0f}, Heading(-80.0f), maxTop, 1.0f});
  out.push_back({{0.0f, -3.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, maxTop, minBot});
  out.push_back({{0.0f, 4.6f, 0.0f}, {0.0f, -1.0f, 0.0f}, maxTop, minBot});
  const Vec3 ice3Lower = CellAt(5 * 11 + 1);
  out.push_back({{ice3Lower.x, -3.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, maxTop, minBot});
  out.push_back({{ice3Lower.x + 0.25f, -3.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, maxTop, minBot});
  // Bands that leave out a whole row where its cells belong but not where
  // the displaced ones stand (see Displace).
  out.push_back({{1.5f, -3.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, 3.0f, minBot});
  out.push_back({{-0.25f, 4.9f, 0.0f}, {0.0f, -1.0f, 0.0f}, maxTop, 3.1f});
  return out;
}

class CasterPreview : public testing::Test {
 protected:
  void SetUp() override {
    game_.Populate(MixedLevel());
    ASSERT_NE(game_.At(1), nullptr);
    ASSERT_TRUE(shoot_test::Near(game_.At(1)->GetNode().Position(), CellAt(1)))
        << "the grid sits where the table expects";
    ASSERT_NE(game_.At(kIce3), nullptr);
    ASSERT_EQ(game_.At(5 * 11 + 1), game_.At(kIce3));
    ASSERT_EQ(game_.At(5 * 11 + 2), game_.At(kIce3));
    ASSERT_EQ(game_.At(2 * 11 + 8), game_.At(kIce7));
    ASSERT_EQ(game_.At(4 * 11 + 9), game_.At(kIce7));
    ASSERT_NE(game_.At(kTieLeft), nullptr);
    ASSERT_NE(game_.At(kTieRight), nullptr);
  }

  // Bubbles off their cells: one of row 1 lifted two rows, above row 0; one
  // of row 0 brought down below the lowest row, at (1.5, 0.2); one pushed
  // sideways; and the three-cell ice, whose other cells stay where they are.
  void Displace() {
    Move(1 * 11 + 4, {0.0f, 2.0f * shoot_test::kRow});
    Move(0 * 11 + 8, {0.0f, 0.2f - shoot_test::kAreaTop});
    Move(6 * 11 + 8, {0.21f, 0.0f});
    Move(kIce3, {0.1f, 0.3f});
  }

  void Move(int index, engine::Vec2 by) {
    ASSERT_NE(game_.At(index), nullptr) << "cell " << index;
    engine::Node& node = game_.At(index)->GetNode();
    node.SetPosition(node.Position() + Vec3{by.x, by.y, 0.0f});
  }

  // Every segment of the table cast in one preview, against the plain rule.
  struct Tally {
    int casts = 0, solid = 0, ties = 0, otherCellOfBig = 0, air = 0, trimmed = 0;
  };
  Tally CompareInOnePreview() {
    Tally tally;
    BubbleGridCaster& caster = *game_.Grid().Caster();
    const BubbleGridCaster::Preview preview(caster);
    for (const Segment& s : Segments()) {
      float a = 0.0f, b = 0.0f, c = 0.0f;
      CannonAim::EquationsOfStraightLine(s.start.XY(), (s.start + s.direction).XY(), a, b, c);
      const Outcome cast = Cast(caster, s.start, s.direction, s.maxY, s.minY, a, b, c);
      const Outcome rule = PlainRule(game_.Matrix(), s.start, s.direction, s.maxY, s.minY, a, b, c);
      ExpectSame(cast, rule,
                 "from (" + std::to_string(s.start.x) + ", " + std::to_string(s.start.y) + ") along (" +
                     std::to_string(s.direction.x) + ", " + std::to_string(s.direction.y) + ")");
      ++tally.casts;
      tally.solid += rule.solid ? 1 : 0;
      tally.trimmed += rule.trimmed;
      int solidListed = 0;
      for (const Cut& cut : rule.listed) {
        if (cut.bubble->BehaviourId() == B::TYPE_AIR) {
          ++tally.air;
        } else {
          ++solidListed;
        }
        if (cut.index != cut.bubble->Index()) ++tally.otherCellOfBig;
      }
      tally.ties += solidListed > 1 ? 1 : 0;
    }
    return tally;
  }

  GameFixture game_;
};

TEST_F(CasterPreview, EverySegmentOfOnePreviewMatchesThePlainRule) {
  const Tally tally = CompareInOnePreview();
  // The table reaches every case that a shortcut could get wrong.
  EXPECT_GT(tally.solid, 40);
  EXPECT_GT(tally.ties, 0);
  EXPECT_GT(tally.otherCellOfBig, 0);
  EXPECT_GT(tally.air, 0);
  EXPECT_GT(tally.trimmed, 0);
}

TEST_F(CasterPreview, BubblesOffTheirCellsAreSeenWhereTheyStand) {
  Displace();
  ASSERT_FALSE(HasFatalFailure());
  const Tally tally = CompareInOnePreview();
  EXPECT_GT(tally.solid, 40);
  EXPECT_GT(tally.ties, 0);
  EXPECT_GT(tally.otherCellOfBig, 0);
}

TEST_F(CasterPreview, TheTieInRowSevenGoesToTheLowerIndex) {
  BubbleGridCaster& caster = *game_.Grid().Caster();
  const BubbleGridCaster::Preview preview(caster);
  float a = 0.0f, b = 0.0f, c = 0.0f;
  CannonAim::EquationsOfStraightLine({0.0f, -3.6f}, {0.0f, -2.6f}, a, b, c);
  const Outcome cast =
      Cast(caster, {0.0f, -3.6f, 0.0f}, {0.0f, 1.0f, 0.0f}, shoot_test::kMaxTop, shoot_test::kMinBot, a, b, c);
  EXPECT_TRUE(cast.solid);
  EXPECT_EQ(cast.final, kTieLeft);
  ASSERT_EQ(cast.listed.size(), 2u);
  EXPECT_EQ(cast.listed[0].index, kTieRight);
  EXPECT_EQ(cast.listed[1].index, kTieLeft);
  EXPECT_EQ(cast.listed[0].range, cast.listed[1].range);
}

// A preview reads the grid once; the next preview, or a cast outside one,
// must see the grid as it is by then.
TEST_F(CasterPreview, ABubbleMovedAfterAPreviewIsSeenWhereItNowStands) {
  BubbleGridCaster& caster = *game_.Grid().Caster();
  float a = 0.0f, b = 0.0f, c = 0.0f;
  CannonAim::EquationsOfStraightLine({0.0f, -3.6f}, {0.0f, -2.6f}, a, b, c);
  const Vec3 start{0.0f, -3.6f, 0.0f};
  const Vec3 up{0.0f, 1.0f, 0.0f};
  {
    const BubbleGridCaster::Preview preview(caster);
    EXPECT_EQ(Cast(caster, start, up, shoot_test::kMaxTop, shoot_test::kMinBot, a, b, c).final, kTieLeft);
  }
  // A bubble of row 0 brought down onto the line, below the pair.
  const int moved = 1;
  game_.At(moved)->GetNode().SetPosition({0.0f, -2.0f, 0.0f});

  const Outcome outside = Cast(caster, start, up, shoot_test::kMaxTop, shoot_test::kMinBot, a, b, c);
  EXPECT_EQ(outside.final, moved);
  ASSERT_EQ(outside.listed.size(), 1u);
  EXPECT_NEAR(outside.listed[0].y, -2.0f - shoot_test::kCut, 1e-5f);

  const BubbleGridCaster::Preview next(caster);
  const Outcome inNext = Cast(caster, start, up, shoot_test::kMaxTop, shoot_test::kMinBot, a, b, c);
  ExpectSame(inNext, outside, "the next preview");
}

}  // namespace
