/*
 * Keeps the bubble grid as one flat list of cells, row by row from the top, and answers questions
 * about it: who sits where, who is next to whom, where a shot may land, and whether the level is
 * over. A builder fills in sizes, root and manager first; the geometry derives from those values,
 * so its setters depend on order. Cells hold plain pointers, and one big bubble may fill several
 * cells. Neighbour queries share a single result buffer, which the next query overwrites, while
 * the booster preview keeps its own position lists and walks colour groups through those queries.
 */
#include "game/grid/BubbleGridMatrix.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleFactory.h"
#include "game/grid/BubbleGridManager.h"

namespace game {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Has to match BubbleGridManager::kDiamondLevel, since it is compared with the manager's target
// type.
constexpr int kDiamondLevel = 4;

}  // namespace

// ---- builder -------------------------------------------------------------------

BubbleGridMatrix::Builder::Builder() : matrix_(new BubbleGridMatrix()) {}

BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetWidth(int width) {
  matrix_->gridWidth_ = width;
  return *this;
}

// Needs SetWidth first: the span is divided by the gaps between columns. With 11 columns and a
// span of 10, a bubble is 1 wide, its radius 0.5, its physics radius 0.4 and its physics size 0.8.
// A width of 1 would divide by zero.
BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetGameBoundary(engine::Vec3 topLeft, engine::Vec3 botRight) {
  BubbleGridMatrix& m = *matrix_;
  m.gameplayArea_ = GameBoundary(topLeft, botRight);
  m.bubbleSize_ = std::fabs(botRight.x - topLeft.x) / static_cast<float>(m.gridWidth_ - 1);
  m.bubbleRadius_ = m.bubbleSize_ * 0.5f;
  m.bubblePhysicRadius_ = m.bubbleSize_ * 0.5f * 0.8f;
  m.bubblePhysicSize_ = m.bubbleSize_ * 0.8f;
  return *this;
}

// Needs SetGameBoundary first, as it reads the bubble size. A size of 0.9 with a picture 0.72 wide
// gives a scale of 1.25 on every axis.
BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetSpriteScale(float staticBoundSize) {
  const float k = matrix_->bubbleSize_ / staticBoundSize;
  matrix_->bubbleScale_ = {k, k, k};
  return *this;
}

BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetRoot(engine::Node* root) {
  matrix_->root_ = root;
  return *this;
}

BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetDistanceRatioRow(float ratio) {
  matrix_->distanceRatioPerRow_ = ratio;
  return *this;
}

BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetManager(BubbleGridManager* manager) {
  matrix_->manager_ = manager;
  return *this;
}

BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetMaxTopPosition(float y) {
  matrix_->maxTopPosition_ = y;
  return *this;
}

// On a diamond level the starting count is taken from the cells as they stand, so the manager must
// be set and the top row filled before this call. Other levels start from 0.
BubbleGridMatrix::Builder& BubbleGridMatrix::Builder::SetSpecialBird(int count) {
  BubbleGridMatrix& m = *matrix_;
  m.maxSpecialBubble_ = count;
  m.currentSpecialBubbleCount_ = m.TargetBubbleType() == kDiamondLevel ? m.GetDiamondAtTopCount() : 0;
  return *this;
}

// ---- helpers -------------------------------------------------------------------

int BubbleGridMatrix::TargetBubbleType() const {
  // Without a manager the matrix acts as on a diamond level.
  return manager_ != nullptr ? manager_->TargetBubbleType() : kDiamondLevel;
}

float BubbleGridMatrix::RotationAngle() const {
  // Outside rotation mode the angle is 0, which lets WorldOffset skip the turn.
  if (manager_ == nullptr || !manager_->IsGridRotation() || manager_->Factory() == nullptr) return 0.0f;
  return manager_->Factory()->AngleInDegreesBetweenUpAndRootRotation();
}

