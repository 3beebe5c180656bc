/*
 * Records each accepted call, then plays it on the open device or, without one, follows it on the
 * clock. A sound started on a device is tracked by its voice and a silent one by its end time;
 * onDevice remembers which, so a device opened or closed later does not confuse the two. Play owns
 * the single main sound, PlayOneShot adds to a list, and Silence ends both.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioDevice* device = AudioDevice::Current()) {
    if (mainOn_) device->SetVolume(main_.voice, volume_);
    // Each one-shot keeps its own scale: source volume 0.5 and scale 0.4 give 0.2.
    for (const Sounding& s : oneShots_) device->SetVolume(s.voice, volume_ * s.scale);
  }
}

bool AudioSource::Accepts() const { return IsActiveAndEnabled() && !GetNode().IsDestroyed(); }

double AudioSource::Now() const { return GetRuntime().GetClock().UnscaledTime(); }

void AudioSource::Record(AudioEvent::Kind kind, const std::string& clip, float volume, bool loop) {
  if (history_.size() >= kHistoryLimit) history_.pop_front();
  history_.push_back({kind, clip, volume, loop, Now()});
}

void AudioSource::Play() {
  if (!Accepts()) return;
  Record(AudioEvent::Kind::Play, clip_ != nullptr ? clip_->Name() : std::string(), volume_, loop_);
  AudioDevice* device = AudioDevice::Current();
  if (mainOn_ && device != nullptr) device->Stop(main_.voice);
  // Cleared before the early returns, so a start without a clip or a free channel does not count
  // as playing.
  mainOn_ = false;
  if (clip_ == nullptr) return;
  main_ = {};
  if (device != nullptr) {
    main_.onDevice = true;
    main_.voice = device->Start(*clip_, volume_, loop_);
    if (!main_.voice.Valid()) return;
  } else {
    main_.end = Now() + clip_->Length();
  }
  mainOn_ = true;
  // A copy, so a later SetLoop does not change how the running sound is judged.
  mainLoops_ = loop_;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!Accepts() || clip == nullptr) return;
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  Record(AudioEvent::Kind::PlayOneShot, clip->Name(), volume_ * scale, false);
  // Ended one-shots are dropped here, which keeps the list from growing with every effect.
  Prune();
  Sounding s;
  s.scale = scale;
  if (AudioDevice* device = AudioDevice::Current()) {
    s.onDevice = true;
    s.voice = device->Start(*clip, volume_ * scale, false);
    if (!s.voice.Valid()) return;
  } else {
    s.end = Now() + clip->Length();
  }
  oneShots_.push_back(s);
}

void AudioSource::Stop() {
  if (!Accepts()) return;
  Record(AudioEvent::Kind::Stop, {}, volume_, loop_);
  Silence();
}

// Neither records a Stop nor asks Accepts, so OnDisable and OnDestroy can use it whatever state
// the source is in.
void AudioSource::Silence() {
  if (AudioDevice* device = AudioDevice::Current()) {
    if (mainOn_) device->Stop(main_.voice);
    for (const Sounding& s : oneShots_) device->Stop(s.voice);
  }
  mainOn_ = false;
  oneShots_.clear();
}

bool AudioSource::Sounds(const Sounding& s) const {
  if (s.onDevice) {
    AudioDevice* device = AudioDevice::Current();
    return device != nullptr && device->IsPlaying(s.voice);
  }
  return Now() < s.end;
}

void AudioSource::Prune() {
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](const Sounding& s) { return !Sounds(s); }),
                  oneShots_.end());
}

bool AudioSource::IsPlaying() const {
  if (!mainOn_ || !IsActiveAndEnabled()) return false;
  // A silent loop has an end of only one clip length, so it is not compared with the clock: a
  // looping 3 second clip still plays after 10.
  return (!main_.onDevice && mainLoops_) || Sounds(main_);
}

int AudioSource::OneShotsPlaying() const {
  if (!IsActiveAndEnabled()) return 0;
  return static_cast<int>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const Sounding& s) { return Sounds(s); }));
}

int AudioSource::CountOf(AudioEvent::Kind kind, const std::string& clip) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                        [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
}

void AudioSource::OnDisable() { Silence(); }

void AudioSource::OnDestroy() { Silence(); }

}  // namespace engine
