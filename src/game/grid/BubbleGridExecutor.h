#pragma once

#include <memory>

namespace game {

class Bubble;
class BubbleGridManager;

// Resolves the grid after a landing: clearing matches, the floating sweep,
// the end-of-level check and the special effects. Built by the grid manager.
//
// Only the operations the bubbles and the mover call exist so far; their
// bodies are the grid resolution's and are not written yet.
class BubbleGridExecutor {
 public:
  class Builder {
   public:
    Builder() : executor_(new BubbleGridExecutor()) {}
    Builder& SetManager(BubbleGridManager& manager) {
      executor_->manager_ = &manager;
      return *this;
    }
    std::unique_ptr<BubbleGridExecutor> Build() { return std::move(executor_); }

   private:
    std::unique_ptr<BubbleGridExecutor> executor_;
  };

  // Effects and clearings on display; the cannon waits while above 0.
  int displayEffectCount() const { return displayEffectCount_; }

  void ClearGridFrom(Bubble& bubbleFrom);
  void Explosion(int index, int range, int swipeIdBubbleShot);
  void Effect_Meteorite(Bubble& bubble, int swipeId);
  void Effect_Bolt(Bubble& bubble, int swipeIdBubbleShot);
  void Effect_Shuriken(int index, int swipeIdBubbleShot);
  void Effect_PaintBubble(Bubble& self, Bubble& target);
  void Effect_HiveBubble(Bubble& bubbleHive);
  void SweepFloatBubbles();
  void ShowGameOver();
  // The end-of-level check after a turn or a change of the shot count.
  void CheckGameOver();

 private:
  BubbleGridExecutor() = default;

  BubbleGridManager* manager_ = nullptr;
  int displayEffectCount_ = 0;
};

}  // namespace game
