#pragma once

#include <any>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/audio/SoundData.h"
#include "game/core/SoundType.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays the game's sound effects and music. Each effect starts at most once a
// frame, however many bubbles ask for it. It follows the sound and music
// switches of the save record, and is kept for the whole run.
class SoundManager : public engine::Component {
 public:
  static constexpr const char* kNodeName = "SoundManager";
  static constexpr const char* kMusicNodeName = "BackgroundAudioSource";
  static constexpr const char* kEffectsNodeName = "GameEffectAudioSource";
  // The pieces this manager plays, by clip name in the sounds folder.
  static const std::vector<std::string>& DefaultWorldMapClips();
  static const std::vector<std::string>& DefaultGameplayClips();

  static SoundManager* Instance() { return instance_; }
  // Plays through the live manager, if there is one.
  static void Play(SoundType type);

  // ---- effects
  void PlaySound(SoundType type);
  // Restarts the effects source; StopSound stops it and turns its looping off.
  void PlaySound();
  void StopSound();

  // ---- music
  void PlayWorldMapClip(float volume);
  void PlayGameplayClip(float volume);
  void PlayMusic();
  void StopMusic();
  // Both sources.
  void PlayAll();
  void StopAll();

  // ---- switches of the save record
  void SettingMusicChanged();
  void SettingSoundChanged();

  // Game time at which the sound last started; -1 when never (and for a
  // type the table does not hold).
  double LastTimePlay(SoundType type) const;
  // How many times the sound passed the once-a-frame rule: started, or would
  // have with the sound switch on.
  int PlayCount(SoundType type) const;

  engine::AudioSource& BackgroundAudioSource() const { return *backgroundAudioSource; }
  engine::AudioSource& GameEffectAudioSource() const { return *gameEffectAudioSource; }
  const std::map<SoundType, SoundData>& AudioClips() const { return audioClips; }

  // Music pieces, read at creation from the default names; they may be
  // changed afterwards.
  std::vector<std::shared_ptr<const engine::AudioClip>> worldMapClips;
  std::vector<std::shared_ptr<const engine::AudioClip>> gameplayClips;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static SoundManager* instance_;
  // What the model asks for on the bus.
  void OnPlaySound(const std::any& param);
  void OnPlayGameplayMusic();

  // False on a copy that removed itself at creation.
  bool HasSources() const { return backgroundAudioSource != nullptr && gameEffectAudioSource != nullptr; }
  void PlayClip(const SoundData& data);
  void PlayMusicFrom(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips, float volume,
                     const char* what);

  engine::AudioSource* backgroundAudioSource = nullptr;
  engine::AudioSource* gameEffectAudioSource = nullptr;
  std::map<SoundType, SoundData> audioClips;
  std::array<int, kSoundTypeCount> playCount_{};
};

}  // namespace game
