#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/bubbles/SweepEffect.h"
#include "game/grid/GameBoundary.h"

namespace engine {
class Node;
}

namespace game {

class Bubble;
class BubbleGridManager;

// The hexagonal grid: where each cell lies, which bubble fills it, and the
// counters of the level's goal. Cells are named by index = row * 11 + col,
// row 0 at the top; odd rows sit half a bubble to the right. The cell list
// only grows, by whole rows, as cells are asked for.
//
// Queries return lists owned by the matrix, cleared and refilled by the next
// query: a caller that needs a result after another query copies it.
class BubbleGridMatrix {
 public:
  struct Offset {
    float x;
    float y;  // positive is downward: a higher row
  };
  struct CellOffset {
    int col;
    int row;  // positive is downward
  };

  // Ring of 6, the cell itself first.
  static constexpr std::array<CellOffset, 7> indexAroundPointInEvenRow_Range1 = {
      {{0, 0}, {-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}}};
  static constexpr std::array<CellOffset, 7> indexAroundPointInOddRow_Range1 = {
      {{0, 0}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}}};
  static constexpr std::array<Offset, 7> positionAround_Range1 = {
      {{0, 0}, {-0.5f, -1}, {0.5f, -1}, {-1, 0}, {1, 0}, {-0.5f, 1}, {0.5f, 1}}};
  // Ring of 18, the cell itself first.
  static constexpr std::array<CellOffset, 19> indexAroundPointInEvenRow_Range2 = {{{0, 0},
                                                                                   {-1, -2},
                                                                                   {0, -2},
                                                                                   {1, -2},
                                                                                   {-2, -1},
                                                                                   {-1, -1},
                                                                                   {0, -1},
                                                                                   {1, -1},
                                                                                   {-2, 0},
                                                                                   {-1, 0},
                                                                                   {1, 0},
                                                                                   {2, 0},
                                                                                   {-2, 1},
                                                                                   {-1, 1},
                                                                                   {0, 1},
                                                                                   {1, 1},
                                                                                   {-1, 2},
                                                                                   {0, 2},
                                                                                   {1, 2}}};
  static constexpr std::array<CellOffset, 19> indexAroundPointInOddRow_Range2 = {{{0, 0},
                                                                                  {-1, -2},
                                                                                  {0, -2},
                                                                                  {1, -2},
                                                                                  {-1, -1},
                                                                                  {0, -1},
                                                                                  {1, -1},
                                                                                  {2, -1},
                                                                                  {-2, 0},
                                                                                  {-1, 0},
                                                                                  {1, 0},
                                                                                  {2, 0},
                                                                                  {-1, 1},
                                                                                  {0, 1},
                                                                                  {1, 1},
                                                                                  {2, 1},
                                                                                  {-1, 2},
                                                                                  {0, 2},
                                                                                  {1, 2}}};
  static constexpr std::array<Offset, 19> positionAround_Range2 = {{{0, 0},
                                                                    {-1, -2},
                                                                    {0, -2},
                                                                    {1, -2},
                                                                    {-1.5f, -1},
                                                                    {-0.5f, -1},
                                                                    {0.5f, -1},
                                                                    {1.5f, -1},
                                                                    {-2, 0},
                                                                    {-1, 0},
                                                                    {1, 0},
                                                                    {2, 0},
                                                                    {-1.5f, 1},
                                                                    {-0.5f, 1},
                                                                    {0.5f, 1},
                                                                    {1.5f, 1},
                                                                    {-1, 2},
                                                                    {0, 2},
                                                                    {1, 2}}};
  // The two cells directly below (also the extra cells of a three-cell bubble).
  static constexpr std::array<CellOffset, 2> belowEvenRow = {{{-1, 1}, {0, 1}}};
  static constexpr std::array<CellOffset, 2> belowOddRow = {{{0, 1}, {1, 1}}};
  // The order GetAllBubblesBelow reports them in.
  static constexpr std::array<CellOffset, 2> belowOrderEvenRow = {{{0, 1}, {-1, 1}}};
  static constexpr std::array<CellOffset, 2> belowOrderOddRow = {{{0, 1}, {1, 1}}};
  // The ring of 9 around a three-cell bubble.
  static constexpr std::array<CellOffset, 9> aroundBig3EvenRow = {
      {{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {-2, 1}, {1, 1}, {-1, 2}, {0, 2}, {1, 2}}};
  static constexpr std::array<CellOffset, 9> aroundBig3OddRow = {
      {{0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {2, 1}, {-1, 2}, {0, 2}, {1, 2}}};

  class Builder {
   public:
    Builder();
    Builder& SetWidth(int width);
    Builder& SetGameBoundary(engine::Vec3 topLeft, engine::Vec3 botRight);
    Builder& SetSpriteScale(float staticBoundSize);
    Builder& SetRoot(engine::Node* root);
    Builder& SetDistanceRatioRow(float ratio);
    Builder& SetManager(BubbleGridManager* manager);
    Builder& SetMaxTopPosition(float y);
    Builder& SetSpecialBird(int count);
    BubbleGridMatrix& Build() { return *matrix_; }
    std::unique_ptr<BubbleGridMatrix> Release() { return std::move(matrix_); }

   private:
    std::unique_ptr<BubbleGridMatrix> matrix_;
  };

  // ---- geometry and counters
  const GameBoundary& GameplayArea() const { return gameplayArea_; }
  float BubbleSize() const { return bubbleSize_; }
  engine::Vec3 BubbleScale() const { return bubbleScale_; }
  float BubbleRadius() const { return bubbleRadius_; }
  float BubblePhysicRadius() const { return bubblePhysicRadius_; }
  float BubblePhysicSize() const { return bubblePhysicSize_; }
  int GridWidth() const { return gridWidth_; }
  float DistanceRatioPerRow() const { return distanceRatioPerRow_; }
  int MaxSpecialBubble() const { return maxSpecialBubble_; }
  int CurrentSpecialBubbleCount() const { return currentSpecialBubbleCount_; }
  float MaxTopPosition() const { return maxTopPosition_; }
  const std::vector<Bubble*>& bubbleList() const { return bubbleList_; }
  engine::Node* Root() const { return root_; }

  // ---- occupancy
  void Clear() { bubbleList_.clear(); }
  // The bubble in a cell, or null; asking past the end adds whole empty rows.
  Bubble* GetBubbleAt(int index);
  Bubble* GetBubbleAt(int col, int row) { return GetBubbleAt(col + row * gridWidth_); }
  void Occupy(Bubble& b, int index);
  void Occupy(Bubble& b, int index, engine::Vec3 position, engine::Vec3 direction);
  void Remove(Bubble& b);
  void Remove(int index);
  void RemoveAndSweep(Bubble& b, SweepEffect sweepEffect);
  // Puts a bubble in a cell without moving it (level loading).
  void Place(Bubble* b, int index);
  // Makes the list at least count cells long, adding single empty cells: the
  // level loader's walk ends at the level's last entry, which may be inside a
  // row (the top row's uncreated cells then count for no diamond).
  void ExtendTo(int count);
  engine::Vec3 GetBubblePosition(int index) const;
  int GetDiamondAtTopCount() const;
  bool HasNormalBubbleOnGrid() const;
  void FetchAllShootableIds(std::vector<int>& ids) const;
  void FetchAllShootableIdsOnScreen(std::vector<int>& ids) const;
  void SpecialBubbleCollected() { ++currentSpecialBubbleCount_; }

  // ---- landing
  engine::Vec3 GetNearestAvaiablePosition(const Bubble& bubbleOnGrid, engine::Vec3 positionBubbleShoot, int& index);
  engine::Vec3 GetNearestAvaiablePosition(int indexOnGrid, engine::Vec3 positionBubbleShoot, int& index);
  void GetAvaiablePositionAtTop(engine::Vec3& worldPosition, int& index) const;

  // ---- neighbours
  const std::vector<Bubble*>& GetAllBubblesAdjacent(int index, int range, bool includeSelf);
  const std::vector<Bubble*>& GetAllBubblesAround(const Bubble& b, int range);
  const std::vector<Bubble*>& GetAllBubblesBelow(int index);

  // ---- where a booster would reach
  void GetAllPositionAround(int index, engine::Vec3 positionOnGrid);
  // (empty positions, occupied positions)
  std::pair<const std::vector<engine::Vec3>&, const std::vector<engine::Vec3>&> GetPositionBoosterEffect(
      int index, engine::Vec3 positionOnGrid, int bulletId);

  // ---- big bubbles
  void SetBubbleBig3(Bubble& b, const std::vector<engine::Node*>& childTransform);
  void SetBubbleBig7(Bubble& b, const std::vector<engine::Node*>& childTransform);
  void ClearBubbleBig3(Bubble& b);
  void ClearBubbleBig7(Bubble& b);

  // ---- end of level
  bool IsGameOver();
  // Frees the dogs and drops every other bubble; returns how many fall.
  int DropAllBubbles(const std::function<void()>& fallDoneCb);

 private:
  BubbleGridMatrix() = default;

  bool InRange(int col, int row) const { return col >= 0 && col < gridWidth_ && row >= 0; }
  bool Exists(int index) const { return index >= 0 && index < static_cast<int>(bubbleList_.size()); }
  // The bubble of an existing cell, or null; never creates cells.
  Bubble* Peek(int index) const { return Exists(index) ? bubbleList_[static_cast<std::size_t>(index)] : nullptr; }
  engine::Vec3 WorldOffset(Offset o, bool turned) const;
  float RotationAngle() const;
  int TargetBubbleType() const;
  template <std::size_t N>
  void CollectRing(int index, const std::array<CellOffset, N>& even, const std::array<CellOffset, N>& odd,
                   std::size_t first);
  template <std::size_t N>
  engine::Vec3 NearestFree(int index, engine::Vec3 origin, bool turned, engine::Vec3 positionBubbleShoot,
                           int& outIndex);

  GameBoundary gameplayArea_;
  float bubbleSize_ = 0.5f;
  engine::Vec3 bubbleScale_{1, 1, 1};
  float bubbleRadius_ = 0.25f;
  float bubblePhysicRadius_ = 0.2f;
  float bubblePhysicSize_ = 0.4f;
  int gridWidth_ = 11;
  float distanceRatioPerRow_ = 0.866f;
  int maxSpecialBubble_ = 0;
  int currentSpecialBubbleCount_ = 0;
  std::vector<Bubble*> bubbleList_;
  engine::Node* root_ = nullptr;
  BubbleGridManager* manager_ = nullptr;
  std::vector<Bubble*> castResults_;
  std::vector<engine::Vec3> emptyPositionAround_;
  std::vector<engine::Vec3> notEmptyPositionAround_;
  std::vector<Bubble*> walk_;       // scratch of the rainbow preview: its result
  std::vector<Bubble*> walkQueue_;  // and its queue, reused so a preview allocates nothing once warm
  float maxTopPosition_ = 0.0f;
};

}  // namespace game
