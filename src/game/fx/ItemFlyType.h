#pragma once

// The kinds of flying item live with the model, which asks for them on the bus.
#include "game/core/ItemFlyType.h"
