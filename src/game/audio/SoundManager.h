#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "game/audio/SoundType.h"

namespace game {

// Plays the game's sound effects and music. Each effect starts at most once a
// frame, however many bubbles ask for it. Kept for the whole run.
class SoundManager : public engine::Component {
 public:
  static constexpr const char* kNodeName = "SoundManager";

  static SoundManager* Instance() { return instance_; }
  // Plays through the live manager, if there is one.
  static void Play(SoundType type);

  void PlaySound(SoundType type);
  // Game time at which the sound last started; -1 when never.
  double LastTimePlay(SoundType type) const { return lastTimePlay_[static_cast<std::size_t>(type)]; }
  // How many times the sound has started: what the effects source was asked
  // to play, however many callers asked.
  int PlayCount(SoundType type) const { return playCount_[static_cast<std::size_t>(type)]; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static SoundManager* instance_;
  std::array<double, kSoundTypeCount> lastTimePlay_{};
  std::array<int, kSoundTypeCount> playCount_{};
};

}  // namespace game
