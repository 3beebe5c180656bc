#include "app/Solver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/PlaySession.h"
#include "engine/scene/Node.h"
#include "game/bubbles/BaseBehaviour.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"
#include "game/level/Gameplay.h"
#include "game/shooting/BubbleCannon.h"

namespace app {
namespace {

constexpr int kEmpty = -2;
constexpr int kNoColour = -1;

// What the bot makes of a cell.
enum Flag : unsigned {
  kDog = 1u,             // holds a dog to free
  kHoldsUp = 2u,         // keeps what touches it afloat
  kPopsOnTouch = 4u,     // a shot landing next to it pops it
  kDestroysShot = 8u,    // a shot landing next to it is lost
  kGoesOffOnTouch = 16u  // a shot landing next to it sets off an effect
};

// The grid as the bot reads it: a colour family per cell and a few flags.
struct Board {
  int width = game::LevelJSON::kColumns;
  std::vector<int> family;  // kEmpty, kNoColour, or a colour 0..6
  std::vector<unsigned> flags;
  bool diamonds = false;

  int Size() const { return static_cast<int>(family.size()); }
  bool Occupied(int i) const { return family[static_cast<std::size_t>(i)] != kEmpty; }

  // The ring of six, by the grid's own offset tables.
  int Neighbours(int index, std::array<int, 6>& out) const {
    const int col = index % width;
    const int row = index / width;
    const auto& ring = (row % 2 == 0) ? game::BubbleGridMatrix::indexAroundPointInEvenRow_Range1
                                      : game::BubbleGridMatrix::indexAroundPointInOddRow_Range1;
    int n = 0;
    for (std::size_t k = 1; k < ring.size(); ++k) {
      const int c = col + ring[k].col;
      const int r = row + ring[k].row;
      if (c < 0 || c >= width || r < 0) continue;
      const int j = r * width + c;
      if (j < Size()) out[static_cast<std::size_t>(n++)] = j;
    }
    return n;
  }
};

Board ReadBoard() {
  Board board;
  const auto* grid = game::BubbleGridManager::Instance();
  if (grid == nullptr || grid->Matrix() == nullptr) return board;
  const auto& cells = grid->Matrix()->bubbleList();
  board.diamonds = grid->TargetBubbleType() == game::BubbleGridManager::kDiamondLevel;
  // One spare row below the lowest, where shots may land.
  const int rows = static_cast<int>(cells.size()) / board.width + 2;
  board.family.assign(static_cast<std::size_t>(rows * board.width), kEmpty);
  board.flags.assign(board.family.size(), 0u);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const game::Bubble* b = cells[i];
    if (b == nullptr) continue;
    const game::BaseBehaviour* behaviour = b->Behaviour();
    const bool normal = game::BehaviourDictionary::IsNormalBubble(b->BehaviourId());
    board.family[i] =
        normal && behaviour != nullptr && behaviour->CanBeMarkAsClearableByManager() ? b->SwipeId() : kNoColour;
    if (behaviour == nullptr) continue;
    unsigned f = 0;
    if (behaviour->IsSpecial()) f |= kDog;
    if (behaviour->CanHelpOtherFloat()) f |= kHoldsUp;
    if (behaviour->CanBeSwipeByCollide()) f |= kPopsOnTouch;
    if (behaviour->CanSwipeTargetByCollide()) f |= kDestroysShot;
    if (behaviour->CanInvokeExplosion() || behaviour->CanChangeGridWhenCollide()) f |= kGoesOffOnTouch;
    board.flags[i] = f;
  }
  return board;
}

// Scratch space reused by every evaluation.
struct Scratch {
  std::vector<int> stamp;
  std::vector<int> queue;
  int mark = 0;
  std::vector<int> gone;
  // Every cell's ring, worked out once per board size: the bot asks for
  // rings thousands of times a shot.
  std::vector<std::array<int, 6>> rings;
  std::vector<int> ringSizes;

