#include "app/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "game/bubbles/BehaviourDictionary.h"
#include "game/grid/BubbleGridMatrix.h"

namespace app {
namespace {

using B = game::BehaviourDictionary;
constexpr int kWidth = game::LevelJSON::kColumns;
constexpr int kEmptyCell = -1;

// A small random source of our own, so the same seed gives the same level
// with any standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // From low to high, both included.
  int Between(int low, int high) {
    if (high <= low) return low;
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
  Draw d(a * 0x100000001B3ull ^ (b + 0x632BE59BD9B4E019ull));
  d.Next();
  return d.Next();
}

const std::map<std::string, int>& FixedKinds() {
  static const std::map<std::string, int> kinds = {
      {"bolt", B::TYPE_BOLT},
      {"steel", B::TYPE_STEEL},
      {"ice", B::TYPE_ICE},
      {"meteorite", B::TYPE_METEORITE},
      {"plaster", B::TYPE_PLASTER_LEVEL_5},
      {"fire", B::TYPE_FIRE},
      {"bomb", B::TYPE_BOMB},
      {"chained_dog", B::TYPE_DOG_CHAINED},
      {"hive", B::TYPE_HIVE},
      {"air_dog", B::TYPE_AIR_DOG},
      {"spikes", B::TYPE_SPINE_LEVEL_3},
      {"polluted_ice", B::TYPE_POLLUTE_ICE},
      {"air", B::TYPE_AIR},
      {"cloud", B::TYPE_CLOUD_BALL},
      {"pollution", B::TYPE_POLLUTE},
      {"paint", B::TYPE_PAINT_COLOR},
      {"random", B::TYPE_RANDOM_COLOR_BUBBLE},
      {"mystery", B::TYPE_UNKNOWN},
      {"big_ice_3", B::TYPE_ICE_3},
      {"big_ice_7", B::TYPE_ICE_7},
      {"black_hole", B::TYPE_BLACK_HOLE},
      {"big_air_dog_7", B::TYPE_AIR_DOG_7},
      {"big_air_dog_3", B::TYPE_AIR_DOG_3},
      {"fish", B::TYPE_FISH},
      {"time", B::TYPE_TIME_3},
  };
  return kinds;
}

int Lerp(CampaignPlan::Range r, double t) {
  return r.low + static_cast<int>(std::lround((r.high - r.low) * std::clamp(t, 0.0, 1.0)));
}

// The grid being laid out: a type id per cell, kEmptyCell for none.
struct Layout {
  int rows = 0;
  std::vector<int> id;
  std::vector<int> colour;  // the colour a cell's bubble carries, or -1

  int At(int c, int r) const { return id[static_cast<std::size_t>(r * kWidth + c)]; }
  // A cell the game shows in full: odd rows sit half a bubble right, so
  // their last column would hang half past the right wall, cut by the
  // screen's edge; the grid never lands a shot there either.
  bool Inside(int c, int r) const { return c >= 0 && c < Columns(r) && r >= 0 && r < rows; }
  static int Columns(int r) { return r % 2 == 0 ? kWidth : kWidth - 1; }

  template <class F>
  void ForNeighbours(int index, F f) const {
    const int c = index % kWidth;
    const int r = index / kWidth;
    const auto& ring = r % 2 == 0 ? game::BubbleGridMatrix::indexAroundPointInEvenRow_Range1
                                  : game::BubbleGridMatrix::indexAroundPointInOddRow_Range1;
    for (std::size_t k = 1; k < ring.size(); ++k) {
      const int cc = c + ring[k].col;
      const int rr = r + ring[k].row;
      if (Inside(cc, rr)) f(rr * kWidth + cc);
    }
  }

