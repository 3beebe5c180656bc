// Reactions of the kinds that change themselves or the shot when a shot
// lands next to them, and of those that set off an effect on the grid.
#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/bubbles/behaviours/BoltBubbleBehaviour.h"
#include "game/bubbles/behaviours/HiveBubbleBehaviour.h"
#include "game/bubbles/behaviours/Ice3BubbleBehaviour.h"
#include "game/bubbles/behaviours/Ice7BubbleBehaviour.h"
#include "game/bubbles/behaviours/MeteoriteBubbleBehaviour.h"
#include "game/bubbles/behaviours/PaintColorBubbleBehaviour.h"
#include "game/bubbles/behaviours/PolluteBubbleBehaviour.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridManager.h"

namespace game {

// The behaviour id alone tells the two stages apart, so no hit count is kept: one call turns
// TYPE_ICE_3 into TYPE_ICE_3_BREAK, and a later call, finding an id other than TYPE_ICE_3, removes
// the bubble.
void Ice3BubbleBehaviour::ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) {
  (void)target;
  if (self.BehaviourId() == BehaviourDictionary::TYPE_ICE_3) {
    self.ChangeBehaviour(BehaviourDictionary::TYPE_ICE_3_BREAK);
  } else if (auto* grid = BubbleGridManager::Instance()) {
    // Without a grid manager the broken ice stays in place unchanged.
    grid->RemoveAndSweep(self);
  }
}

// Steps through its own pair of ids just as the three-cell ice does; the shot plays no part in the
// choice.
void Ice7BubbleBehaviour::ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) {
  (void)target;
  if (self.BehaviourId() == BehaviourDictionary::TYPE_ICE_7) {
    self.ChangeBehaviour(BehaviourDictionary::TYPE_ICE_7_BREAK);
  } else if (auto* grid = BubbleGridManager::Instance()) {
    grid->RemoveAndSweep(self);
  }
}

// Only the shot is changed; this bubble keeps its own behaviour and can spoil later shots too.
void PolluteBubbleBehaviour::ChangeTargetBehaviourWhenCollide(Bubble& self, Bubble& target) {
  (void)self;
  PresentationBus::PlaySound(SoundType::Doc_Bubble);
  PresentationBus::PlayEffect({.kind = EffectKind::Pollute, .bubble = &target});
  target.ChangeBehaviour(BehaviourDictionary::TYPE_POLLUTE);
}

void BoltBubbleBehaviour::ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) {
  // The effect learns of the shot only through its swipe id, read before the effect starts.
  grid.Effect_Bolt(self, target.SwipeId());
}

void MeteoriteBubbleBehaviour::ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) {
  grid.Effect_Meteorite(self, target.SwipeId());
}

void PaintColorBubbleBehaviour::ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) {
  // Unlike bolt and meteorite, this effect receives the shot bubble itself.
  grid.Effect_PaintBubble(self, target);
}

void HiveBubbleBehaviour::ChangeGridWhenCollide(Bubble& self, Bubble& target, BubbleGridManager& grid) {
  (void)target;
  // The effect depends on the hive alone, whichever shot landed.
  grid.Effect_HiveBubble(self);
}

}  // namespace game
