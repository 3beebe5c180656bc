#pragma once

// The sound effects' ids live with the model, which asks for them on the bus.
#include "game/core/SoundType.h"