  // Empties every cell that hangs from nothing: not joined to the top row,
  // nor (on a turning grid) to its centre.
  void KeepHeld(int anchor) {
    std::vector<char> held(id.size(), 0);
    std::vector<int> queue;
    for (int i = 0; i < static_cast<int>(id.size()); ++i) {
      if (id[static_cast<std::size_t>(i)] == kEmptyCell) continue;
      if ((anchor < 0 && i < kWidth) || i == anchor) {
        held[static_cast<std::size_t>(i)] = 1;
        queue.push_back(i);
      }
    }
    for (std::size_t q = 0; q < queue.size(); ++q) {
      ForNeighbours(queue[q], [&](int j) {
        if (held[static_cast<std::size_t>(j)] || id[static_cast<std::size_t>(j)] == kEmptyCell) return;
        held[static_cast<std::size_t>(j)] = 1;
        queue.push_back(j);
      });
    }
    for (std::size_t i = 0; i < id.size(); ++i) {
      if (!held[i]) id[i] = kEmptyCell;
    }
  }
};

// Distance in steps between two cells of the grid (odd rows shifted right).
int HexDistance(int c1, int r1, int c2, int r2) {
  auto cube = [](int c, int r, int& x, int& z) {
    x = c - (r - (r & 1)) / 2;
    z = r;
  };
  int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
  cube(c1, r1, x1, z1);
  cube(c2, r2, x2, z2);
  const int y1 = -x1 - z1;
  const int y2 = -x2 - z2;
  return std::max({std::abs(x1 - x2), std::abs(y1 - y2), std::abs(z1 - z2)});
}

// The size of the group of colour c that a bubble of it at cell i would join
// among the cells painted so far.
int GroupWith(const Layout& g, int i, int c) {
  std::vector<int> queue = {i};
  std::vector<char> seen(g.id.size(), 0);
  seen[static_cast<std::size_t>(i)] = 1;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    g.ForNeighbours(queue[q], [&](int j) {
      if (seen[static_cast<std::size_t>(j)] || g.colour[static_cast<std::size_t>(j)] != c) return;
      seen[static_cast<std::size_t>(j)] = 1;
      queue.push_back(j);
    });
  }
  return static_cast<int>(queue.size());
}

// Colours cell by cell: often a neighbour's colour, never into a group larger
// than the cap (small groups take more shots to clear).
void PaintColours(Layout& g, const std::vector<int>& palette, double cluster, int cap, Draw& d) {
  for (int i = 0; i < static_cast<int>(g.id.size()); ++i) {
    if (g.id[static_cast<std::size_t>(i)] == kEmptyCell) continue;
    std::vector<int> seen;
    g.ForNeighbours(i, [&](int j) {
      if (j < i && g.colour[static_cast<std::size_t>(j)] >= 0) seen.push_back(g.colour[static_cast<std::size_t>(j)]);
    });
    int c = palette[static_cast<std::size_t>(d.Between(0, static_cast<int>(palette.size()) - 1))];
    if (!seen.empty() && d.Chance(cluster)) {
      c = seen[static_cast<std::size_t>(d.Between(0, static_cast<int>(seen.size()) - 1))];
    }
    if (GroupWith(g, i, c) > cap) {
      const int start = d.Between(0, static_cast<int>(palette.size()) - 1);
      for (std::size_t k = 0; k < palette.size(); ++k) {
        const int other = palette[(static_cast<std::size_t>(start) + k) % palette.size()];
        if (GroupWith(g, i, other) <= cap) {
          c = other;
          break;
        }
      }
    }
    g.colour[static_cast<std::size_t>(i)] = c;
    g.id[static_cast<std::size_t>(i)] = c;
  }
}

// Cells a special bubble may take: filled, plain, not in the rows given.
std::vector<int> PlainCells(const Layout& g, int fromRow, int toRow) {
  std::vector<int> out;
  for (int r = std::max(fromRow, 0); r <= std::min(toRow, g.rows - 1); ++r) {
    for (int c = 0; c < Layout::Columns(r); ++c) {
      const int id = g.At(c, r);
      if (id >= 0 && id <= 6) out.push_back(r * kWidth + c);
    }
  }
  return out;
}

int Pick(std::vector<int>& cells, Draw& d) {
  if (cells.empty()) return -1;
  const int k = d.Between(0, static_cast<int>(cells.size()) - 1);
  const int cell = cells[static_cast<std::size_t>(k)];
  cells.erase(cells.begin() + k);
  return cell;
}

// Puts a special kind into the layout; false when no room was found.
bool PlaceKind(Layout& g, const std::string& kind, Draw& d, int anchor) {
  const bool big3 = kind == "big_ice_3" || kind == "big_air_dog_3";
  const bool big7 = kind == "big_ice_7" || kind == "big_air_dog_7";
  std::vector<int> cells = PlainCells(g, 1, g.rows - 1);
  for (int tries = 0; tries < 40 && !cells.empty(); ++tries) {
    const int cell = Pick(cells, d);
    if (cell == anchor) continue;
    const int c = cell % kWidth;
    const int r = cell / kWidth;
    const int colour = g.colour[static_cast<std::size_t>(cell)];
    std::vector<int> covered;
    if (big3 || big7) {
      const auto& below = r % 2 == 0 ? game::BubbleGridMatrix::belowEvenRow : game::BubbleGridMatrix::belowOddRow;
      const auto& ring = r % 2 == 0 ? game::BubbleGridMatrix::indexAroundPointInEvenRow_Range1
                                    : game::BubbleGridMatrix::indexAroundPointInOddRow_Range1;
      bool fits = true;
      auto cover = [&](int cc, int rr) {
        if (!g.Inside(cc, rr) || rr == 0) {
          fits = false;
          return;
        }
        const int id = g.At(cc, rr);
        if (!(id >= 0 && id <= 6) || rr * kWidth + cc == anchor) fits = false;
        covered.push_back(rr * kWidth + cc);
      };
      if (big3) {
        for (const auto& o : below) cover(c + o.col, r + o.row);
      } else {
        for (std::size_t k = 1; k < ring.size(); ++k) cover(c + ring[k].col, r + ring[k].row);
      }
      if (!fits) continue;
    }
    const auto id = LevelGenerator::KindId(kind, colour < 0 ? 0 : colour);
    if (!id) return false;
    g.id[static_cast<std::size_t>(cell)] = *id;
    // A big bubble claims its other cells itself when the level loads.
    for (int j : covered) g.id[static_cast<std::size_t>(j)] = kEmptyCell;
    return true;
  }
  return false;
}

}  // namespace

