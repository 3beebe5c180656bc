#pragma once

#include <string>
#include <utility>

#include "engine/audio/WavFormat.h"

namespace engine {

// A sound by name: where its WAV file is and its shape. The samples
// themselves belong to the open audio device, which loads them on first play,
// so a clip outlives any device and costs nothing while the game is silent.
class AudioClip {
 public:
  AudioClip(std::string name, std::string path, WavFormat format)
      : name_(std::move(name)), path_(std::move(path)), format_(format) {}

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  const WavFormat& Format() const { return format_; }
  // Length in seconds.
  double Length() const { return format_.Seconds(); }

 private:
  std::string name_;
  std::string path_;
  WavFormat format_;
};

}  // namespace engine
