#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/SoundType.h"

namespace game {

// The name of a sound type as the code writes it ("Bubblepop_1"); a value
// outside the enumeration gives its number, as the log wants.
std::string SoundTypeName(SoundType type);
// The sound type of a name, exactly as written; nothing for an unknown name.
std::optional<SoundType> SoundTypeFromName(std::string_view name);

}  // namespace game
