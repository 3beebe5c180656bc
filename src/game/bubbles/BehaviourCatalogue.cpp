/*
 * Writes the registered behaviours out as a table by asking each object for its answers,
 * registering them first if no dictionary has done so yet.
 */
#include "game/bubbles/BehaviourCatalogue.h"

#include "game/bubbles/BehaviourDictionary.h"

namespace game {

std::string BehaviourCatalogue::Text() {
  BehaviourDictionary::RegisterOnce();
  std::string out = "#id\tclass\tfamily\tP\tR\tBS\tST\tIE\tHF\tMC\tPA\tSP\tNO\tSC\tEM\tTC\tGC\n";
  auto flag = [&](bool b) { out += b ? "\t1" : "\t0"; };
  for (int id : BehaviourDictionary::RegisteredIds()) {
    // The pointer is not tested because Register puts an id in the order list and the map
    // together.
    const BaseBehaviour& b = *BehaviourDictionary::GetBehaviour(id, true);
    out += std::to_string(id) + "\t" + b.ClassName() + "\t" + std::to_string(BehaviourDictionary::GetSwipeId(id));
    out += "\t" + std::to_string(b.PriorityLevel()) + "\t" + std::to_string(b.ExplosionRange());
    // These calls must stay in the order of the header's columns, BS to GC, since the cells carry
    // no labels.
    flag(b.CanBeSwipeByCollide());
    flag(b.CanSwipeTargetByCollide());
    flag(b.CanInvokeExplosion());
    flag(b.CanHelpOtherFloat());
    flag(b.CanBeMarkAsClearableByManager());
    flag(b.CanChangeBehaviourByPaint());
    flag(b.IsSpecial());
    flag(b.IsNormal());
    flag(b.CanChangeSelfBehaviourWhenCollide());
    flag(b.CanChangeSelfBehaviourWhenExplosionMark());
    flag(b.CanChangeTargetBehaviourWhenCollide());
    flag(b.CanChangeGridWhenCollide());
    out += "\n";
  }
  return out;
}

}  // namespace game
