#include "game/shooting/BubbleGridCaster.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/core/Constants.h"
#include "game/grid/BubbleGridManager.h"
#include "game/grid/BubbleGridMatrix.h"

namespace game {

BubbleGridCaster::Builder& BubbleGridCaster::Builder::InitInfo(BubbleGridManager& manager) {
  caster_->matrix_ = manager.Matrix();
  return *this;
}

BubbleGridCaster::Builder& BubbleGridCaster::Builder::SetMatrix(BubbleGridMatrix& matrix) {
  caster_->matrix_ = &matrix;
  return *this;
}

void BubbleGridCaster::BeginPreview() {
  nextRecord_ = 0;
  previewOpen_ = true;
  cellsRead_ = false;
}

void BubbleGridCaster::ReadCells() {
  cells_.clear();
  rows_.clear();
  const auto& list = matrix_->bubbleList();
  const int width = std::max(matrix_->GridWidth(), 1);
  int rowEnd = 0;  // first index past the row of the last cell read
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    Bubble* bubble = list[static_cast<std::size_t>(i)];
    if (bubble == nullptr) continue;
    const engine::Vec3 position = bubble->GetNode().Position();
    // No height band holds a height that is not a number.
    if (std::isnan(position.y)) continue;
    const float y = position.y;
    if (i >= rowEnd) {
      rows_.push_back({cells_.size(), cells_.size(), y, y});
      rowEnd = (i / width + 1) * width;
    }
    Row& row = rows_.back();
    // A big bubble is tested in each of its cells, against that cell's centre.
    const engine::Vec3 centre = i == bubble->Index() ? position : matrix_->GetBubblePosition(i);
    Cell& cell = cells_.emplace_back();
    cell.y = y;
    cell.centreX = centre.x;
    cell.centreY = centre.y;
    cell.index = i;
    cell.bubble = bubble;
    row.end = cells_.size();
    row.lowest = std::min(row.lowest, y);
    row.highest = std::max(row.highest, y);
  }
}

BubbleGridCaster::Result BubbleGridCaster::GetBubblesCut(engine::Vec3 startPoint, engine::Vec3 direction, float maxY,
                                                         float minY, float a, float b, float c) {
  bubblesFound_.clear();
  isHaveOneBubbleNotAir_ = false;
  rangeCutNearlest_ = std::numeric_limits<float>::max();
  bubbleCutFinalFound_.reset();
  if (!previewOpen_ || !cellsRead_) {
    ReadCells();
    cellsRead_ = previewOpen_;
  }

  const float r = matrix_->BubbleSize() * Constants::GAME_PHYSIC_RADIUS_RATIO;
  context_ = {a, b, c, a * a + b * b, r, startPoint, nullptr};

  // The heights of bubbles this segment may meet: from just below its start
  // up to the wall it heads for when rising; when falling, from more than a
  // radius below the start down to the floor (both ends open).
  const bool rising = direction.y >= 0.0f;
  const float low = rising ? startPoint.y - r : minY + r;
  const float high = rising ? maxY + r : startPoint.y - r;
  auto inBand = [&](float y) { return rising ? (y >= low && y <= high) : (y > low && y < high); };

  // Last cell first: at equal range the lower index wins.
  for (std::size_t k = rows_.size(); k-- > 0;) {
    const Row& row = rows_[k];
    const bool rowMayMeet =
        rising ? (row.highest >= low && row.lowest <= high) : (row.highest > low && row.lowest < high);
    if (!rowMayMeet) continue;
    for (std::size_t j = row.end; j-- > row.begin;) {
      const Cell& cell = cells_[j];
      if (!inBand(cell.y)) continue;
      isCut_ = CutOne(*cell.bubble, cell.index, {cell.centreX, cell.centreY, 0.0f});
      if (isCut_) bubblesFound_.push_back(context_.last);
    }
  }
  // Nothing beyond the nearest solid cut stays.
  for (std::size_t k = bubblesFound_.size(); k-- > 0;) {
    if (bubblesFound_[k]->rangeToOrigin > rangeCutNearlest_) bubblesFound_.erase(bubblesFound_.begin() + k);
  }
  return {isHaveOneBubbleNotAir_, bubbleCutFinalFound_, bubblesFound_};
}

std::shared_ptr<BubbleFound> BubbleGridCaster::NewRecord() {
  // A record someone still holds is left alone; a fresh one takes its place.
  while (nextRecord_ < records_.size() && records_[nextRecord_].use_count() > 1) ++nextRecord_;
  if (nextRecord_ == records_.size()) records_.push_back(std::make_shared<BubbleFound>());
  std::shared_ptr<BubbleFound>& record = records_[nextRecord_++];
  *record = BubbleFound{};
  return record;
}

bool BubbleGridCaster::CutOne(Bubble& bubble, int index, engine::Vec3 m) {
  const float a = context_.a;
  const float b = context_.b;
  const float c = context_.c;
  const float r = context_.radius;
  // The line against the circle, solved for y with x = -(c + b*y) / a.
  a2_ = context_.aabb;
  b2_ = 2.0f * (b * c + b * a * m.x - a * a * m.y);
  c2_ = a * a * m.y * m.y + 2.0f * c * a * m.x + c * c + a * a * m.x * m.x - a * a * r * r;
  delta_ = b2_ * b2_ - 4.0f * a2_ * c2_;
  if (delta_ < 0.0f) return false;
  delta_ = std::sqrt(delta_);
  const float y1 = (delta_ - b2_) / (2.0f * a2_);
  const float y2 = (-b2_ - delta_) / (2.0f * a2_);
  pointCut1_ = {-(c + b * y1) / a, y1};
  pointCut2_ = {-(c + b * y2) / a, y2};
  const engine::Vec2 start = context_.start.XY();
  currentRangePointCut1_ = engine::Vec2::Distance(start, pointCut1_);
  currentRangePointCut2_ = engine::Vec2::Distance(start, pointCut2_);

  engine::Vec2 chosen;
  float range = 0.0f;
  if (currentRangePointCut1_ < currentRangePointCut2_ && currentRangePointCut1_ <= rangeCutNearlest_) {
    chosen = pointCut1_;
    range = currentRangePointCut1_;
  } else if (currentRangePointCut1_ > currentRangePointCut2_ && currentRangePointCut2_ <= rangeCutNearlest_) {
    chosen = pointCut2_;
    range = currentRangePointCut2_;
  } else {
    // A tangent, or a cut beyond the nearest solid one.
    return false;
  }
  auto found = NewRecord();
  found->bubble = &bubble;
  found->positionCut = {chosen.x, chosen.y, 0.0f};
  found->rangeToOrigin = range;
  found->indexBubble = index;
  context_.last = found;
  if (bubble.BehaviourId() != BehaviourDictionary::TYPE_AIR) {
    rangeCutNearlest_ = range;
    isHaveOneBubbleNotAir_ = true;
    bubbleCutFinalFound_ = found;
  }
  return true;
}

}  // namespace game