  void Fit(const Board& board) {
    const int size = board.Size();
    if (static_cast<int>(stamp.size()) < size) stamp.resize(static_cast<std::size_t>(size), 0);
    if (static_cast<int>(ringSizes.size()) == size) return;
    rings.assign(static_cast<std::size_t>(size), {});
    ringSizes.assign(static_cast<std::size_t>(size), 0);
    for (int i = 0; i < size; ++i) {
      ringSizes[static_cast<std::size_t>(i)] = board.Neighbours(i, rings[static_cast<std::size_t>(i)]);
    }
  }
  int NewMark() { return ++mark; }
};

// How good a shot of `colour` landing in `cell` looks: what it clears and
// drops, the dogs and diamonds that brings, and when it clears nothing, how
// well it builds towards a group. Writes the grid it leaves into `after`.
double Evaluate(const Board& board, int cell, int colour, Board* after, Scratch& s) {
  if (cell < 0 || cell >= board.Size() || board.Occupied(cell)) return -1e9;
  s.Fit(board);
  const std::array<int, 6>& ring = s.rings[static_cast<std::size_t>(cell)];
  const int n = s.ringSizes[static_cast<std::size_t>(cell)];
  double value = 0.0;
  s.gone.clear();
  const int goneMark = s.NewMark();
  auto remove = [&](int i) {
    if (s.stamp[static_cast<std::size_t>(i)] == goneMark) return;
    s.stamp[static_cast<std::size_t>(i)] = goneMark;
    s.gone.push_back(i);
  };
  int touching = 0;
  int sameColour = 0;
  bool lost = false;
  for (int k = 0; k < n; ++k) {
    const int j = ring[static_cast<std::size_t>(k)];
    if (!board.Occupied(j)) continue;
    ++touching;
    const unsigned f = board.flags[static_cast<std::size_t>(j)];
    if (f & kDestroysShot) lost = true;
    if (f & kPopsOnTouch) remove(j);
    if (f & kGoesOffOnTouch) value += 2.5;
    if (board.family[static_cast<std::size_t>(j)] == colour && colour >= 0) ++sameColour;
  }
  // Only the top row holds a bubble up by itself.
  const int row = cell / board.width;
  if (touching == 0 && row != 0) return -1e9;
  if (lost) value -= 3.0;

  int cleared = 0;
  if (!lost && colour >= 0) {
    // The group of the shot's colour it joins.
    const int groupMark = s.NewMark();
    s.queue.clear();
    s.queue.push_back(cell);
    s.stamp[static_cast<std::size_t>(cell)] = groupMark;
    for (std::size_t q = 0; q < s.queue.size(); ++q) {
      const auto at = static_cast<std::size_t>(s.queue[q]);
      const std::array<int, 6>& around = s.rings[at];
      const int m = s.ringSizes[at];
      for (int k = 0; k < m; ++k) {
        const int j = around[static_cast<std::size_t>(k)];
        if (s.stamp[static_cast<std::size_t>(j)] == groupMark || s.stamp[static_cast<std::size_t>(j)] == goneMark)
          continue;
        if (board.family[static_cast<std::size_t>(j)] != colour) continue;
        s.stamp[static_cast<std::size_t>(j)] = groupMark;
        s.queue.push_back(j);
      }
    }
    if (s.queue.size() >= 3) {
      for (std::size_t q = 1; q < s.queue.size(); ++q) {
        s.stamp[static_cast<std::size_t>(s.queue[q])] = 0;
        remove(s.queue[q]);
      }
      cleared = static_cast<int>(s.queue.size());
    } else {
      // Two of a colour waiting for a third are worth something.
      value += 0.45 * sameColour;
    }
  }
  const bool shotStays = !lost && cleared == 0;

  // What is left hangs from the top row or from what holds bubbles up.
  const int heldMark = s.NewMark();
  s.queue.clear();
  auto present = [&](int i) {
    if (i == cell) return shotStays;
    return board.Occupied(i) && s.stamp[static_cast<std::size_t>(i)] != goneMark;
  };
  for (int i = 0; i < board.Size(); ++i) {
    if (!present(i)) continue;
    if (i < board.width || (board.flags[static_cast<std::size_t>(i)] & kHoldsUp)) {
      s.stamp[static_cast<std::size_t>(i)] = heldMark;
      s.queue.push_back(i);
    }
  }
  for (std::size_t q = 0; q < s.queue.size(); ++q) {
    const auto at = static_cast<std::size_t>(s.queue[q]);
    const std::array<int, 6>& around = s.rings[at];
    const int m = s.ringSizes[at];
    for (int k = 0; k < m; ++k) {
      const int j = around[static_cast<std::size_t>(k)];
      if (s.stamp[static_cast<std::size_t>(j)] == heldMark || !present(j)) continue;
      s.stamp[static_cast<std::size_t>(j)] = heldMark;
      s.queue.push_back(j);
    }
  }
  int dropped = 0;
  int dogs = 0;
  int topCleared = 0;
  for (int i : s.gone) {
    if (board.flags[static_cast<std::size_t>(i)] & kDog) ++dogs;
    if (i < board.width) ++topCleared;
  }
  const std::size_t removedByMatch = s.gone.size();
  for (int i = 0; i < board.Size(); ++i) {
    if (i == cell || !board.Occupied(i)) continue;
    const auto st = s.stamp[static_cast<std::size_t>(i)];
    if (st == heldMark || st == goneMark) continue;
    ++dropped;
    if (board.flags[static_cast<std::size_t>(i)] & kDog) ++dogs;
    if (i < board.width) ++topCleared;
    s.gone.push_back(i);
  }
  value += 1.0 * static_cast<double>(removedByMatch) + 1.5 * dropped + 20.0 * dogs;
  if (board.diamonds) value += 10.0 * topCleared;
  // Lower landings leave the grid hanging further down.
  value -= 0.02 * row;

  if (after != nullptr) {
    *after = board;
    for (int i : s.gone) {
      after->family[static_cast<std::size_t>(i)] = kEmpty;
      after->flags[static_cast<std::size_t>(i)] = 0u;
    }
    if (shotStays) after->family[static_cast<std::size_t>(cell)] = colour;
  }
  return value;
}

bool IsColour(int id) { return id >= 0 && id <= 6; }

// An aim point a finger could hold: on the line from the muzzle at this
// angle, inside the view and well above the cannon, clear of the buttons.
engine::Vec2 AimPoint(engine::Vec2 muzzle, double degrees) {
  const double r = degrees * 3.14159265358979323846 / 180.0;
  const double dx = std::cos(r);
  const double dy = std::sin(r);
  double t = (2.5 - muzzle.y) / dy;
  if (std::fabs(dx) > 1e-9) t = std::min(t, 2.7 / std::fabs(dx));
  return {static_cast<float>(muzzle.x + dx * t), static_cast<float>(muzzle.y + dy * t)};
}

// The words of an aim command, and the point `play` will read from them.
std::string AimWords(engine::Vec2 p, engine::Vec2& read) {
  char text[64];
  std::snprintf(text, sizeof text, "aim %.4f %.4f", static_cast<double>(p.x), static_cast<double>(p.y));
  // Read back as `play` reads it, to the nearest double and then a float:
  // strtod rounds as the stream does (the game keeps the "C" locale), without
  // making a stream per aim.
  char* afterX = nullptr;
  const double x = std::strtod(text + 4, &afterX);
  const double y = std::strtod(afterX, nullptr);
  read = {static_cast<float>(x), static_cast<float>(y)};
  return text;
}

struct Choice {
  bool swap = false;
  engine::Vec2 aim{};
};

constexpr double kFirstAngle = 15.0;
constexpr double kLastAngle = 165.0;
constexpr double kAngleStep = 1.25;
constexpr std::size_t kSecondLookCandidates = 6;
constexpr double kSecondShotWeight = 0.6;

Choice Decide(const PlaySession& session, Scratch& s) {
  Choice choice;
  const auto* cannon = game::BubbleCannon::Instance();
  const engine::Vec2 muzzle = cannon != nullptr && cannon->Aim().spawner != nullptr
                                  ? cannon->Aim().spawner->Position().XY()
                                  : engine::Vec2{0.0f, -3.6f};
  const Board board = ReadBoard();

  // Where each aim lands, by the cannon's own path: one aim per cell. Only
  // aims the cannon takes count; one it refuses would fire nothing.
  std::vector<int> cells;
  std::vector<engine::Vec2> aims;
  std::vector<std::vector<engine::Vec2>> byCell;
  std::optional<engine::Vec2> firstTaken;
  for (double a = kFirstAngle; a <= kLastAngle + 1e-9; a += kAngleStep) {
    engine::Vec2 read;
    AimWords(AimPoint(muzzle, a), read);
    if (!session.TakesAim(read)) continue;
    if (!firstTaken) firstTaken = read;
    const int landing = session.PreviewLanding(read);
    if (landing < 0 || landing >= board.Size()) continue;
    const auto at = std::find(cells.begin(), cells.end(), landing);
    if (at == cells.end()) {
      cells.push_back(landing);
      byCell.push_back({read});
    } else {
      byCell[static_cast<std::size_t>(at - cells.begin())].push_back(read);
    }
  }
  if (cells.empty()) {
    // Nowhere to land: straight up, or the first aim the cannon takes.
    engine::Vec2 read;
    AimWords(AimPoint(muzzle, 90.0), read);
    choice.aim = session.TakesAim(read) || !firstTaken ? read : *firstTaken;
    return choice;
  }
  // The middle aim of those that reach a cell.
  for (const auto& list : byCell) aims.push_back(list[list.size() / 2]);

  const auto& queue = cannon != nullptr ? cannon->BulletIds() : std::vector<int>{};
  const int current = queue.empty() ? -1 : queue[0];
  const int next = queue.size() > 1 ? queue[1] : -1;
  const bool canSwap = IsColour(current) && IsColour(next) && next != current;

  double best = -1e18;
  Board after;
  std::vector<std::pair<double, std::size_t>> firsts;
  for (int order = 0; order < (canSwap ? 2 : 1); ++order) {
    const int first = order == 0 ? current : next;
    const int second = order == 0 ? next : current;
    firsts.clear();
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const double v = Evaluate(board, cells[c], first, nullptr, s);
      if (v > -1e8) firsts.emplace_back(v, c);
    }
    std::stable_sort(firsts.begin(), firsts.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    if (firsts.size() > kSecondLookCandidates) firsts.resize(kSecondLookCandidates);
    for (const auto& [v1, c] : firsts) {
      Evaluate(board, cells[c], first, &after, s);
      double v2 = 0.0;
      if (IsColour(second) || second == -1) {
        for (int cell2 : cells) v2 = std::max(v2, Evaluate(after, cell2, second, nullptr, s));
      }
      const double total = v1 + kSecondShotWeight * v2 - (order == 1 ? 0.05 : 0.0);
      if (total > best) {
        best = total;
        choice.swap = order == 1;
        choice.aim = aims[c];
      }
    }
  }
  if (best <= -1e17) choice.aim = aims.front();
  return choice;
}

}  // namespace