engine::Vec3 BubbleGridMatrix::WorldOffset(Offset o, bool turned) const {
  float x = o.x * bubbleSize_;
  // Offsets count rows downward while world y grows upward, hence the minus. With size 1 and ratio
  // 0.866, offset (0.5, 1) becomes (0.5, -0.866).
  float y = -o.y * bubbleSize_ * distanceRatioPerRow_;
  if (turned) {
    const float theta = RotationAngle() * kDegToRad;
    if (theta != 0.0f) {
      const float c = std::cos(theta);
      const float s = std::sin(theta);
      // The new x goes into a temporary because the y formula still needs the old one.
      const float rx = x * c - y * s;
      y = x * s + y * c;
      x = rx;
    }
  }
  return {x, y, 0.0f};
}

template <std::size_t N>
void BubbleGridMatrix::CollectRing(int index, const std::array<CellOffset, N>& even,
                                   const std::array<CellOffset, N>& odd, std::size_t first) {
  // Index 25 in a grid 11 wide is column 3, row 2, so the even table applies. Odd rows sit half a
  // bubble to the right, which changes the column steps to their diagonal neighbours.
  const int col = index % gridWidth_;
  const int row = index / gridWidth_;
  const auto& table = row % 2 == 0 ? even : odd;
  for (std::size_t i = first; i < N; ++i) {
    const int c = col + table[i].col;
    const int r = row + table[i].row;
    if (!InRange(c, r)) continue;
    // Nothing is filtered for duplicates: a big bubble shows up once for each of its cells that
    // the ring touches.
    if (Bubble* b = Peek(r * gridWidth_ + c)) castResults_.push_back(b);
  }
}

// ---- occupancy -----------------------------------------------------------------

Bubble* BubbleGridMatrix::GetBubbleAt(int index) {
  if (index < 0) return nullptr;
  const int length = static_cast<int>(bubbleList_.size());
  if (index >= length) {
    // Grows by whole rows, enough to include the index. With width 11 and 22 cells, index 40 adds
    // 22 cells and gives 44. Even a plain lookup can therefore resize the list, so hold no
    // iterator or reference into it across this call.
    const int add = gridWidth_ * ((index - length) / gridWidth_ + 1);
    bubbleList_.resize(static_cast<std::size_t>(length + add), nullptr);
  }
  return bubbleList_[static_cast<std::size_t>(index)];
}

void BubbleGridMatrix::Place(Bubble* b, int index) {
  // Called only for its growth, so the write below stays in bounds. The index must not be
  // negative.
  GetBubbleAt(index);
  bubbleList_[static_cast<std::size_t>(index)] = b;
}

void BubbleGridMatrix::ExtendTo(int count) {
  if (count > static_cast<int>(bubbleList_.size())) bubbleList_.resize(static_cast<std::size_t>(count), nullptr);
}

// Uses the cell's own resting place as the target, for bubbles that do not arrive from a shot.
void BubbleGridMatrix::Occupy(Bubble& b, int index) { Occupy(b, index, GetBubblePosition(index), {}); }

void BubbleGridMatrix::Occupy(Bubble& b, int index, engine::Vec3 position, engine::Vec3 direction) {
  // Overwrites whatever the cell held, and does not clear other cells this bubble already fills.
  Place(&b, index);
  b.SetTargetPosition(index, position, direction);
}

// A bubble leaves every cell it fills: a big one fills several.
void BubbleGridMatrix::Remove(Bubble& b) {
  for (Bubble*& cell : bubbleList_) {
    if (cell == &b) cell = nullptr;
  }
}

void BubbleGridMatrix::Remove(int index) {
  // Empties this one cell only; a big bubble keeps its others. Use the overload taking a bubble to
  // clear them all.
  if (Exists(index)) bubbleList_[static_cast<std::size_t>(index)] = nullptr;
}

void BubbleGridMatrix::RemoveAndSweep(Bubble& b, SweepEffect sweepEffect) {
  // The sweep runs while the bubble still fills its cells; they are emptied afterwards.
  b.Sweep(sweepEffect);
  Remove(b);
}

engine::Vec3 BubbleGridMatrix::GetBubblePosition(int index) const {
  const int col = index % gridWidth_;
  const int row = index / gridWidth_;
  const engine::Vec3 origin = root_ != nullptr ? root_->Position() : engine::Vec3{};
  // Reads the root's current position, so results follow the grid as it moves, but ignores any
  // turn. With width 11, index 13 is column 2 of row 1: 2.5 bubble sizes right of the root and one
  // row step below it.
  const float x = origin.x + bubbleSize_ * static_cast<float>(col) + (row % 2 == 1 ? bubbleSize_ * 0.5f : 0.0f);
  const float y = origin.y - bubbleSize_ * static_cast<float>(row) * distanceRatioPerRow_;
  return {x, y, 0.0f};
}