std::optional<int> LevelGenerator::KindId(const std::string& kind, int colour) {
  colour = std::clamp(colour, 0, 6);
  if (kind == "dog") return B::TYPE_BLUE_DOG + colour;
  if (kind == "minus3") return B::TYPE_BLUE_DECREASE_3 + colour;
  if (kind == "plus3") return B::TYPE_BLUE_ADD_3 + colour;
  if (kind == "plus5") return B::TYPE_BLUE_ADD_5 + colour;
  if (kind == "rope") return B::TYPE_BLUE_ROPE + colour;
  const auto& fixed = FixedKinds();
  const auto it = fixed.find(kind);
  if (it == fixed.end()) return std::nullopt;
  return it->second;
}

bool LevelGenerator::IsDogKind(const std::string& kind) {
  return kind == "dog" || kind == "chained_dog" || kind == "air_dog" || kind == "big_air_dog_3" ||
         kind == "big_air_dog_7";
}

game::LevelJSON LevelGenerator::Make(const CampaignPlan& plan, int level, int attempt, std::uint64_t seed) {
  Draw d(Mix(Mix(seed, static_cast<std::uint64_t>(level)), static_cast<std::uint64_t>(attempt)));
  const CampaignPlan::Band* band = plan.BandOf(level);
  static const CampaignPlan::Band kFallback{};
  const CampaignPlan::Band& b = band != nullptr ? *band : kFallback;
  std::string goal = b.goals.empty() ? "dog" : b.goals[static_cast<std::size_t>(level - 1) % b.goals.size()];
  const CampaignPlan::Introduction* intro = plan.IntroducedAt(level);
  // A goal comes in on its own introduction, and not before.
  if (intro != nullptr && (intro->kind == "diamond" || intro->kind == "rotate")) goal = intro->kind;
  if ((goal == "diamond" || goal == "rotate") && plan.IntroductionOf(goal) > level) goal = "dog";
  if (intro != nullptr && intro->kind != goal && goal != "dog") goal = "dog";
  const bool gentle = plan.IsGentle(level) || intro != nullptr;
  // From the third attempt on the level eases: the bot could not win the
  // harder ones often enough.
  const double ease = attempt >= 2 ? 0.25 * (attempt - 1) : 0.0;
  double hardness = gentle ? 0.0 : plan.Hardness(level);
  hardness = std::max(0.0, hardness - ease);

  const int rowsWanted = Lerp(b.rows, hardness);
  int colours = std::max(2, Lerp(b.colours, hardness) - (attempt >= 3 ? 1 : 0));
  if (gentle) colours = b.colours.low;
  // The largest group of one colour the layout starts with.
  const int cap = gentle ? 6 : 2 + static_cast<int>(std::lround(3.0 * (1.0 - hardness)));
  const double cluster = std::clamp(b.cluster + (gentle ? 0.15 : 0.0) + 0.1 * ease, 0.0, 0.95);

  // The palette: colours drawn from the seven.
  std::vector<int> all = {0, 1, 2, 3, 4, 5, 6};
  for (int i = 6; i > 0; --i)
    std::swap(all[static_cast<std::size_t>(i)], all[static_cast<std::size_t>(d.Between(0, i))]);
  std::vector<int> palette(all.begin(), all.begin() + colours);

  Layout g;
  int anchor = -1;
  game::LevelJSON out;
  out.id = level - 1;
  const bool rotate = goal == "rotate";
  if (rotate) {
    // A round cluster around the turning dog, clear of the top row.
    const int radius = std::clamp(rowsWanted / 2, 2, 4);
    const int centreRow = radius + 1;
    const int centreCol = 5;
    g.rows = centreRow + radius + 1;
    g.id.assign(static_cast<std::size_t>(g.rows * kWidth), kEmptyCell);
    g.colour.assign(g.id.size(), -1);
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < Layout::Columns(r); ++c) {
        if (HexDistance(c, r, centreCol, centreRow) <= radius) g.id[static_cast<std::size_t>(r * kWidth + c)] = 0;
      }
    }
    anchor = centreRow * kWidth + centreCol;
    PaintColours(g, palette, cluster, cap, d);
    g.id[static_cast<std::size_t>(anchor)] = B::TYPE_ROTATION_DOG;
    g.colour[static_cast<std::size_t>(anchor)] = -1;
  } else {
    g.rows = rowsWanted;
    g.id.assign(static_cast<std::size_t>(g.rows * kWidth), 0);
    g.colour.assign(g.id.size(), -1);
    for (int r = 1; r < g.rows; r += 2) g.id[static_cast<std::size_t>(r * kWidth + kWidth - 1)] = kEmptyCell;
    // Gaps below the top rows, the same on both sides: an odd row's
    // mirror of column c is 9 - c, an even row's 10 - c.
    const double holes = gentle ? 0.0 : 0.04 + 0.1 * hardness;
    for (int r = 2; r < g.rows; ++r) {
      const int last = Layout::Columns(r) - 1;
      for (int c = 0; c <= last / 2; ++c) {
        if (!d.Chance(holes)) continue;
        g.id[static_cast<std::size_t>(r * kWidth + c)] = kEmptyCell;
        g.id[static_cast<std::size_t>(r * kWidth + (last - c))] = kEmptyCell;
      }
    }
    g.KeepHeld(-1);
    PaintColours(g, palette, cluster, cap, d);
  }

  // Dogs to free, low in the grid; or diamonds under the top row.
  const int goalCount = std::clamp(Lerp(b.dogs, hardness), 1, goal == "diamond" ? kWidth : 12);
  std::string dogKind = "dog";
  if (intro != nullptr && IsDogKind(intro->kind)) dogKind = intro->kind;
  int dogsPlaced = 0;
  if (goal != "diamond") {
    // Dogs sit high up: the player digs through the grid to reach them.
    std::vector<int> low = rotate ? PlainCells(g, 1, g.rows - 1) : PlainCells(g, 1, std::max(2, g.rows / 3 + 1));
    if (rotate) {
      // On a turning grid the dogs sit on the rim.
      std::vector<int> rim;
      const int cr = anchor / kWidth;
      const int cc = anchor % kWidth;
      const int radius = cr - 1;
      for (int cell : low) {
        if (HexDistance(cell % kWidth, cell / kWidth, cc, cr) >= radius - 1) rim.push_back(cell);
      }
      low = rim;
    }
    for (int k = 0; k < goalCount; ++k) {
      if (dogKind == "dog") {
        const int cell = Pick(low, d);
        if (cell < 0) break;
        g.id[static_cast<std::size_t>(cell)] = *KindId("dog", g.colour[static_cast<std::size_t>(cell)]);
        ++dogsPlaced;
      } else if (PlaceKind(g, dogKind, d, anchor)) {
        ++dogsPlaced;
      }
    }
    if (dogsPlaced == 0) {
      // Always at least one dog to free.
      std::vector<int> any = PlainCells(g, 1, g.rows - 1);
      const int cell = Pick(any, d);
      if (cell >= 0) {
        g.id[static_cast<std::size_t>(cell)] = *KindId("dog", g.colour[static_cast<std::size_t>(cell)]);
        dogsPlaced = 1;
      }
    }
  }

  // Special kinds: only the introduced one on its own level; else a mix of
  // the band's kinds that earlier levels have introduced.
  std::vector<std::string> pool;
  int specials = 0;
  if (intro != nullptr) {
    if (!IsDogKind(intro->kind) && intro->kind != "diamond" && intro->kind != "rotate") {
      pool.push_back(intro->kind);
      specials = 4;
    }
  } else if (!plan.IsGentle(level)) {
    for (const std::string& k : b.kinds) {
      const int at = plan.IntroductionOf(k);
      if (at != 0 && at < level && !(rotate && (k.rfind("big_", 0) == 0))) pool.push_back(k);
    }
    specials = pool.empty() ? 0 : Lerp(b.specials, hardness);
  }
  for (int k = 0; k < specials; ++k) {
    const std::string& kind = pool[static_cast<std::size_t>(d.Between(0, static_cast<int>(pool.size()) - 1))];
    if (PlaceKind(g, kind, d, anchor) && IsDogKind(kind)) ++dogsPlaced;
  }
  if (goal != "diamond") {
    // Cells cut off by big bubbles' claims hang from them; the grid's own
    // rules decide. Every dog placed is one to free.
    if (rotate) {
      out.target_bubbles.type_2 = dogsPlaced;
    } else {
      out.target_bubbles.type_1 = dogsPlaced;
    }
  } else {
    out.target_bubbles.type_4 = goalCount;
  }

  // The file's bubbles: the leading row's worth, then every cell row by row.
  for (int c = 0; c < kWidth; ++c) out.bubbles.push_back({0, c, 0, true});
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < kWidth; ++c) {
      const int id = g.At(c, r);
      out.bubbles.push_back({id == kEmptyCell ? 0 : id, c, r + 1, id == kEmptyCell});
    }
  }
  out.steps_num = plan.generousShots;
  out.target_scores = {1, 2, 3};
  return out;
}

