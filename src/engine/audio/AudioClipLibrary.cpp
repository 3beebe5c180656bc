/*
 * Turns clip names into shared clip objects, reading only a file's format and keeping its path for
 * playback. A name lands in clips_ after a good read or in missing_ after a refused or failed one,
 * and Load looks in both before it touches the disk.
 */
#include "engine/audio/AudioClipLibrary.h"

#include <filesystem>
#include <optional>

#include "engine/audio/OggVorbisFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(std::string folder) : folder_(std::move(folder)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (missing_.count(name) != 0) return nullptr;
  const std::string key(name);
  if (name.empty() || !Resources::IsSafePath(name)) {
    Log::Error("Audio", "clip \"" + key + "\" refused: not a name inside the sounds folder");
    missing_.insert(key);
    return nullptr;
  }
  // Music ships as Ogg Vorbis, which a page downloads in a tenth of the
  // bytes; the other sounds may be either.
  std::string path = folder_ + "/" + key + ".ogg";
  std::string error;
  std::optional<WavFormat> format;
  // The .ogg wins when both files exist, and one that cannot be read is not retried as .wav.
  if (std::filesystem::exists(path)) {
    format = OggVorbisFile::ReadFormat(path, error);
  } else {
    path = folder_ + "/" + key + ".wav";
    format = WavFile::ReadFormat(path, error);
  }
  if (!format) {
    Log::Error("Audio", "clip \"" + key + "\" not loaded from " + path + ": " + error);
    missing_.insert(key);
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(key, path, *format);
  clips_.emplace(key, clip);
  return clip;
}

// Clips already handed out stay alive through their shared pointers.
void AudioClipLibrary::Clear() {
  clips_.clear();
  missing_.clear();
}

}  // namespace engine