int BubbleGridMatrix::GetDiamondAtTopCount() const {
  int count = 0;
  const int top = std::min(gridWidth_, static_cast<int>(bubbleList_.size()));
  for (int i = 0; i < top; ++i) {
    // Progress is the number of empty cells in the top row: 3 bubbles left out of 11 count as 8.
    // Cells the list does not reach yet are not counted.
    if (bubbleList_[static_cast<std::size_t>(i)] == nullptr) ++count;
  }
  return count;
}

bool BubbleGridMatrix::HasNormalBubbleOnGrid() const {
  return std::any_of(bubbleList_.begin(), bubbleList_.end(), [](const Bubble* b) {
    return b != nullptr && BehaviourDictionary::IsNormalBubble(b->BehaviourId());
  });
}

void BubbleGridMatrix::FetchAllShootableIds(std::vector<int>& ids) const {
  ids.clear();
  for (const Bubble* b : bubbleList_) {
    // Stops at seven distinct colours; the ids come out in order from the top row down.
    if (ids.size() >= 7) return;
    if (b == nullptr || !BehaviourDictionary::IsNormalBubble(b->BehaviourId())) continue;
    if (std::find(ids.begin(), ids.end(), b->SwipeId()) == ids.end()) ids.push_back(b->SwipeId());
  }
}

void BubbleGridMatrix::FetchAllShootableIdsOnScreen(std::vector<int>& ids) const {
  ids.clear();
  // Walks from the last cell backwards, so colours from the lowest rows come first.
  for (auto it = bubbleList_.rbegin(); it != bubbleList_.rend() && ids.size() < 7; ++it) {
    const Bubble* b = *it;
    if (b == nullptr) continue;
    if (BehaviourDictionary::IsNormalBubble(b->BehaviourId()) &&
        std::find(ids.begin(), ids.end(), b->SwipeId()) == ids.end()) {
      ids.push_back(b->SwipeId());
    }
    // Higher up only until a first colour is found.
    if (b->GetNode().Position().y > maxTopPosition_ && !ids.empty()) return;
  }
}

// ---- landing -------------------------------------------------------------------

template <std::size_t N>
engine::Vec3 BubbleGridMatrix::NearestFree(int index, engine::Vec3 origin, bool turned,
                                           engine::Vec3 positionBubbleShoot, int& outIndex) {
  const int col = index % gridWidth_;
  const int row = index / gridWidth_;
  const auto& table = row % 2 == 0 ? indexAroundPointInEvenRow_Range1 : indexAroundPointInOddRow_Range1;
  // If no cell qualifies, the caller gets the shot's own position back and an index of -1, so the
  // index has to be checked before use.
  engine::Vec3 best = positionBubbleShoot;
  float bestDistance = 0.0f;
  outIndex = -1;
  for (std::size_t i = 1; i < N; ++i) {
    const int c = col + table[i].col;
    const int r = row + table[i].row;
    if (!InRange(c, r)) continue;
    // Column 10 of an odd row hangs past the wall.
    if (r % 2 == 1 && c == gridWidth_ - 1) continue;
    const int cell = r * gridWidth_ + c;
    const Bubble* there = GetBubbleAt(cell);
    // Air bubbles count as free, so a shot may land in their cell.
    if (there != nullptr && there->BehaviourId() != BehaviourDictionary::TYPE_AIR) continue;
    const engine::Vec3 candidate = origin + WorldOffset(positionAround_Range1[i], turned);
    const float d = engine::Vec3::Distance(candidate, positionBubbleShoot);
    // Cells more than one bubble size from the shot are out of reach. With size 1, candidates at
    // 1.1, 0.9 and 0.4 leave the last one; on a tie the earlier table entry wins.
    if (d > bubbleSize_) continue;
    if (outIndex == -1 || d < bestDistance) {
      best = candidate;
      bestDistance = d;
      outIndex = cell;
    }
  }
  return best;
}