SolveResult Solver::Play(PlaySession& session, int level, std::uint64_t seed) {
  SolveResult result;
  result.level = level;
  result.seed = seed;
  Scratch scratch;
  const game::GameSession& gameSession = game::Gameplay::Instance()->Session();
  for (int turn = 0; turn < kMaxTurns; ++turn) {
    if (!session.WaitUntilReady()) {
      result.timedOut = true;
      break;
    }
    if (session.Result()) break;
    if (session.TutorialShowing()) {
      result.script.emplace_back("tutorial");
      if (!session.Tutorial()) {
        result.timedOut = true;
        break;
      }
      continue;
    }
    const Choice choice = Decide(session, scratch);
    if (choice.swap) {
      result.script.emplace_back("swap");
      if (!session.Swap()) {
        result.timedOut = true;
        break;
      }
    }
    engine::Vec2 read;
    const std::string words = AimWords(choice.aim, read);
    const bool ended = session.Aim(read);
    if (session.AimRefusal()) {
      // Fired nothing: no shot and no line of the script. The bot picks only
      // aims the cannon takes, so this is a fault of the bot, told as such.
      result.refusal = words + ": " + *session.AimRefusal();
      break;
    }
    result.script.push_back(words);
    ++result.shots;
    result.bulletsAfterShot.push_back(gameSession.BulletCount());
    if (!ended) {
      result.timedOut = true;
      break;
    }
  }
  const auto outcome = session.Result();
  result.won = outcome && *outcome == "won";
  result.score = gameSession.Score();
  result.stars = gameSession.GetStarCount();
  return result;
}

Solver::Shot Solver::Choose(const PlaySession& session) {
  Scratch scratch;
  const Choice choice = Decide(session, scratch);
  return {choice.swap, choice.aim};
}

std::string Solver::JsonLine(const SolveResult& r) {
  std::string line = "{\"level\":" + std::to_string(r.level) + ",\"seed\":" + std::to_string(r.seed) +
                     ",\"won\":" + (r.won ? "true" : "false") + ",\"shots\":" + std::to_string(r.shots) +
                     ",\"score\":" + std::to_string(r.score) + ",\"stars\":" + std::to_string(r.stars) +
                     ",\"script\":[";
  for (std::size_t i = 0; i < r.script.size(); ++i) line += (i ? ",\"" : "\"") + r.script[i] + "\"";
  line += "]}";
  return line;
}

}  // namespace app
