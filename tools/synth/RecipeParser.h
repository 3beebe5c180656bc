#pragma once

#include <string>
#include <string_view>

#include "Recipe.h"

namespace synth {

// Reads the recipe language (described in assets/sounds/README.md). One
// directive a line, then key=value pairs; a word starting with '#' starts a comment.
//
//   sound length=0.3 peak=-4          a sound effect
//   sine freq=600>1200 decay=0.1      a layer: sine square triangle saw pluck noise crackle
//   notes triangle seq=C5,E5,G5 step=0.08 decay=0.2    one layer per note
//   master lp=8000 delay=0.12:0.3:0.2
//
//   song tempo=96 steps=8 bars=16     a piece of music
//   inst lead pluck ring=0.8          an instrument layer (pitch from the notes)
//   drum kick kick gain=0.8           a drum from the kit
//   pat verse: C5 - E5 . | G5 - - .   steps: note, '-' hold, '.' rest, x/X/o hits
//   track lead: verse verse*2 chorus  patterns in order, repeated to fill
//
// Every mistake is a RecipeError with its line.
class RecipeParser {
 public:
  static Recipe Parse(std::string_view text);
};

}  // namespace synth