engine::Vec3 BubbleGridMatrix::GetNearestAvaiablePosition(const Bubble& bubbleOnGrid, engine::Vec3 positionBubbleShoot,
                                                          int& index) {
  // Measures from the bubble's live position and applies the grid's turn, so it fits rotation
  // mode; the overload taking an index uses the unturned cell position instead.
  return NearestFree<7>(bubbleOnGrid.Index(), bubbleOnGrid.GetNode().Position(), true, positionBubbleShoot, index);
}

engine::Vec3 BubbleGridMatrix::GetNearestAvaiablePosition(int indexOnGrid, engine::Vec3 positionBubbleShoot,
                                                          int& index) {
  return NearestFree<7>(indexOnGrid, GetBubblePosition(indexOnGrid), false, positionBubbleShoot, index);
}

void BubbleGridMatrix::GetAvaiablePositionAtTop(engine::Vec3& worldPosition, int& index) const {
  const engine::Vec3 origin = root_ != nullptr ? root_->Position() : engine::Vec3{};
  // Halves go to the even neighbour, as the shot's x rounds on screen.
  index = static_cast<int>(std::nearbyint((worldPosition.x - origin.x) / bubbleSize_));
  // Snaps x to the column and y to the top row but keeps z. In row 0 the column is also the cell
  // index: with the root at 0 and size 1, x 3.4 gives index 3 and x 3.0.
  worldPosition = {origin.x + bubbleSize_ * static_cast<float>(index), origin.y, worldPosition.z};
}

// ---- neighbours ----------------------------------------------------------------

const std::vector<Bubble*>& BubbleGridMatrix::GetAllBubblesAdjacent(int index, int range, bool includeSelf) {
  // The returned reference points at this shared buffer, so finish with it or copy it before the
  // next neighbour query. A range other than 1 or 2 yields at most the bubble itself.
  castResults_.clear();
  if (index < 0) return castResults_;
  Bubble* self = Peek(index);
  if (includeSelf && self != nullptr) castResults_.push_back(self);
  if (range == 2) {
    CollectRing(index, indexAroundPointInEvenRow_Range2, indexAroundPointInOddRow_Range2, 1);
  } else if (range == 1) {
    // Some big types have neighbours beyond the ring of a single cell, so for them range 1 reads a
    // wider table. An empty cell gets -1 and falls through to the ordinary ring.
    const int id = self != nullptr ? self->BehaviourId() : -1;
    if (id == BehaviourDictionary::TYPE_ICE_3 || id == BehaviourDictionary::TYPE_ICE_3_BREAK ||
        id == BehaviourDictionary::TYPE_AIR_DOG_3) {
      CollectRing(index, aroundBig3EvenRow, aroundBig3OddRow, 0);
    } else if (id == BehaviourDictionary::TYPE_ICE_7 || id == BehaviourDictionary::TYPE_ICE_7_BREAK ||
               id == BehaviourDictionary::TYPE_AIR_DOG_7) {
      CollectRing(index, indexAroundPointInEvenRow_Range2, indexAroundPointInOddRow_Range2, 1);
    } else {
      CollectRing(index, indexAroundPointInEvenRow_Range1, indexAroundPointInOddRow_Range1, 1);
    }
  }
  return castResults_;
}

const std::vector<Bubble*>& BubbleGridMatrix::GetAllBubblesAround(const Bubble& b, int range) {
  return GetAllBubblesAdjacent(b.Index(), range, false);
}

const std::vector<Bubble*>& BubbleGridMatrix::GetAllBubblesBelow(int index) {
  // Fills the same buffer as the adjacency queries, so a list obtained from them is replaced here.
  castResults_.clear();
  if (index < 0) return castResults_;
  CollectRing(index, belowOrderEvenRow, belowOrderOddRow, 0);
  return castResults_;
}

// ---- booster reach -------------------------------------------------------------

