#pragma once

#include <map>
#include <string>
#include <vector>

#include "LayerParams.h"
#include "MasterParams.h"

namespace synth {

// A piece of music: instruments, and for each track the notes it plays on a
// grid of steps. The piece is exactly `bars` bars long and loops: what
// sounds past the end goes on at the start.
struct SongRecipe {
  struct Note {
    int step = 0;          // from the start of the piece
    int steps = 1;         // how long it is held
    double pitch = 440.0;  // Hz; ignored by drums
    double gain = 1.0;
  };
  struct Track {
    std::string instrument;
    std::vector<Note> notes;
  };

  double tempo = 100.0;  // beats a minute
  int stepsPerBar = 8;   // a bar is four beats
  int bars = 16;
  MasterParams master;
  // Layers of each instrument, by name. A melodic instrument's pitch points
  // are relative to the note (1 is the note itself); a drum keeps its own.
  std::map<std::string, std::vector<LayerParams>> instruments;
  std::map<std::string, bool> isDrum;
  std::vector<Track> tracks;

  int TotalSteps() const { return stepsPerBar * bars; }
  double StepSeconds() const { return 60.0 / tempo * 4.0 / stepsPerBar; }
  double Seconds() const { return StepSeconds() * TotalSteps(); }
};

}  // namespace synth
