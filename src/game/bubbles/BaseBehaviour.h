#pragma once

#include "game/bubbles/BehaviourKind.h"

namespace game {

class Bubble;
class BubbleGridManager;

// What a bubble kind can do, as constant answers, and how it reacts to what
// happens next to it. One object per registered type id, shared by every
// bubble of that id and holding no per-bubble state.
class BaseBehaviour {
 public:
  // The constant answers of one kind; unnamed fields are 0 / false.
  struct Capabilities {
    const char* className = "";
    BehaviourKind kind = BehaviourKind::ColorBubble;
    int priorityLevel = 0;
    int explosionRange = 0;
    bool canBeSwipeByCollide = false;
    bool canSwipeTargetByCollide = false;
    bool canInvokeExplosion = false;
    bool canHelpOtherFloat = false;
    bool canBeMarkAsClearableByManager = false;
    bool canChangeBehaviourByPaint = false;
    bool isSpecial = false;
    bool isNormal = false;
    bool canChangeSelfBehaviourWhenCollide = false;
    bool canChangeSelfBehaviourWhenExplosionMark = false;
    bool canChangeTargetBehaviourWhenCollide = false;
    bool canChangeGridWhenCollide = false;
  };

  virtual ~BaseBehaviour() = default;
  BaseBehaviour(const BaseBehaviour&) = delete;
  BaseBehaviour& operator=(const BaseBehaviour&) = delete;

  // Rank when a landed shot reacts with its neighbours; higher goes first.
  int PriorityLevel() const { return caps_.priorityLevel; }
  // A shot landing next to it pops it.
  bool CanBeSwipeByCollide() const { return caps_.canBeSwipeByCollide; }
  // A shot landing next to it is destroyed by it.
  bool CanSwipeTargetByCollide() const { return caps_.canSwipeTargetByCollide; }
  // It explodes when a shot lands next to it or an effect reaches it.
  bool CanInvokeExplosion() const { return caps_.canInvokeExplosion; }
  // Rings of its explosion, and of what it marks when cleared in a match.
  int ExplosionRange() const { return caps_.explosionRange; }
  // Cut off from the top, it stays when touching others and holds them up.
  bool CanHelpOtherFloat() const { return caps_.canHelpOtherFloat; }
  // It takes part in colour matches.
  bool CanBeMarkAsClearableByManager() const { return caps_.canBeMarkAsClearableByManager; }
  // A paint wave turns it into the paint's colour.
  bool CanChangeBehaviourByPaint() const { return caps_.canChangeBehaviourByPaint; }
  // It holds a dog.
  bool IsSpecial() const { return caps_.isSpecial; }
  // It is a coloured kind: its colour family is its id modulo 10.
  bool IsNormal() const { return caps_.isNormal; }
  bool CanChangeSelfBehaviourWhenCollide() const { return caps_.canChangeSelfBehaviourWhenCollide; }
  bool CanChangeSelfBehaviourWhenExplosionMark() const { return caps_.canChangeSelfBehaviourWhenExplosionMark; }
  bool CanChangeTargetBehaviourWhenCollide() const { return caps_.canChangeTargetBehaviourWhenCollide; }
  bool CanChangeGridWhenCollide() const { return caps_.canChangeGridWhenCollide; }

  // A shot (target) landed next to this bubble (self).
  virtual void ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) {
    (void)self;
    (void)target;
  }
  // A match of colour family targetBehaviourId cleared next to this bubble.
  virtual void ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) {
    (void)self;
    (void)targetBehaviourId;
  }
  // This bubble changes the shot that landed next to it.
  virtual void ChangeTargetBehaviourWhenCollide(Bubble& self, Bubble& target) {
    (void)self;
    (void)target;
  }
  // A shot landing next to this bubble sets off an effect on the grid.
  virtual void ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) {
    (void)self;
    (void)target;
    (void)grid;
  }

  BehaviourKind Kind() const { return caps_.kind; }
  const char* ClassName() const { return caps_.className; }
  bool IsColorBubbleBehaviour() const { return caps_.kind == BehaviourKind::ColorBubble; }
  bool IsColorBubbleRopeBehaviour() const { return caps_.kind == BehaviourKind::ColorBubbleRope; }
  bool IsPaintColorBubbleBehaviour() const { return caps_.kind == BehaviourKind::PaintColorBubble; }

 protected:
  explicit BaseBehaviour(const Capabilities& caps) : caps_(caps) {}

 private:
  Capabilities caps_;
};

}  // namespace game