void BubbleGridMatrix::GetAllPositionAround(int index, engine::Vec3 positionOnGrid) {
  const int col = index % gridWidth_;
  const int row = index / gridWidth_;
  const auto& table = row % 2 == 0 ? indexAroundPointInEvenRow_Range2 : indexAroundPointInOddRow_Range2;
  // Only appends, so the caller clears both lists first. Occupied cells give the bubble's live
  // position; empty ones are worked out from the landing point, with the turn applied.
  for (std::size_t i = 1; i < table.size(); ++i) {
    const int c = col + table[i].col;
    const int r = row + table[i].row;
    if (!InRange(c, r) || (r % 2 == 1 && c == gridWidth_ - 1)) continue;
    if (const Bubble* b = GetBubbleAt(r * gridWidth_ + c)) {
      notEmptyPositionAround_.push_back(b->GetNode().Position());
    } else {
      emptyPositionAround_.push_back(positionOnGrid + WorldOffset(positionAround_Range2[i], true));
    }
  }
}

std::pair<const std::vector<engine::Vec3>&, const std::vector<engine::Vec3>&>
BubbleGridMatrix::GetPositionBoosterEffect(int index, engine::Vec3 positionOnGrid, int bulletId) {
  // Both lists are members and are returned by reference, so the next call rewrites what an
  // earlier caller still holds. The landing position is always the first entry of the empty list.
  emptyPositionAround_.clear();
  notEmptyPositionAround_.clear();
  emptyPositionAround_.push_back(positionOnGrid);
  if (bulletId == BehaviourDictionary::TYPE_RAINBOW) {
    // Seeds: the normal bubbles next to the landing cell; each seed's colour
    // group is walked once.
    std::vector<Bubble*>& result = walk_;
    result.clear();
    for (Bubble* seed : GetAllBubblesAdjacent(index, 1, false)) {
      if (BehaviourDictionary::IsNormalBubble(seed->BehaviourId()) &&
          std::find(result.begin(), result.end(), seed) == result.end()) {
        result.push_back(seed);
      }
    }
    // Fixed before the walk because result grows during it, and only the first entries are seeds.
    // Two touching red seeds and a blue one give 3; each red seed then spreads on its own, and the
    // shared result keeps bubbles from being added twice.
    const std::size_t seeds = result.size();
    std::vector<Bubble*>& queue = walkQueue_;
    for (std::size_t s = 0; s < seeds; ++s) {
      const int colour = result[s]->SwipeId();
      queue.clear();
      queue.push_back(result[s]);
      // Breadth first by index rather than iterator, since the pushes inside may reallocate the
      // queue. The inner loop runs no other neighbour query, which would overwrite the list it is
      // reading.
      for (std::size_t head = 0; head < queue.size(); ++head) {
        for (Bubble* n : GetAllBubblesAdjacent(queue[head]->Index(), 1, false)) {
          if (n->SwipeId() != colour || std::find(result.begin(), result.end(), n) != result.end()) continue;
          result.push_back(n);
          queue.push_back(n);
        }
      }
    }
    for (const Bubble* b : result) notEmptyPositionAround_.push_back(b->GetNode().Position());
  } else if (bulletId == BehaviourDictionary::TYPE_FIRE) {
    GetAllPositionAround(index, positionOnGrid);
  } else if (bulletId == BehaviourDictionary::TYPE_SHURIKEN) {
    // Goes straight up the column, at most six rows. With width 11, index 40 visits 29, 18 and 7,
    // then stops at -4.
    for (int k = 1; k <= 6; ++k) {
      const int cell = index - gridWidth_ * k;
      if (cell < 0) break;
      if (const Bubble* b = GetBubbleAt(cell)) {
        notEmptyPositionAround_.push_back(b->GetNode().Position());
      } else {
        emptyPositionAround_.push_back(GetBubblePosition(cell));
      }
    }
  }
  return {emptyPositionAround_, notEmptyPositionAround_};
}

// ---- big bubbles ---------------------------------------------------------------

