#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays clips from a scene object: one clip of its own, started by Play and
// optionally looping (music), and one-shots that overlap each other and it
// (effects). A source whose object is inactive, or which is disabled, plays
// nothing, and going inactive stops what it plays.
//
// Every call it accepts is kept in History(), device or not, so a test can
// read what would have been heard.
class AudioSource : public Component {
 public:
  static constexpr std::size_t kHistoryLimit = 1024;

  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // 0..1; applies to what is playing at once.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Starts the source's clip from its beginning, ending its last start. With
  // no clip it only records the call.
  void Play();
  // Plays a clip once over whatever this source is playing.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot of this source.
  void Stop();
  // Whether the clip started by Play still sounds (silent sources follow the
  // clip's length on the unscaled clock).
  bool IsPlaying() const;
  // One-shots of this source still sounding.
  int OneShotsPlaying() const;

  // The calls accepted, oldest first; the oldest go past kHistoryLimit.
  const std::deque<AudioEvent>& History() const { return history_; }
  // How many accepted calls of the kind played the named clip.
  int CountOf(AudioEvent::Kind kind, const std::string& clip) const;
  void ClearHistory() { history_.clear(); }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Sounding {
    bool onDevice = false;
    AudioVoice voice;  // when a device plays it
    double end = 0.0;  // when silent: unscaled time it ends
    float scale = 1.0f;
  };

  bool Accepts() const;
  double Now() const;
  void Record(AudioEvent::Kind kind, const std::string& clip, float volume, bool loop);
  void Silence();
  void Prune();
  // A sound started on a device ends with the device; a silent one when its
  // clip would have.
  bool Sounds(const Sounding& s) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool mainOn_ = false;
  bool mainLoops_ = false;
  Sounding main_;
  std::vector<Sounding> oneShots_;
  std::deque<AudioEvent> history_;
};

}  // namespace engine
