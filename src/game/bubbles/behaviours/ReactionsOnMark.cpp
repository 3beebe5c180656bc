// Reactions of the kinds that change themselves when a match clears next to
// them, and the mystery bubble's reveal.
#include "engine/runtime/Runtime.h"
#include "game/bubbles/BehaviourDictionary.h"
#include "game/bubbles/Bubble.h"
#include "game/bubbles/behaviours/CloudBallBubbleBehaviour.h"
#include "game/bubbles/behaviours/IceBubbleBehaviour.h"
#include "game/bubbles/behaviours/PolluteIceBubbleBehaviour.h"
#include "game/bubbles/behaviours/UnknownBubbleBehaviour.h"
#include "game/core/PresentationBus.h"
#include "game/grid/BubbleGridManager.h"

namespace game {
namespace {

// A match's colour takes over only when it is a plain colour other than the
// bubble's own: a rainbow's family, or any kind that is not normal, does not.
bool PassesColourTest(const Bubble& self, int targetBehaviourId) {
  if (targetBehaviourId == self.BehaviourId()) return false;
  const BaseBehaviour* behaviour = BehaviourDictionary::GetBehaviour(targetBehaviourId, true);
  return behaviour != nullptr && behaviour->IsColorBubbleBehaviour();
}

void PlayIceBreak(Bubble& self) {
  PresentationBus::PlayEffect(EffectKind::Ice, self.GetNode().Position());
  PresentationBus::PlaySound(SoundType::Ice_detroy);
}

}  // namespace

void IceBubbleBehaviour::ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) {
  if (!PassesColourTest(self, targetBehaviourId)) return;
  PlayIceBreak(self);
  self.ChangeBehaviour(targetBehaviourId);
}

void PolluteIceBubbleBehaviour::ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) {
  if (!PassesColourTest(self, targetBehaviourId)) return;
  PlayIceBreak(self);
  // The shot-minus-3 bubble of the match's colour.
  self.ChangeBehaviour(targetBehaviourId + 20);
}

void CloudBallBubbleBehaviour::ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) {
  (void)targetBehaviourId;
  if (self.BehaviourId() == BehaviourDictionary::TYPE_CLOUD_BALL) {
    self.ChangeBehaviour(BehaviourDictionary::TYPE_CLOUD_BALL_BREAK);
  } else if (auto* grid = BubbleGridManager::Instance()) {
    grid->RemoveAndSweep(self);
  }
}

void UnknownBubbleBehaviour::ChangeSelfBehaviourWhenCollide(Bubble& self, Bubble& target) {
  const BaseBehaviour* shot = target.Behaviour();
  if (shot == nullptr || shot == self.Behaviour() || !shot->IsColorBubbleBehaviour()) return;
  Reveal(self, target.BehaviourId());
}

void UnknownBubbleBehaviour::ChangeSelfBehaviourWhenExplosionMark(Bubble& self, int targetBehaviourId) {
  if (!PassesColourTest(self, targetBehaviourId)) return;
  Reveal(self, targetBehaviourId);
}

void UnknownBubbleBehaviour::Reveal(Bubble& self, int fallbackId) {
  PresentationBus::PlayEffect({.kind = EffectKind::UnknowBubble, .node = &self.GetNode()});
  bubbleSpawnableIds.clear();
  if (auto* grid = BubbleGridManager::Instance()) grid->FetchAllShootableIds(bubbleSpawnableIds);
  int picked = fallbackId;
  if (!bubbleSpawnableIds.empty()) {
    const int i = engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(bubbleSpawnableIds.size()));
    picked = bubbleSpawnableIds[static_cast<std::size_t>(i)];
  }
  self.ChangeBehaviour(picked);
}

}  // namespace game
