#pragma once

#include <string>

#include "SongRecipe.h"
#include "SoundRecipe.h"

namespace synth {

// A parsed recipe file: a sound effect or a piece of music.
struct Recipe {
  bool isSong = false;
  SoundRecipe sound;
  SongRecipe song;
};

}  // namespace synth