void BubbleGridMatrix::SetBubbleBig3(Bubble& b, const std::vector<engine::Node*>& childTransform) {
  const int col = b.Index() % gridWidth_;
  const int row = b.Index() / gridWidth_;
  const auto& below = row % 2 == 0 ? belowEvenRow : belowOddRow;
  const engine::Vec3 origin = b.GetNode().Position();
  for (std::size_t k = 0; k < 2; ++k) {
    const int c = col + below[k].col;
    const int r = row + below[k].row;
    // The extra cells point to the same bubble, so a lookup on any of them finds it. Whatever was
    // there is replaced without being swept.
    if (InRange(c, r)) Place(&b, r * gridWidth_ + c);
    if (k < childTransform.size() && childTransform[k] != nullptr) {
      // Entries 5 and 6 of the position table must match the order of the two cells below. The
      // child is moved even when its cell is out of range and was not claimed.
      childTransform[k]->SetPosition(origin + WorldOffset(positionAround_Range1[5 + k], false));
    }
  }
}

void BubbleGridMatrix::SetBubbleBig7(Bubble& b, const std::vector<engine::Node*>& childTransform) {
  const int col = b.Index() % gridWidth_;
  const int row = b.Index() / gridWidth_;
  const auto& ring = row % 2 == 0 ? indexAroundPointInEvenRow_Range1 : indexAroundPointInOddRow_Range1;
  const engine::Vec3 origin = b.GetNode().Position();
  // Entry 0 is skipped because the bubble's own cell is not handled here; ring entry k belongs to
  // child k - 1, and a short child list is accepted.
  for (std::size_t k = 1; k <= 6; ++k) {
    const int c = col + ring[k].col;
    const int r = row + ring[k].row;
    if (InRange(c, r)) Place(&b, r * gridWidth_ + c);
    if (k - 1 < childTransform.size() && childTransform[k - 1] != nullptr) {
      childTransform[k - 1]->SetPosition(origin + WorldOffset(positionAround_Range1[k], false));
    }
  }
}

void BubbleGridMatrix::ClearBubbleBig3(Bubble& b) {
  // The index cell is the top of the shape, so the effect is lowered by a fixed 0.22 world units,
  // whatever the bubble size.
  PresentationBus::PlayEffect(EffectKind::Sweep, b.GetNode().Position() - engine::Vec3{0.0f, 0.22f, 0.0f});
  PresentationBus::PlaySound(SoundType::Destroy_Ice_Big_3_7);
  // Only the cells it still fills: one it left may hold another bubble by now.
  Remove(b);
}

void BubbleGridMatrix::ClearBubbleBig7(Bubble& b) {
  PresentationBus::PlayEffect(EffectKind::Sweep, b.GetNode().Position());
  PresentationBus::PlaySound(SoundType::Destroy_Ice_Big_3_7);
  Remove(b);
}

// ---- end of level --------------------------------------------------------------

bool BubbleGridMatrix::IsGameOver() {
  if (TargetBubbleType() == kDiamondLevel) {
    // Recounts on every call and notifies the manager before answering, so asking has side effects
    // even when the count has not changed.
    currentSpecialBubbleCount_ = GetDiamondAtTopCount();
    if (manager_ != nullptr) manager_->OnGoalProgress();
    return currentSpecialBubbleCount_ >= maxSpecialBubble_;
  }
  // Other levels rely on the stored count, which is not refreshed here, and also end once no
  // normal bubble is left.
  if (currentSpecialBubbleCount_ >= maxSpecialBubble_) return true;
  return !HasNormalBubbleOnGrid();
}

int BubbleGridMatrix::DropAllBubbles(const std::function<void()>& fallDoneCb) {
  std::vector<Bubble*> handled;
  int falling = 0;
  // A copy: sweeping empties cells as the walk goes.
  const std::vector<Bubble*> cells = bubbleList_;
  for (Bubble* b : cells) {
    // A big bubble appears in several cells; the handled list makes it drop and count only once.
    if (b == nullptr || std::find(handled.begin(), handled.end(), b) != handled.end()) continue;
    handled.push_back(b);
    const BaseBehaviour* behaviour = b->Behaviour();
    // Special bubbles are swept without an effect and get no callback. The rest, including those
    // with no behaviour, fall and are counted, so a result of 0 means the callback was handed to
    // no bubble.
    if (behaviour != nullptr && behaviour->IsSpecial()) {
      RemoveAndSweep(*b, SweepEffect::None);
    } else {
      b->Fall(fallDoneCb);
      ++falling;
    }
  }
  return falling;
}

}  // namespace game
