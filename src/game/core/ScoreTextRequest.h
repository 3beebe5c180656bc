#pragma once

#include "engine/core/Vec3.h"

namespace game {

// A floating score the model asks for on the bus (EventID::Show_Score_Text):
// the points, where, and the colour index of the bubble that earned them.
struct ScoreTextRequest {
  int index = 0;
  int score = 0;
  engine::Vec3 position{};
};

}  // namespace game
