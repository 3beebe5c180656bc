#pragma once

#include <vector>

#include "LayerParams.h"
#include "MasterParams.h"

namespace synth {

// A sound effect: layers mixed, then the master; the length is given or is
// where the last layer and its echoes have died away.
struct SoundRecipe {
  double length = -1.0;  // < 0: found from the layers
  MasterParams master;
  std::vector<LayerParams> layers;
};

}  // namespace synth
