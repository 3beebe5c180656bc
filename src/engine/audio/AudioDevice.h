#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

// The sound output over SDL's mixer. At most one is open at a time; while
// none is, every source is silent: it accepts and records its calls and
// plays nothing. So tests, and any run without a sound card, need no device.
// Headless runs open it on SDL's dummy driver (SDL_AUDIODRIVER=dummy).
class AudioDevice {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 32;

  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  enum class Driver {
    System,  // whatever SDL picks, or SDL_AUDIODRIVER names
    Dummy,   // SDL's dummy driver: the mixer runs, nothing needs a sound card
  };

  // Opens the output. False, with one log line, when there is no device or
  // another one is open: the game then plays silently.
  bool Open(Driver driver = Driver::System);
  // Stops every sound and frees the samples; the game goes silent.
  void Close();
  bool IsOpen() const;
  // The open device, or null when the game is silent.
  static AudioDevice* Current();
  // SDL's name of the driver in use ("pulseaudio", "dummy"); empty when closed.
  std::string DriverName() const;

  // ---- voices, for the sources
  // Starts the clip on a free channel; a stale handle when the clip cannot be
  // read or every channel is busy.
  AudioVoice Start(const AudioClip& clip, float volume, bool loop);
  // Stops the sound with a fade of a few milliseconds, so it does not click.
  void Stop(AudioVoice voice);
  void SetVolume(AudioVoice voice, float volume);
  bool IsPlaying(AudioVoice voice) const;
  // Channels sounding now, stopped ones still fading included.
  int BusyChannels() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
