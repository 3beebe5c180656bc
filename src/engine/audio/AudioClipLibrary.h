#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name from one folder: "Bubblepop_1" is "<folder>/Bubblepop_1.ogg"
// or, without one, "<folder>/Bubblepop_1.wav".
// Each is read once; a missing or unreadable one is logged once and stays
// missing.
class AudioClipLibrary {
 public:
  explicit AudioClipLibrary(std::string folder);

  const std::string& Folder() const { return folder_; }
  // The clip, or null (with a log line the first time) when the file is
  // missing, not a WAV or Ogg Vorbis file we read, or the name leaves the
  // folder.
  std::shared_ptr<const AudioClip> Load(std::string_view name);
  // Forgets what was read, so changed files are read again.
  void Clear();

 private:
  std::string folder_;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
  std::set<std::string, std::less<>> missing_;
};

}  // namespace engine
