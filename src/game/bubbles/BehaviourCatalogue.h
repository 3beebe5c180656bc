#pragma once

#include <string>

namespace game {

// The catalogue of every registered bubble kind as text: one tab-separated
// line per id in registration order (id, class, colour family, then the
// fourteen answers P R BS ST IE HF MC PA SP NO SC EM TC GC, booleans as 0/1),
// after a header line starting with "#".
class BehaviourCatalogue {
 public:
  static std::string Text();
};

}  // namespace game
