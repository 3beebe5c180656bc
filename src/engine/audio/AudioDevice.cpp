#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

AudioDevice* g_current = nullptr;
// The audio subsystem is up, on a driver that found no device to open.
bool g_driverKept = false;
// Serials run across devices, so a handle from a closed device never matches.
std::uint32_t g_nextSerial = 0;
// Long enough to round off the wave, short enough not to be heard as a fade.
constexpr int kStopFadeMs = 12;

// Scales 0..1 to the mixer's range of 0 to 128, rounding to the nearest step, so 0.5 gives 64.
// Values outside 0..1 are clamped first.
int MixVolume(float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

}  // namespace

struct AudioDevice::Impl {
  bool open = false;
  // Serial of the last sound started on each channel; 0 means no handle owns the channel, as after
  // Stop.
  std::array<std::uint32_t, kChannels> serials{};
  // By file path; null where the file could not be read, so it is tried once.
  std::map<std::string, Mix_Chunk*> chunks;

  bool Owns(AudioVoice v) const {
    return open && v.channel >= 0 && v.channel < kChannels && v.serial != 0 &&
           serials[static_cast<std::size_t>(v.channel)] == v.serial;
  }
  Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto it = chunks.find(clip.Path());
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.Path().c_str());
    if (chunk == nullptr) {
      Log::Error("Audio", "clip \"" + clip.Name() + "\" cannot be played: " + Mix_GetError());
    }
    chunks.emplace(clip.Path(), chunk);
    return chunk;
  }
};

AudioDevice::AudioDevice() : impl_(std::make_unique<Impl>()) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Driver driver) {
  if (impl_->open) return true;
  if (g_current != nullptr) {
    Log::Warning("Audio", "a sound device is open already; this one stays silent");
    return false;
  }
  // A system driver left running by a failed open serves the next system open as it is; the
  // dummy driver needs it gone.
  if (g_driverKept && driver == Driver::Dummy) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_driverKept = false;
  }
  if (!g_driverKept) {
    if (driver == Driver::Dummy) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning("Audio", std::string("no sound device (") + SDL_GetError() + "); the game plays silently");
      return false;
    }
  }
  g_driverKept = false;
  // A driver that lists no output has none to open: trying its default would only fill the log
  // with the sound library's complaints. On a failure the driver is left running, not shut down:
  // shutting it down waits for its hot-plug thread (a tenth of a second, at every start of a
  // machine without sound).
  std::string reason;
  if (driver == Driver::System && SDL_GetNumAudioDevices(0) == 0) {
    const char* name = SDL_GetCurrentAudioDriver();
    reason = std::string("the \"") + (name != nullptr ? name : "") + "\" driver lists none";
  } else if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    reason = Mix_GetError();
  }
  if (!reason.empty()) {
    Log::Warning("Audio", "no sound device (" + reason + "); the game plays silently");
    g_driverKept = true;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  impl_->open = true;
  impl_->serials.fill(0);
  g_current = this;
  Log::Info("Audio", "sound on the \"" + DriverName() + "\" driver");
  return true;
}

void AudioDevice::Close() {
  if (!impl_->open) return;
  // Channels are halted before the chunks are freed, because a playing channel reads its chunk's
  // memory.
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : impl_->chunks) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  impl_->chunks.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  impl_->open = false;
  impl_->serials.fill(0);
  if (g_current == this) g_current = nullptr;
}

bool AudioDevice::IsOpen() const { return impl_->open; }

AudioDevice* AudioDevice::Current() { return g_current; }

std::string AudioDevice::DriverName() const {
  if (!impl_->open) return {};
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

AudioVoice AudioDevice::Start(const AudioClip& clip, float volume, bool loop) {
  if (!impl_->open) return {};
  Mix_Chunk* chunk = impl_->ChunkFor(clip);
  if (chunk == nullptr) return {};
  // The channel is chosen here, not by the mixer, so its volume is set before
  // the first sample plays.
  for (int c = 0; c < kChannels; ++c) {
    if (Mix_Playing(c) != 0) continue;
    Mix_Volume(c, MixVolume(volume));
    if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) return {};
    // Skips 0 when the counter wraps, since 0 marks a channel without an owner.
    if (++g_nextSerial == 0) ++g_nextSerial;
    impl_->serials[static_cast<std::size_t>(c)] = g_nextSerial;
    return {c, g_nextSerial};
  }
  return {};
}

void AudioDevice::Stop(AudioVoice voice) {
  if (!impl_->Owns(voice)) return;
  Mix_FadeOutChannel(voice.channel, kStopFadeMs);
  // The handle goes stale at once, while the channel stays busy until the fade ends, so Start
  // passes over it.
  impl_->serials[static_cast<std::size_t>(voice.channel)] = 0;
}

void AudioDevice::SetVolume(AudioVoice voice, float volume) {
  if (impl_->Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

bool AudioDevice::IsPlaying(AudioVoice voice) const { return impl_->Owns(voice) && Mix_Playing(voice.channel) != 0; }

int AudioDevice::BusyChannels() const { return impl_->open ? Mix_Playing(-1) : 0; }

}  // namespace engine