std::string LevelGenerator::Text(const game::LevelJSON& level) {
  std::string t = "{\"id\": " + std::to_string(level.id) + ", \"steps_num\": " + std::to_string(level.steps_num) +
                  ", \"target_scores\": [";
  for (std::size_t i = 0; i < level.target_scores.size(); ++i) {
    t += (i ? ", " : "") + std::to_string(level.target_scores[i]);
  }
  const auto& g = level.target_bubbles;
  t += "], \"target_bubbles\": {\"type_1\": " + std::to_string(g.type_1) + ", \"type_2\": " + std::to_string(g.type_2) +
       ", \"type_3\": " + std::to_string(g.type_3) + ", \"type_4\": " + std::to_string(g.type_4) +
       "}, \"bubbles\": [\n";
  for (std::size_t i = 0; i < level.bubbles.size(); ++i) {
    // The leading entries are never read; they are written as one empty row.
    const game::BubbleData lead{0, static_cast<int>(i), 0, true};
    const auto& b = i < static_cast<std::size_t>(game::LevelJSON::kSkippedEntries) ? lead : level.bubbles[i];
    t += "  {\"id\": " + std::to_string(b.id) + ", \"x\": " + std::to_string(b.x) + ", \"y\": " + std::to_string(b.y) +
         ", \"is_invalid\": " + (b.is_invalid ? "true" : "false") + "}" + (i + 1 < level.bubbles.size() ? ",\n" : "\n");
  }
  t += "]}\n";
  return t;
}

}  // namespace app
