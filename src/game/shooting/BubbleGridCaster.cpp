#include "game/shooting/BubbleGridCaster.h"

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

BubbleGridCaster::Result BubbleGridCaster::GetBubblesCut(engine::Vec3 startPoint, engine::Vec3 direction, float maxY,
                                                         float minY, float a, float b, float c) {
  bubblesFound_.clear();
  isHaveOneBubbleNotAir_ = false;
  rangeCutNearlest_ = std::numeric_limits<float>::max();
  bubbleCutFinalFound_.reset();

  const float r = matrix_->BubbleSize() * Constants::GAME_PHYSIC_RADIUS_RATIO;
  context_ = {a, b, c, a * a + b * b, r, startPoint, nullptr};

  const auto& cells = matrix_->bubbleList();
  for (int i = static_cast<int>(cells.size()) - 1; i >= 0; --i) {
    Bubble* bubble = cells[static_cast<std::size_t>(i)];
    if (bubble == nullptr) continue;
    const engine::Vec3 position = bubble->GetNode().Position();
    const float y = position.y;
    const bool inBand = direction.y >= 0.0f ? (y >= startPoint.y - r && y <= maxY + r)
                                            : (y < startPoint.y - r && y > minY + r);
    if (!inBand) continue;
    // A big bubble is tested in each of its cells, against that cell's centre.
    const engine::Vec3 centre = i == bubble->Index() ? position : matrix_->GetBubblePosition(i);
    isCut_ = CutOne(*bubble, i, centre);
    if (isCut_) bubblesFound_.push_back(context_.last);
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
